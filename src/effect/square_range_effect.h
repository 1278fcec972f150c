#pragma once
// CSquareRangeEffect: one flat square on the ground centred on the effect
// position; for its own id a grey 35 x 35 square blended over the ground
// that ends after 300 ticks, for any other id a small white additive square
// that never ends by itself. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CSquareRangeEffect : public CEffect {
 public:
  static constexpr int kEffectId = 991;

  CSquareRangeEffect() : CEffect(-1) {}
  ~CSquareRangeEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return m_effectId != kEffectId || !IsPastLastFrame(); }

  float m_range = 1.0f;  // in cells of 5 units
  std::vector<CParticle*> m_squareParticles;
};
