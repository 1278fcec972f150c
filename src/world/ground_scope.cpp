#include "world/ground_scope.h"

#include <cmath>
#include <initializer_list>

#include "3dlib/ground15.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "world/game_actor.h"
#include "world/mode_services.h"

namespace {

// Half-widths of the skills' areas (any other skill: 0).
struct AreaRow {
  int halfWidth;
  std::initializer_list<int> skills;
};
const AreaRow kAreas[] = {
    {3, {11, 25, 47, 69, 80, 86, 88, 110, 129, 130, 137, 140, 381, 483, 2261}},
    {5, {17, 21, 70, 91, 92, 484, 2005, 2032, 2044}},
    {7, {79, 478, 733, 739, 2237, 2450, 2452, 2453, 2454, 5006, 5013, 5028, 5042}},
    {9, {83, 89, 723, 731, 2008, 2260, 2446, 2447, 5004}},
    {11, {85, 736, 2449}},
    {18, {708, 2213}},
};

}  // namespace

int CGroundScope::SizeForSkill(int skillId) {
  for (const AreaRow& row : kAreas)
    for (int id : row.skills)
      if (id == skillId) return row.halfWidth + 2;
  return 2;
}

void CGroundScope::CellUv(int col, int row, int n, float angle, float uv[8]) {
  const float size = static_cast<float>(n);
  const float c = std::cos(angle), s = std::sin(angle);
  const float left = static_cast<float>(col) - size / 2, top = static_cast<float>(row) - size / 2;
  const float corners[4][2] = {{left, top}, {left + 1, top}, {left, top + 1}, {left + 1, top + 1}};
  for (int i = 0; i < 4; ++i) {
    const float a = corners[i][0], b = corners[i][1];
    uv[2 * i] = (a * c + b * s + size / 2) / size;
    uv[2 * i + 1] = (b * c - a * s + size / 2) / size;
  }
}

bool CGroundScope::OnProcess() { return !plat::TimeAfter(plat::GetTickMs(), m_endTime); }

int CGroundScope::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (msg) {
    case kMsgCell:
      m_cellX = static_cast<int>(p1);
      m_cellY = static_cast<int>(p2);
      return 0;
    case kMsgOwner:
      m_ownerId = static_cast<int>(p1);
      return 0;
    case kMsgEndTime:
      m_endTime = static_cast<uint32_t>(p1);
      return 0;
    case kMsgSkill:
      m_size = SizeForSkill(static_cast<int>(p1));
      m_spinStep = 0.5f / static_cast<float>(m_size);
      return 0;
    default:
      return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}

void CGroundScope::Render(const C3dMatrix& view) {
  const CWorld* world = RunningWorld();
  C3dGround15* ground = world ? world->m_ground : nullptr;
  CTexMgr* textures = CTexMgr::Instance();
  if (!ground || !textures) return;
  CTexture* texture = textures->GetTexture(kTexture, false, false);
  const auto alpha = static_cast<uint32_t>(128 + static_cast<int>(40.0f * std::sin(m_spin)));
  const uint32_t argb = alpha << 24 | 0x00FFFFFFu;
  const int left = m_cellX - m_size / 2, top = m_cellY - m_size / 2;
  float uv[8];
  for (int row = 0; row < m_size; ++row)
    for (int col = 0; col < m_size; ++col) {
      CellUv(col, row, m_size, m_spin, uv);
      ground->DrawCellQuad(view, left + col, top + row, argb, texture, uv);
    }
  if (g_bProcessEffects > 0) m_spin += m_spinStep;
}
