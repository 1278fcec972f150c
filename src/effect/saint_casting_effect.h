#pragma once
// CSaintCastingEffect: the casting circles under a caster: two passes of four
// flat rings on the ground that widen in repeated pulses while they brighten
// and fade, in a picture and tint chosen by the effect id (set before Init),
// most of them with the spell-begin sound at the start. No effect id selects
// it. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CSaintCastingEffect : public CEffect {
 public:
  static constexpr int kPasses = 2, kRings = 4, kSegments = 21;
  // A pulse: the rings widen for this many ticks and start again.
  static constexpr int kPulseTicks = 30;

  CSaintCastingEffect() : CEffect(-1) {}
  ~CSaintCastingEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  BandEdge m_prev;
  // Pass 0 rings 0..3 of 21 segments, then pass 1.
  std::vector<CParticle*> m_segments;
};
