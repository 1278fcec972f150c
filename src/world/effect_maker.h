#pragma once
// CEffectMaker: a map's effect source that repeats an object effect at its
// period while the player stands near it (within 130 units on the ground).
// The map loader makes one for every source whose effect the pooled manager
// does not take. It draws nothing itself. Main thread only.

#include "world/able_to_make_effect.h"

struct RswEffectSource;

class CEffectMaker : public CAbleToMakeEffect {
 public:
  // 14: p1 const RswEffectSource* (position, effect id, delay, parameters).
  static constexpr int kMsgSetSource = 14;
  // Told to each effect it launches: p1 const float[4], the source's parameters.
  static constexpr int kMsgEffectSourceParams = 46;
  static constexpr float kNearDistance = 130.0f;

  CEffectMaker();
  ~CEffectMaker() override;

  bool OnProcess() override;
  void Render(const C3dMatrix& view) override {}
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;

  int m_counter = 360;
  int m_period = 360;
  int m_effectId = -1;
  float m_params[4] = {};
};
