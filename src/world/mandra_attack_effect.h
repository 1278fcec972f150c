#pragma once
// CMandraAttackEffect: a monster's attack sprite that plays once where its
// target stands, after a delay in 24 ms frames, and goes on the next tick.
// Main thread only.

#include "world/render_object.h"

class CMandraAttackEffect : public CRenderObject {
 public:
  // 14: p1 target actor id, p2 const float* delay (null: none), p3 class id.
  static constexpr int kMsgPlaceAtTarget = 14;

  CMandraAttackEffect();
  ~CMandraAttackEffect() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;

  // The sprite name (without ".spr" / ".act") of a monster's class id.
  static const char* SpriteName(int classId);

  float m_delay = 0.0f;
};
