// Which map cells can be walked on, which free cell lies near a target, the
// attack range of a skill, the companion AI's trace switch and the models
// that stand between the camera and the player.
// Cells outside the grid count as blocked; every path test asks the path
// finder with a search limit of 150.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "3dlib/actor.h"
#include "3dlib/path_finder.h"
#include "3dlib/picking.h"
#include "3dlib/quadtree.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "world/mode_picking.h"
#include "world/player.h"

namespace {

constexpr int kPathSearchLimit = 150;
constexpr float kSightRaise = 23.0f;

}  // namespace

bool CGameMode::IsCellReserved(int x, int y) const {
  for (const auto& [id, cell] : Picking().m_reservedCells)
    if (cell.first == x && cell.second == y) return true;
  return false;
}

bool CGameMode::CanFindPath(int fromX, int fromY, int fromSubX, int fromSubY, int toX, int toY) const {
  CPathInfo path;
  return g_pathFinder.FindPath(plat::GetTickMs(), fromX, fromY, fromSubX, fromSubY, toX, toY, kPathSearchLimit, &path);
}

bool CGameMode::IsWalkableCell(int x, int y) const {
  if (IsBlockedCell(x, y)) return false;
  const CGameActor* player = Player();
  if (!player) return false;
  // Already going there: the cell the player last asked to walk to, which the
  // server's move record only confirms later.
  const auto* self = dynamic_cast<const CPlayer*>(player);
  if (self && x == self->m_destCellX && y == self->m_destCellY) return false;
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
  const int64_t width = GetMapWidth(), height = GetMapHeight();
  // No path starts outside the grid: every candidate would be unreachable.
  if (px < 0 || py < 0 || px >= width || py >= height) return false;
  // In 64 bits: a target may lie anywhere an int reaches, and the step's
  // offset across the line multiplies two such distances.
  const int64_t x0 = *x, y0 = *y;
  const int64_t dx = px - x0, dy = py - y0;
  const bool alongY = std::abs(dx) < std::abs(dy);
  const int64_t span = alongY ? dy : dx;
  if (span == 0) return false;
  const int64_t t = span > 0 ? 1 : -1;
  // Step k visits the line's cell on row (or column) x0/y0 + k * t; the
  // player's own row (or column) is never visited. Cells outside the grid
  // are blocked, so the steps whose row (or column) lies more than one cell
  // off the grid have no candidate: the walk starts at the first that may,
  // and ends at the player's, inside the grid, at most a map's side later.
  const int64_t start = alongY ? y0 : x0;
  const int64_t cells = alongY ? height : width;
  const int64_t first = std::max<int64_t>(0, t > 0 ? -1 - start : start - cells);
  for (int64_t k = first; k < std::abs(span); ++k) {
    const int64_t cx = alongY ? x0 + (k * t * dx) / dy : x0 + k * t;
    const int64_t cy = alongY ? y0 + k * t : y0 + (k * t * dy) / dx;
    for (int n = -1; n < 8; ++n) {
      const int64_t tx = n < 0 ? cx : cx + kCellNeighbours[n][0];
      const int64_t ty = n < 0 ? cy : cy + kCellNeighbours[n][1];
      if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;  // blocked
      const int cellX = static_cast<int>(tx), cellY = static_cast<int>(ty);
      if (IsBlockedCell(cellX, cellY) || IsCellReserved(cellX, cellY)) continue;
      // The first free candidate decides.
      if (!CanFindPath(px, py, sx, sy, cellX, cellY)) return false;
      *x = cellX;
      *y = cellY;
      return true;
    }
  }
  return false;
}

bool CGameMode::IsAITraceOn() const { return g_commandSwitches.traceAi != 0; }

void CGameMode::ProcessPlayerSight() {
  CGameActor* player = Player();
  if (!m_world || !m_view || !player || !g_renderer) return;
  // The ray from the eye through the player's middle (its screen anchor
  // raised by 23 pixels of a 480-line screen).
  C3dRay ray;
  const float x = static_cast<float>(player->m_screenX);
  const float y = static_cast<float>(player->m_screenY) - kSightRaise * g_renderer->GetScaleY();
  g_renderer->ScreenToRay(x, y, m_view->m_eye, m_view->m_invViewMatrix, &ray);
  const float along = ray.dir.Length();
  if (!(along > 0.0f)) return;
  // Only what stands before the player: the ray ends at its distance.
  const float reach = (player->m_pos - m_view->m_eye).Length() / along;
  CScenePickQuery query;
  query.Test(ray.origin, ray.dir, m_world->m_rootNode);
  for (const C3dQuadTreeNode* leaf : query.m_hits)
    for (C3dActor* model : leaf->m_models)
      if (model) model->HighlightIfHit(ray, reach);
}
