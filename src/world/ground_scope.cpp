#include "world/ground_scope.h"

#include <cmath>

#include "3dlib/ground15.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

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

CGroundScope::CGroundScope() = default;
CGroundScope::~CGroundScope() = default;

int CGroundScope::AreaHalfWidth(int skillId) {
  for (const AreaRow& row : kAreas)
    for (int id : row.skills)
      if (id == skillId) return row.halfWidth;
  return 0;
}

int CGroundScope::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (msg) {
    case kMsgSetCell:
      m_cellX = static_cast<int>(p1);
      m_cellY = static_cast<int>(p2);
      return 0;
    case kMsgSetOwner:
      m_ownerId = static_cast<int>(p1);
      return 0;
    case kMsgSetEndTime:
      m_endTime = static_cast<uint32_t>(p1);
      return 0;
    case kMsgSetSkill:
      m_size = AreaHalfWidth(static_cast<int>(p1)) + 2;
      m_spinStep = 0.5f / static_cast<float>(m_size);
      return 0;
    default:
      return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}

bool CGroundScope::OnProcess() {
  // Compared as a signed difference so that a clock wrap does not end it early.
  return static_cast<int32_t>(m_endTime - plat::GetTickMs()) >= 0;
}

void CGroundScope::CellUv(int column, int row, int n, float spin, float uv[8]) {
  const float size = static_cast<float>(n);
  const float half = size * 0.5f;
  const float c = std::cos(spin), s = std::sin(spin);
  const float left = static_cast<float>(column) - half, top = static_cast<float>(row) - half;
  const float corners[4][2] = {{left, top}, {left + 1, top}, {left, top + 1}, {left + 1, top + 1}};
  for (int k = 0; k < 4; ++k) {
    const float a = corners[k][0], b = corners[k][1];
    uv[2 * k] = (a * c + b * s + half) / size;
    uv[2 * k + 1] = (b * c - a * s + half) / size;
  }
}

void CGroundScope::Render(const C3dMatrix& view) {
  const CGameModeState* state = GetGameModeState();
  C3dGround15* ground = state && state->m_world ? state->m_world->m_ground : nullptr;
  CTexMgr* textures = CTexMgr::Instance();
  if (ground && textures && m_size > 0) {
    CTexture* texture = textures->GetTexture(kTexture, false, false);
    const int alpha = 128 + static_cast<int>(40.0f * std::sin(m_spin));
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    const int startX = m_cellX - m_size / 2, startY = m_cellY - m_size / 2;
    float uv[8];
    for (int row = 0; row < m_size; ++row)
      for (int column = 0; column < m_size; ++column) {
        CellUv(column, row, m_size, m_spin, uv);
        ground->DrawCellQuad(view, startX + column, startY + row, colour, texture, uv);
      }
  }
  if (g_bProcessEffects > 0) m_spin += m_spinStep;
}
