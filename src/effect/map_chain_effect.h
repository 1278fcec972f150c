#pragma once
// CMapChainEffect: a cage a map places around a point: five upright rings of
// radius 14 at different headings, each a 20-unit-wide ribbon of twelve
// 60-degree arcs that run around the ring, half of them blinking in a
// 600-tick cycle. It keeps its world orientation whatever the camera does.
// It has no owner and lives until the map's effects are cleared. Main thread
// only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CMapChainEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1024;

  CMapChainEffect() : CEffect(kEffectId) {}
  ~CMapChainEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  BandEdge m_prev;
  // For each ring in creation order, twelve arcs of 21 segments.
  std::vector<CParticle*> m_arcParticles;

 private:
  void AddRing(int tilt);
};
