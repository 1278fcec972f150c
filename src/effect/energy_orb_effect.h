#pragma once
// CEnergyOrbEffect: glowing orbs circling an actor for its orb-holding
// states. The actor launches the effect and then gives the orb count with
// SetOrbCount; each orb is a pair of quads that circle the owner at a fixed
// radius, bob up and down, pulse in size and fade in over 200 ticks. The
// orbs stay while the owner exists. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CEnergyOrbEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {228, 735, 736, 737, 738, 1005};
  CEnergyOrbEffect() : CEffect(-1) {}
  ~CEnergyOrbEffect() override = default;

  // A count other than the current one is stored and rebuilds the orbs; a
  // count below 1 shows none.
  void SetOrbCount(int count);

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  int m_orbCount = 0;
  int m_particlesPerOrb = 2;
  std::vector<CParticle*> m_particles;

 private:
  void ApplyVariant(CParticle& p) const;
  void Orbit(CParticle& p) const;
};
