#pragma once
// CRedLineEffect: four thin red light columns that shoot up 5 units from the
// position after a random wait, spin slowly and sink away as they fade. Each
// column is drawn twice: a dark red core blended over the scene and a light
// red glow 1.5 times wider added to it. No effect id selects it; it ends at
// frame 999. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CRedLineEffect : public CEffect {
 public:
  static constexpr int kTypeId = 800;
  static constexpr int kColumns = 4, kSegments = 22;

  CRedLineEffect() : CEffect(kTypeId) {}
  ~CRedLineEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  BandEdge m_prev;
  // The core pass (columns 0..3 of 22 segments), then the glow pass.
  std::vector<CParticle*> m_segments;
};
