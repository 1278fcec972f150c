#pragma once
// CCommonFloorEffect: two spinning translucent layers under its owner, half
// a turn apart; it lives as long as its owner. The effect-tool values, a
// colour and a texture name can restyle the layers. Main thread only.

#include <string>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CCommonFloorEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1056;
  static constexpr float kStartSize = 5.0f;
  static constexpr float kSpinPerTick = 6.0f;
  static constexpr int kStartAlpha = 90;

  CCommonFloorEffect() : CEffect(kEffectId) {}
  ~CCommonFloorEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  void ApplyToolValues() override;
  void SetParticleColor(int r, int g, int b) override;
  void SetParticleName(std::string textureName) override;

  const std::vector<CParticle*>& GetParticles() const { return m_particles; }

  std::vector<CParticle*> m_particles;
};
