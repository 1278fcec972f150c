// Which map cells can be walked on, which free cell lies near a target, the
// packed cell position of the walk packets and the attack range of a skill.
// Cells outside the grid count as blocked; every path test asks the path
// finder with a search limit of 150.

#include <cmath>
#include <cstdlib>

#include "3dlib/path_finder.h"
#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/session.h"
#include "world/game_actor.h"

namespace {

constexpr int kPathSearchLimit = 150;
// Tried in this order around a cell.
constexpr int kNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
constexpr int kSpecialTargetSkill = 10000;

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

bool CGameMode::IsBlockedCell(int x, int y) const {
  const int type = GetCellType(x, y);
  return type == 1 || type == 5;
}

bool CGameMode::IsCellReserved(int x, int y) const {
  for (const auto& [id, cell] : m_reservedCells)
    if (cell.first == x && cell.second == y) return true;
  return false;
}

bool CGameMode::CanFindPath(int fromX, int fromY, int fromSubX, int fromSubY, int toX, int toY) const {
  CPathInfo path;
  return g_pathFinder.FindPath(plat::GetTickMs(), fromX, fromY, fromSubX, fromSubY, toX, toY, kPathSearchLimit,
                               &path);
}

bool CGameMode::IsWalkableCell(int x, int y) const {
  if (IsBlockedCell(x, y)) return false;
  const CGameActor* player = Player();
  if (!player) return false;
  if (x == player->m_moveCellX && y == player->m_moveCellY) return false;  // already going there
  int px = 0, py = 0, sx = 8, sy = 8;
  const C3dVector pos = player->GetPos();
  WorldToCellFine(pos.x, pos.z, &px, &py, &sx, &sy);
  if (!CanFindPath(px, py, sx, sy, x, y)) return false;
  return !IsCellReserved(x, y);
}

bool CGameMode::FindWalkableCellNear(int* x, int* y) const {
  const CGameActor* player = Player();
  if (!player || !m_world || !m_world->m_attr) return false;
  int px = 0, py = 0, sx = 8, sy = 8;
  const C3dVector pos = player->GetPos();
  WorldToCellFine(pos.x, pos.z, &px, &py, &sx, &sy);
  const int x0 = *x, y0 = *y;
  const int dx = px - x0, dy = py - y0;
  const bool alongY = std::abs(dx) < std::abs(dy);
  const int span = alongY ? dy : dx;
  if (span == 0) return false;
  const int t = Sign(span);
  // Step k visits the line's cell on row (or column) x0/y0 + k * t; the
  // player's own row (or column) is never visited.
  for (int k = 0; k * t != span; ++k) {
    const int cx = alongY ? x0 + (k * t * dx) / dy : x0 + k * t;
    const int cy = alongY ? y0 + k * t : y0 + (k * t * dy) / dx;
    for (int n = -1; n < 8; ++n) {
      const int tx = n < 0 ? cx : cx + kNeighbours[n][0];
      const int ty = n < 0 ? cy : cy + kNeighbours[n][1];
      if (IsBlockedCell(tx, ty) || IsCellReserved(tx, ty)) continue;
      // The first free candidate decides.
      if (!CanFindPath(px, py, sx, sy, tx, ty)) return false;
      *x = tx;
      *y = ty;
      return true;
    }
  }
  return false;
}

void CGameMode::GetAdjacentWalkableCell(int* toX, int* toY, int* x, int* y) const {
  const int startX = *x, startY = *y;
  const int nx = startX + Sign(*toX - startX), ny = startY + Sign(*toY - startY);
  if (!IsBlockedCell(nx, ny)) {
    *x = nx;
    *y = ny;
    return;
  }
  for (const auto& offset : kNeighbours) {
    *x = startX + offset[0];
    *y = startY + offset[1];
    if (!IsBlockedCell(*x, *y)) return;
  }
}

void CGameMode::GetCellInRange(float fromX, float fromZ, float toX, float toZ, int* outX, int* outY,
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
  for (const auto& offset : kNeighbours) {
    *outX = cx + offset[0];
    *outY = cy + offset[1];
    if (!IsBlockedCell(*outX, *outY)) return;
  }
}

void CGameMode::PackCellPosition(int x, int y, int direction, uint8_t out[3]) {
  out[0] = static_cast<uint8_t>(x >> 2);
  out[1] = static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F));
  out[2] = static_cast<uint8_t>((y << 4) | (direction & 0x0F));
}

int CGameMode::GetSkillRange(int skillId, int level) const {
  if (skillId == kSpecialTargetSkill) return 5;
  if (!g_session) return 1;
  CSkillData skill = g_session->GetSkillInfo(skillId);
  int askLevel = level;
  if (skill.m_skillId != skillId) {
    skill = g_session->GetExtraSkillInfo(skillId);
    if (skill.m_skillId != skillId) return 1;
    askLevel = skill.m_level;
  }
  int r1 = 1, r2 = 0;
  CallLuaFunction(g_session->m_luaBridge, "GetSkillAttackRange", "ddd>dd", skillId, askLevel, skill.m_level, &r1, &r2);
  return r1 + skill.m_range - r2;
}
