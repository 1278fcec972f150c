#pragma once
// CMapMagicZoneEffect: a magic circle on the ground: two turning circle
// pictures, two glinting squares that swell and shrink, and three low blue
// ring walls turning at different speeds, all kept in their world
// orientation and blended over the scene. No effect id selects it. It lives
// as long as its owner. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CMapMagicZoneEffect : public CEffect {
 public:
  static constexpr int kTypeId = 650;
  static constexpr int kWalls = 3, kSegments = 22;

  CMapMagicZoneEffect() : CEffect(kTypeId) {}
  ~CMapMagicZoneEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  BandEdge m_prev;
  // The two circle pictures, then the two glint squares.
  std::vector<CParticle*> m_squares;
  // Wall 0 segments 0..21, then walls 1 and 2.
  std::vector<CParticle*> m_wallSegments;
};
