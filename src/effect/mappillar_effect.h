#pragma once
// CMappillarEffect: a tall pillar of light around its owner, four spinning
// upright ring bands; no effect id selects it. It lives as long as its
// owner. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CMappillarEffect : public CEffect {
 public:
  static constexpr int kTypeId = 247;

  CMappillarEffect() : CEffect(kTypeId) {}
  ~CMappillarEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  BandEdge m_prev;
  std::vector<CParticle*> m_ringParticles;  // four rings of 22 segments
};
