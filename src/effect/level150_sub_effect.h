#pragma once
// CLevel150SubEffect: the level-150 aura's companion: eight upright shock
// planes at random headings that grow, fade and restart, in four waves 20
// ticks apart; blue for 979, yellow for 1023. It stands on its owner for as
// long as the owner exists. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CLevel150SubEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {979, 1023};

  CLevel150SubEffect() : CEffect(-1) {}
  ~CLevel150SubEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  void SetParticleColor(int r, int g, int b) override;
  void SetDestBlend(int blend) override;

  std::vector<CParticle*> m_sparkParticles;
};
