// Which map cells can be walked on, which free cell lies near a target, the
// attack range of a skill, the companion AI's trace switch and the models
// that stand between the camera and the player.
// Cells outside the grid count as blocked; every path test asks the path
// finder with a search limit of 150.

#include <cmath>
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
// Tried in this order around a cell.

int Sign(int v) { return (v > 0) - (v < 0); }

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
      const int tx = n < 0 ? cx : cx + kCellNeighbours[n][0];
      const int ty = n < 0 ? cy : cy + kCellNeighbours[n][1];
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
