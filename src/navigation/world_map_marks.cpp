#include "navigation/world_map_marks.h"

#include <string>
#include <utility>

#include "navigation/navi_manager.h"
#include "navigation/world_view_data.h"

namespace {

std::string WorldFileName(const NaviMapNode* map) { return std::string(map->GetName()) + ".rsw"; }

// The first world holding the map (dungeons included) gives the mark its
// world index and the map's rectangle with its value.
bool LocateMark(const CWorldViewData& view, WorldViewMark& mark) {
  for (size_t w = 0; w < view.Worlds().size(); ++w) {
    if (const WorldViewMap* map = view.Worlds()[w]->FindMapByNameAnyField(mark.mapName)) {
      mark.world = static_cast<int32_t>(w);
      mark.mapArea = map->area;
      return true;
    }
  }
  return false;
}

void AddPartyMark(std::list<WorldViewMark>& marks, const std::string& mapName, const std::string& name,
                  const CWorldViewData& view) {
  for (WorldViewMark& mark : marks) {
    if (mark.mapName == mapName) {
      mark.names.push_back(name);
      return;
    }
  }
  WorldViewMark mark;
  mark.mapName = mapName;
  mark.names.push_back(name);
  if (LocateMark(view, mark)) marks.push_back(std::move(mark));
}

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

std::list<WorldViewMark> BuildPartyMarks(const std::list<CPartyMemberRecord>& party, const std::string& currentMap,
                                         const std::string& playerName, const CWorldViewData& view) {
  std::list<WorldViewMark> marks;
  if (party.empty()) {
    AddPartyMark(marks, currentMap, playerName, view);
    return marks;
  }
  for (const CPartyMemberRecord& member : party) {
    if (member.m_valid == 0 || member.m_offline != 0) continue;
    AddPartyMark(marks, member.m_mapName, member.m_name, view);
  }
  return marks;
}
