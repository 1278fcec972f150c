#pragma once
// Two kinds drawn with plain quads: the storm gust's two ice flakes, which
// shoot out of the owner in a random direction for three steps and then hang
// there as long as the owner exists (nothing with the lighter-effects switch
// on), and the volcano's four coloured spiral ribbons that rise from the
// ground around the owner, open outward while they turn, and fade. Neither
// has a launchable id of its own. An ownerless storm gust never ends by
// itself: only stopping it or clearing the manager removes it.
// Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CStormGustEffect : public CEffect {
 public:
  static constexpr int kFlakes = 2;

  CStormGustEffect() : CEffect(89) {}
  ~CStormGustEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return HasOwner(); }

  std::vector<CParticle*> m_particles;
};

class CVolcanoEffect : public CEffect {
 public:
  static constexpr int kStrands = 4, kSegments = 22;
  static constexpr int kEffectIds[] = {223, 225, 236, 237, 238, 261, 263, 773, 886, 934, 936, 937, 938};

  CVolcanoEffect() : CEffect(-1) {}
  ~CVolcanoEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // While any segment still shows; an empty effect has ended.
  bool IsAlive() override;

  // The previous segment's edge while the strands are updated.
  BandEdge m_prevEdge;
  // Four strands of 22 segments, strand after strand.
  std::vector<CParticle*> m_particles;

 private:
  void CreateStrands();
  void UpdateStrandParticle(CParticle& p);
};
