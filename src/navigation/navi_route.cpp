// The route of the navigation manager: the route on the player's own map by
// the cell path finder, the chain of links across maps by the graph's search,
// where the player stands on that chain, and the marks drawn along the walk.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "3dlib/ground.h"
#include "navigation/navi_manager.h"
#include "resource/gat_res.h"

namespace {

constexpr int kSubCell = 8;
constexpr int kPreviewSize = 126;
constexpr int kMarkReach = 10;

}  // namespace

int NaviManager::ComputeRoute(int x, int y) {
  if (IsAtDestination(x, y)) return kNaviAtTarget;
  if (TryMapRoute(x, y) != kNaviNotOnThisMap) return UpdateRoute();
  if (!PrepareEndEdges(x, y)) return kNaviUnreachable;
  if (!PrepareStartEdges()) return kNaviNoStartLink;
  const bool exact = m_destination.kind != kNaviPointPosition && m_destination.kind != kNaviPointNpc;
  m_routeCost = m_graph.SearchRoute(m_path, exact, m_service);
  if (m_routeCost == 0) return kNaviNoRoute;
  return UpdateRoute();
}

bool NaviManager::IsAtDestination(int x, int y) {
  NaviMapNode* map = nullptr;
  int tx = x, ty = y;
  if (m_destination.kind == kNaviPointPosition) {
    map = m_destination.Node();
  } else if (m_destination.kind == kNaviPointNpc && m_destination.Object()) {
    map = m_destination.Object()->GetMapNode();
    std::tie(tx, ty) = m_destination.Object()->GetPosition();
  }
  if (!map || !m_host.currentMapName) return false;
  const std::string current = m_host.currentMapName();
  const std::string alias = m_host.aliasMapName ? m_host.aliasMapName(current) : current;
  if (current != map->GetName() && alias != map->GetName()) return false;
  int px = 0, py = 0;
  if (!PlayerCell(&px, &py)) return false;
  return std::abs(px - tx) <= 1 && std::abs(py - ty) <= 1;
}

int NaviManager::TryMapRoute(int x, int y) {
  m_stepIndex = -1;
  NaviMapNode* player = PlayerMapNode();
  if (!player) return kNaviUnknownPlayerMap;
  NaviMapNode* targetMap = nullptr;
  int tx = x, ty = y;
  switch (m_destination.kind) {
    case kNaviPointPosition:
      targetMap = m_destination.Node();
      if (x < 0 || y < 0) return kNaviUnreachable;
      break;
    // On the destination's own map the search target becomes this map, so the
    // route update that follows ends the navigation at once.
    case kNaviPointMap:
      if (player != m_destination.Node()) return kNaviNotOnThisMap;
      m_graph.SetSearchTarget(player, -1, -1);
      return kNaviOnMapWhole;
    case kNaviPointNpc:
      if (!m_destination.Object()) return kNaviNotOnThisMap;
      targetMap = m_destination.Object()->GetMapNode();
      std::tie(tx, ty) = m_destination.Object()->GetPosition();
      break;
    case kNaviPointMonster:
      if (!m_destination.Object() || player != m_destination.Object()->GetMapNode()) return kNaviNotOnThisMap;
      m_graph.SetSearchTarget(player, -1, -1);
      return kNaviOnMonsterMap;
    default:
      return kNaviNotOnThisMap;
  }
  if (player != targetMap) return kNaviNotOnThisMap;
  int px = 0, py = 0;
  if (!PlayerCell(&px, &py)) return kNaviNoGameMode;
  UseWorldCells();
  if (!FindCellPath(px, py, tx, ty, false)) return kNaviNotOnThisMap;
  m_graph.SetSearchTarget(targetMap, tx, ty);
  m_cellPathFlag = 1;
  m_finalLeg = 1;
  m_routeState = kNaviNavigating;
  return kNaviCellPath;
}

