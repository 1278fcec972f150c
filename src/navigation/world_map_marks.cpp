#include "navigation/world_map_marks.h"

#include <string>

#include "navigation/navi_manager.h"
#include "navigation/world_view_data.h"

namespace {

std::string WorldFileName(const NaviMapNode* map) { return std::string(map->GetName()) + ".rsw"; }

}  // namespace

bool MarkPathMaps(const NaviManager& navi, CWorldViewData& view) {
  view.ClearPathMarks();
  if (navi.GetRouteState() != kNaviNavigating) return false;
  for (int i = 0; i < navi.GetPathLength(); ++i) {
    const CNavi_Link* link = navi.GetPathNode(i);
    if (const NaviMapNode* map = link ? link->GetMapNode() : nullptr) view.AddPathMark(WorldFileName(map).c_str());
  }
  if (const NaviMapNode* destination = navi.GetDestination().MapOf())
    view.AddPathMark(WorldFileName(destination).c_str());
  return true;
}

bool MarkDestination(const NaviManager& navi, CWorldViewData& view) {
  const NaviMapNode* goal = navi.GetTargetNode();
  if (goal && goal->GetNameLength() > 0) {
    view.SetTarget(WorldFileName(goal).c_str());
  } else {
    view.ClearTarget();
  }
  return true;
}

bool MarkRoutePoints(const NaviManager& navi, CWorldViewData& view) {
  view.ClearRouteMarks();
  if (navi.GetRouteCount() < 1) return false;
  for (int i = 0; i < navi.GetRouteCount(); ++i) {
    int number = 0;
    const std::string name = navi.GetRouteEntryMapName(i, &number);
    if (!name.empty()) view.AddRouteMark((name + ".rsw").c_str(), number);
  }
  return true;
}
