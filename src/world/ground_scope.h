#pragma once
// CGroundScope: the turning target circle painted on the ground cells an area
// skill will cover while it is cast. The casting code makes one with messages
// 22 (caster id), 14 (cell), 115 (end time) and 117 (skill id); it lives until
// its end time and the world deletes it then. Main thread only.

#include <cstdint>

#include "world/able_to_make_effect.h"
#include "world/actor_msgs.h"

class CGroundScope : public CAbleToMakeEffect {
 public:
  static constexpr int kMsgSetCell = kActorMsgSetPos;  // p1, p2: the centre cell
  static constexpr int kMsgSetOwner = 22;    // p1: the caster's server id
  static constexpr int kMsgSetEndTime = 115;  // p1: ms time the cast ends
  static constexpr int kMsgSetSkill = 117;   // p1: skill id; sizes the circle
  static constexpr const char* kTexture = "effect\\magic_target.tga";

  CGroundScope();
  ~CGroundScope() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;

  // Half the width in cells of the area a skill covers (0 for a skill not listed).
  static int AreaHalfWidth(int skillId);
  // The texture corners (u, v) x 4 of the cell at (column, row) of an n x n
  // block whose texture is turned by spin radians about the block's centre;
  // corners in the order (left, top), (right, top), (left, bottom), (right, bottom).
  static void CellUv(int column, int row, int n, float spin, float uv[8]);

  int m_ownerId = 0;
  int m_cellX = 0, m_cellY = 0;
  uint32_t m_endTime = 0;
  int m_size = 1;  // cells per side
  float m_spin = 0.0f;
  float m_spinStep = 0.0f;
};
