#pragma once
// CSphereWindEffect: a sphere of ivy ribbons around the owner: five layers of
// four ribbons on circles through the centre at different headings, each an
// open arc turning on its circle, kept in their world orientation. The
// picture and tint come from the effect id (set before Init). No effect id
// selects it. It lives as long as its owner.
//
// CSphereWind2Effect: the same sphere in pink fire ivy that starts small and
// swells, its ribbons joining in one by one, turning their circles about the
// vertical and fading in and out, with the blessing sound at the start; it
// ends at frame 200. No effect id selects it either. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CSphereWindEffect : public CEffect {
 public:
  static constexpr int kLayers = 5, kRibbonsPerLayer = 4, kSegments = 21;

  CSphereWindEffect() : CEffect(-1) {}
  ~CSphereWindEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  BandEdge m_prev;
  // Layer 0 ribbons 0..3 of 21 segments, then layer 1, ...
  std::vector<CParticle*> m_segments;

 protected:
  CSphereWindEffect(int typeId, bool swelling) : CEffect(typeId), m_swelling(swelling) {}

 private:
  bool m_swelling = false;  // the second kind's growth, turning headings, start delays and fades
};

class CSphereWind2Effect : public CSphereWindEffect {
 public:
  static constexpr int kTypeId = 408;

  CSphereWind2Effect() : CSphereWindEffect(kTypeId, true) {}
  ~CSphereWind2Effect() override = default;

  bool IsAlive() override { return !IsPastLastFrame(); }
};
