#pragma once
// An item picture (a bottle, a stone, a knife, coins, an elemental orb)
// thrown from the owner to the target along a sine arc, each item with a
// short trail of fading copies that run one step ahead of it. Some ids throw
// several items: eight knives fanned out, ten coins, one orb per orb the
// owner holds. A landed item fades and stays invisible until the effect's
// last step. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CThrowItemEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {298, 299, 308, 539, 980, 541, 600, 613, 614, 615, 616, 914, 983, 981, 982, 989};

  CThrowItemEffect() : CEffect(-1) {}
  ~CThrowItemEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }
  void InitSoundCues() override;

  int32_t m_flightFrames = 0;  // steps to the target; 0: nowhere to fly
  int32_t m_startDelay = 0;    // steps before anything moves
  int32_t m_groupCount = 1;    // items thrown
  int32_t m_groupSize = 4;     // particles per item: the item and its copies
  float m_heightDelta = 0;     // target height minus source height
  float m_arcHeight = 0;
  // The particle updated just before (trail hand-over).
  int32_t m_prevAlpha = 0;
  float m_prevAngle = 0;
  C3dVector m_prevOffset;
  // Item by item, the leading particle of each item first.
  std::vector<CParticle*> m_particles;

 private:
  void SetupParticle(CParticle& p);
  void ComputePath(CParticle& p);
  void UpdateParticle(CParticle& p);
  void SpinOwner(const CParticle& p);
};
