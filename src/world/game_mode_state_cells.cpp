// The cell questions of the game mode that need only the map's grid and the
// session: blocked cells, the free cell next to a target and the attack range
// of a skill. The player actor asks them as well as the game mode.

#include <cmath>

#include "app/lua_bridge.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kSpecialTargetSkill = 10000;

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

bool CGameModeState::IsBlockedCell(int x, int y) const {
  const int type = GetCellType(x, y);
  return type == 1 || type == 5;
}

void CGameModeState::GetAdjacentWalkableCell(int* toX, int* toY, int* x, int* y) const {
  const int startX = *x, startY = *y;
  const int nx = startX + Sign(*toX - startX), ny = startY + Sign(*toY - startY);
  if (!IsBlockedCell(nx, ny)) {
    *x = nx;
    *y = ny;
    return;
  }
  for (const auto& offset : kCellNeighbours) {
    *x = startX + offset[0];
    *y = startY + offset[1];
    if (!IsBlockedCell(*x, *y)) return;
  }
}

void CGameModeState::GetCellInRange(float fromX, float fromZ, float toX, float toZ, int* outX, int* outY,
                                    int range) const {
  float dx = fromX - toX, dz = fromZ - toZ;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length > 0.0f) {
    dx /= length;
    dz /= length;
  }
  const float reach = static_cast<float>(range) * 5.0f;
  int cx = 0, cy = 0;
  WorldToCell(toX + dx * reach, toZ + dz * reach, &cx, &cy);
  if (!IsBlockedCell(cx, cy)) {
    *outX = cx;
    *outY = cy;
    return;
  }
  for (const auto& offset : kCellNeighbours) {
    *outX = cx + offset[0];
    *outY = cy + offset[1];
    if (!IsBlockedCell(*outX, *outY)) return;
  }
}

int CGameModeState::GetSkillRange(int skillId, int level) const {
  if (skillId == kSpecialTargetSkill) return 5;
  CSkillData skill = SessionSkills().GetSkillInfo(skillId);
  int askLevel = level;
  if (skill.m_skillId != skillId) {
    skill = SessionSkills().GetExtraSkillInfo(skillId);
    if (skill.m_skillId != skillId) return 1;
    askLevel = skill.m_level;
  }
  int r1 = 1, r2 = 0;
  CallLuaFunction(SessionScripts().m_luaBridge, "GetSkillAttackRange", "ddd>dd", skillId, askLevel, skill.m_level, &r1,
                  &r2);
  return r1 + skill.m_range - r2;
}

void CGameModeState::PackCellPosition(int x, int y, int direction, uint8_t out[3]) {
  out[0] = static_cast<uint8_t>(x >> 2);
  out[1] = static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F));
  out[2] = static_cast<uint8_t>((y << 4) | (direction & 0x0F));
}
