#pragma once
// CRainbowEffect: seven concentric upright half-rings in the colours of the
// rainbow, twice as tall as wide, standing across the view the camera had at
// launch and keeping that place in the world while the arc slowly turns; it
// brightens for 180 ticks and then dims. No effect id selects it; it ends at
// frame 300. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CRainbowEffect : public CEffect {
 public:
  static constexpr int kTypeId = 410;
  static constexpr int kBands = 7, kSegments = 21;

  CRainbowEffect() : CEffect(kTypeId) {}
  ~CRainbowEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  float m_launchLongitude = 0;  // the camera longitude at launch: the rainbow's plane
  BandEdge m_prev;
  std::vector<CParticle*> m_segments;  // band 0 (outermost, red) segments 0..20, then band 1, ...
};