bool NaviManager::PrepareEndEdges(int x, int y) {
  const int kind = m_destination.kind;
  if (!m_destination.target) return false;
  std::vector<NaviEdge>& end = m_graph.EndEdges();
  end.clear();
  if (kind == kNaviPointNpc) {
    CNavi_Object* npc = m_destination.Object();
    if (npc->GetEdgeCount() == 0) return false;
    end = npc->Edges();
    const auto [nx, ny] = npc->GetPosition();
    return !end.empty() && m_graph.SetSearchTarget(npc->GetMapNode(), nx, ny);
  }
  if (kind != kNaviPointPosition && kind != kNaviPointMap && kind != kNaviPointMonster) return false;
  NaviMapNode* targetMap = kind == kNaviPointMonster ? m_destination.Object()->GetMapNode() : m_destination.Node();
  if (!targetMap) return false;
  if (kind == kNaviPointPosition) {
    const std::string name = m_host.aliasMapName ? m_host.aliasMapName(targetMap->GetName()) : targetMap->GetName();
    const C3dAttr* cells = m_host.mapCells ? m_host.mapCells(name + ".gat") : nullptr;
    if (!cells || !cells->IsWalkable(x, y)) return false;
    m_pathFinder.SetAttr(cells);
  }
  std::vector<CNavi_Link*> links;
  if (!m_graph.CollectLinksInto(targetMap, links)) return false;
  for (CNavi_Link* link : links) {
    int cost = 0;
    if (kind == kNaviPointPosition) {
      const auto [ax, ay] = link->GetDestPosition();
      if (ax == x && ay == y) {
        cost = 1;
      } else {
        CPathInfo path;
        m_pathFinder.Reset();
        if (!m_pathFinder.FindPath(1, ax, ay, kSubCell, kSubCell, x, y, 10, &path)) continue;
        cost = static_cast<int>(path.m_steps.size());
      }
    }
    end.push_back({link, cost});
  }
  m_pathFinder.Reset();
  if (end.empty()) return false;
  if (kind == kNaviPointPosition) return m_graph.SetSearchTarget(targetMap, x, y);
  return m_graph.SetSearchTarget(targetMap, -1, -1);
}

bool NaviManager::PrepareStartEdges() {
  NaviMapNode* map = PlayerMapNode();
  if (!map) {
    Box(Text(2293));
    return false;
  }
  int px = 0, py = 0;
  if (map->GetLinkCount() == 0 || !PlayerCell(&px, &py)) return false;
  UseWorldCells();
  std::vector<NaviEdge>& start = m_graph.StartEdges();
  start.clear();
  for (CNavi_Link* link : map->Links()) {
    CPathInfo path;
    const auto [lx, ly] = link->GetPosition();
    if (m_pathFinder.FindPath(1, px, py, kSubCell, kSubCell, lx, ly, 10, &path))
      start.push_back({link, static_cast<int32_t>(path.m_steps.size())});
    m_pathFinder.Reset();
  }
  return !start.empty();
}

int NaviManager::UpdateRoute() {
  NaviMapNode* player = PlayerMapNode();
  if (!player) return kNaviUnknownPlayerMap;
  m_cellPathFlag = 0;
  m_finalLeg = 0;
  int px = 0, py = 0;
  PlayerCell(&px, &py);
  if (player == m_graph.GetTargetNode()) {
    const int kind = m_destination.kind;
    if (kind == kNaviPointMap || kind == kNaviPointMonster) {
      Finish();
      return kind == kNaviPointMap ? kNaviMapReached : kNaviMonsterMapReached;
    }
    if (kind != kNaviPointPosition && kind != kNaviPointNpc) {
      Finish();
      return kNaviNoRoute;
    }
    const auto [tx, ty] = m_graph.GetTargetCell();
    if (FindCellPath(px, py, tx, ty, true)) {
      m_path.clear();
      m_stepIndex = -1;
      m_routeCost = std::abs(px - tx) + std::abs(py - ty);
      m_origin = m_destination;
      UpdateGuide();
      m_cellPathFlag = 1;
      m_finalLeg = 1;
      m_routeState = kNaviNavigating;
      return kind == kNaviPointPosition ? kNaviCellPath : kNaviNpcCellPath;
    }
  }
  if (!LocatePlayer(player, px, py)) return kNaviNoRoute;
  m_routeState = kNaviNavigating;
  return m_stepIndex == 0 && !m_path.empty() && m_path[0]->GetType() == kNaviScrollType ? kNaviRouteByScroll
                                                                                        : kNaviRoute;
}

