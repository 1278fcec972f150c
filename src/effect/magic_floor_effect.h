#pragma once
// CMagicFloorEffect: a magic circle a map places on its floor: six flat
// textured layers spinning at different speeds, ringed by eight thin cloud
// ribbons that sweep around at several heights and pulse in a 300-tick
// cycle. The map's effect-tool data may restyle the layers. It has no owner
// and lives until the map's effects are cleared. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CMagicFloorEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1025;

  CMagicFloorEffect() : CEffect(kEffectId) {}
  ~CMagicFloorEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // Every layer takes the tool's size, angle and alpha and restarts; its
  // spin goes on from the new angle. The ribbons are not touched.
  void ApplyToolValues() override;

  BandEdge m_prev;
  std::vector<CParticle*> m_layerParticles;
  std::vector<CParticle*> m_cloudParticles;  // eight ribbons of 21, in creation order
};
