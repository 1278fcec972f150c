#pragma once
// CRotateLineEffect: four stacked cloud rings around the owner, each an open
// band of about half a circle growing to about three quarters of one, that
// spin, drift outward and fade; grey smoke blended over the scene for 986,
// wider blue light for 1000. It ends after 60 counted frames. Main thread
// only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CRotateLineEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {986, 1000};

  CRotateLineEffect() : CEffect(-1) {}
  ~CRotateLineEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  // The current ring's values, loaded from its segment 0 and stepped once per
  // segment, so each segment ends one step ahead of the one before it.
  float m_ringRadius = 0;
  int m_ringStart = 0;
  int m_ringArc = 0;
  int m_ringAlpha = 0;
  bool m_ringArmed = false;
  BandEdge m_prev;
  std::vector<CParticle*> m_segments;  // ring 0 segments 0..20, then ring 1, ...

 private:
  void SegmentStep(CParticle& p);
};