bool NaviManager::LocatePlayer(NaviMapNode* map, int x, int y) {
  if (m_path.empty() || !map) return false;
  UseWorldCells();
  std::vector<int> remembered;
  for (int i = GetPathLength() - 1; i >= 1; --i) {
    CNavi_Link* link = m_path[static_cast<size_t>(i)];
    if (link->GetMapNode() != map) continue;
    const auto [lx, ly] = link->GetPosition();
    if (m_path[static_cast<size_t>(i - 1)]->GetDestPosition() == std::make_pair(x, y)) {
      if (FindCellPath(x, y, lx, ly, true)) {
        m_stepIndex = i;
        SelectStep(i);
        m_cellPathFlag = 1;
        return true;
      }
      continue;
    }
    remembered.push_back(i);
  }
  CNavi_Link* first = m_path.front();
  if (first->GetMapNode() == map) {
    const auto [lx, ly] = first->GetPosition();
    if (FindCellPath(x, y, lx, ly, true)) {
      m_stepIndex = 0;
      SelectStep(0);
      m_cellPathFlag = 1;
      return true;
    }
  }
  for (int i : remembered) {
    const auto [lx, ly] = m_path[static_cast<size_t>(i)]->GetPosition();
    if (FindCellPath(x, y, lx, ly, true)) {
      m_stepIndex = i;
      SelectStep(i);
      m_cellPathFlag = 1;
      return true;
    }
  }
  m_cellPathFlag = 0;
  if (first->GetType() == kNaviScrollType) {
    m_stepIndex = 0;
    SelectStep(0);
    return true;
  }
  return false;
}

bool NaviManager::FindCellPath(int fromX, int fromY, int toX, int toY, bool withMarks) {
  m_cellPath.Clear();
  const bool found = m_pathFinder.FindPath(0, fromX, fromY, kSubCell, kSubCell, toX, toY, 1, &m_cellPath);
  m_pathFinder.Reset();
  if (!withMarks) return found;
  m_minimapPoints.clear();
  if (!found) return false;
  NaviMapNode* map = PlayerMapNode();
  if (!map) return found;
  const Fit fit = FitScale(map->GetWidth(), map->GetHeight(), kPreviewSize);
  for (const CPathInfo::Step& step : m_cellPath.m_steps) {
    const auto px = static_cast<int>(static_cast<float>(step.x) * fit.scale + static_cast<float>(fit.offsetX));
    const auto py = static_cast<int>(static_cast<float>(kPreviewSize) -
                                     (static_cast<float>(step.y) * fit.scale + static_cast<float>(fit.offsetY)));
    if (std::find(m_minimapPoints.begin(), m_minimapPoints.end(), std::make_pair(px, py)) == m_minimapPoints.end())
      m_minimapPoints.emplace_back(px, py);
  }
  RefreshWindow(kNaviRefreshPaint);
  return found;
}

NaviManager::Fit NaviManager::FitScale(int width, int height, int size) {
  Fit fit;
  if (width <= 0 || height <= 0) return fit;
  const auto s = static_cast<float>(size);
  if (width > height) {
    fit.scale = s / static_cast<float>(width);
    fit.offsetY = static_cast<int>(static_cast<float>(width - height) * 0.5f * fit.scale);
  } else if (height > width) {
    fit.scale = s / static_cast<float>(height);
    fit.offsetX = static_cast<int>(static_cast<float>(height - width) * 0.5f * fit.scale);
  } else {
    fit.scale = s / static_cast<float>(width);
  }
  return fit;
}

bool NaviManager::UseWorldCells() {
  const C3dAttr* cells = m_host.worldCells ? m_host.worldCells() : nullptr;
  if (!cells) return false;
  m_ground = m_host.worldGround ? m_host.worldGround() : nullptr;
  m_pathFinder.SetAttr(cells);
  return true;
}

void NaviManager::DrawRouteMarks(const C3dMatrix& view) {
  const std::vector<CPathInfo::Step>& steps = m_cellPath.m_steps;
  if (!m_cellPathFlag || steps.size() < 3) return;
  int px = 0, py = 0;
  PlayerCell(&px, &py);
  const uint32_t now = m_host.nowMs ? m_host.nowMs() : 0;
  const auto phase = static_cast<size_t>((now % 1000) / 100);
  int counted = 0;
  for (size_t i = 1; i + 1 < steps.size(); i += 2) {
    const CPathInfo::Step& step = steps[i];
    if (std::abs(step.x - px) > kMarkReach || std::abs(step.y - py) > kMarkReach) continue;
    ++counted;
    if (!m_ground) continue;
    const uint32_t argb = (i % 10 == phase ? 238u : 153u) << 24 | 0xFFFFFF;
    static constexpr float kWholeTexture[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    CTexture* texture = m_host.texture ? m_host.texture(GridImage(step.dir)) : nullptr;
    m_ground->DrawCellQuad(view, step.x, step.y, argb, texture, kWholeTexture);
  }
  if (counted == 0) FindCellPath(px, py, steps.back().x, steps.back().y, true);
}
