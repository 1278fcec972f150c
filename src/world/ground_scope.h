#pragma once
// CGroundScope: the turning target circle drawn on the ground cells around
// the cell an area skill is being cast at, for as long as the cast lasts.
// The casting packet makes it and sets it up with its messages; the world
// owns it, ticks it and deletes it when its end time has passed. Main thread
// only.

#include <cstdint>

#include "world/able_to_make_effect.h"

class CGroundScope : public CAbleToMakeEffect {
 public:
  // The messages it takes (the actor message codes).
  static constexpr int kMsgCell = 14;      // p1 cell x, p2 cell y
  static constexpr int kMsgOwner = 22;     // p1 the caster's server id
  static constexpr int kMsgEndTime = 115;  // p1 the end time (ms of the clock)
  static constexpr int kMsgSkill = 117;    // p1 skill id: the circle's size
  static constexpr const char* kTexture = "effect\\magic_target.tga";

  CGroundScope() = default;
  ~CGroundScope() override = default;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;

  // Cells per side of the circle for a skill: its area's half-width plus 2.
  static int SizeForSkill(int skillId);
  // The texture corners (u, v of left-top, right-top, left-bottom,
  // right-bottom) of the cell in column col and row row of an n x n block
  // whose texture is turned by the angle (radians) about its centre.
  static void CellUv(int col, int row, int n, float angle, float uv[8]);

  int m_ownerId = 0;
  int m_cellX = 0, m_cellY = 0;
  uint32_t m_endTime = 0;
  int m_size = 1;
  float m_spin = 0.0f;
  float m_spinStep = 0.0f;
};
