#pragma once
// The orbiting item: an item picture swung around its owner on a circle with
// three fading copies trailing behind it like a comet tail, while the owner's
// own facing spins at the same rate. It starts moving on its sixth step and
// ends after the base's 60 steps. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CRotateItemEffect : public CEffect {
 public:
  static constexpr int kEffectId = 984;
  static constexpr int kQuads = 4;

  CRotateItemEffect() : CEffect(-1) {}
  ~CRotateItemEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  // Handed from one quad to the next while they are updated.
  int32_t m_trailAlpha = 0;
  float m_trailAngle = 0;
  // The head (index 0) and its three copies, in that order.
  std::vector<CParticle*> m_quads;

 private:
  void OrbitStep(CParticle& p);
};
