#pragma once
// CCorpse: the body a dead sprite actor leaves behind. It shows the last
// frame of the dying action and fades from alpha 255 by one step every 24 ms
// frame; after 255 frames (about 6.1 s) its step answers false and the world
// removes it. It ignores every message. Main thread only.

#include "world/render_object.h"

class CCorpse : public CRenderObject {
 public:
  static constexpr float kLifeFrames = 255.0f;

  CCorpse();
  ~CCorpse() override;

  bool OnProcess() override;
  int SendMsg(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
};
