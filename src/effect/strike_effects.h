#pragma once
// Ready-made sprite animations played at or around the owner: a carrot
// shower (1099, 1111) whose animations start one after another at random
// points of a square and each shake the view once, one meteor (1106, 1112)
// that shakes the view when it lands, and a looping root animation under the
// owner (1110). The meteor kinds end when the last animation has played once;
// the roots run while their owner exists. Main thread only.

#include <vector>

#include "effect/effect.h"

class CSpriteParticle;

class CMeteorEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {1099, 1111, 1106, 1112};
  // The largest shower group: 2 x 7 animations.
  static constexpr int kMaxGroup = 7;
  static constexpr int kShakeAge = 48;

  CMeteorEffect() : CEffect(-1) {}
  ~CMeteorEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // While an animation has not played through.
  bool IsAlive() override;

  // The shower group n for a launch parameter: 1 or 2 -> 3, 3 or 4 -> 5,
  // 5 -> 7, anything else 1.
  static int GroupSizeFor(int param);

  std::vector<CSpriteParticle*> m_particles;
  int32_t m_groupSize = 1;
  int32_t m_shakeFrame = 0;  // the particle age at which the view shakes

 private:
  void AddCarrotShower();
  void AddMeteor();
};

class CRootTwistEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1110;

  CRootTwistEffect() : CEffect(kEffectId) {}
  ~CRootTwistEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  void InitSoundCues() override;

  std::vector<CSpriteParticle*> m_particles;
};
