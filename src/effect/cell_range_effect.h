#pragma once
// CCellRangeEffect: a small camera-facing marker hovering over the centre of
// every cell of the (2r + 1) x (2r + 1) block around its owner, a ground
// skill unit of range r, each following the ground height at its cell. It
// lives as long as its owner. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CCellRangeEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1007;
  // The widest block drawn: a range from the server beyond it would take
  // hundreds of thousands of particles.
  static constexpr int kMaxRange = 15;

  CCellRangeEffect() : CEffect(-1) {}
  ~CCellRangeEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  float m_cellSize = 5.0f;
  std::vector<CParticle*> m_cellParticles;  // rows -r..r, within a row columns -r..r
};
