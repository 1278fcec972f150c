#pragma once
// The whirlwind standing on its owner: a funnel of ten stacked, spinning
// square rings and eight spiral cloud ribbons (two layers of four strands)
// that slowly unwind around it. One id is launchable; the class also keeps
// the looks of five related ids (colours, a second ring layer, rings that
// never fade over 1000 steps). Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CStormKickEffect : public CEffect {
 public:
  static constexpr int kEffectId = 435;
  static constexpr int kRings = 10, kStrands = 4, kSegments = 21;

  CStormKickEffect() : CEffect(-1) {}
  ~CStormKickEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }
  void InitSoundCues() override;

  // The previous cloud segment's edge while the cloud list is updated.
  BandEdge m_prevEdge;
  std::vector<CParticle*> m_ringParticles;
  std::vector<CParticle*> m_cloudParticles;

 private:
  void CreateRing(int layer);
  void CreateCloud(int layer);
  void UpdateRingParticle(CParticle& p);
  void UpdateCloudParticle(CParticle& p);
  void RenderRingParticle(CParticle& p);
};
