#pragma once
// CBindTrapEffect: one flat square under its owner whose size grows with the
// trap level that the effect id gives; it lives as long as its owner.
// Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CBindTrapEffect : public CEffect {
 public:
  // The ids of trap levels 0, 1 and 2.
  static constexpr int kEffectIds[] = {1069, 1070, 1071};

  // The manager gives the real id at launch.
  CBindTrapEffect() : CEffect(-1) {}
  ~CBindTrapEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  const std::vector<CParticle*>& GetParticles() const { return m_particles; }

  std::vector<CParticle*> m_particles;

 private:
  void AddTrap(int level);
};
