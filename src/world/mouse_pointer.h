#pragma once
// CMousePointer: the animated ground cursor shown on the map cell under the
// mouse (the cursor sprite's action 3, looping). The game mode places it with
// message 1 and hides it with message 2. Main thread only.

#include "world/render_object.h"

class CMousePointer : public CRenderObject {
 public:
  // Messages the cursor answers.
  static constexpr int kMsgShowAt = 1;  // p1: const float[2] (x, z of the cell centre); p2: non-zero shows it red
  static constexpr int kMsgHide = 2;    // p1: ticks until it hides (0: at once)

  CMousePointer();
  ~CMousePointer() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;

  int m_hideCountdown = 0;  // ticks until the cursor hides itself; 0 = none
};
