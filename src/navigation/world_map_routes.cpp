#include "navigation/world_map_routes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "navigation/world_map_service_lists.h"

namespace {

// The airship cycles: for each start map, the stops in flying order.
struct RouteStart {
  int kind;
  const char* start;
  std::initializer_list<const char*> stops;
};

const RouteStart kRoutes[] = {
    {1, "einbroch.rsw", {"einbroch", "lighthalzen", "einbroch", "yuno", "hugel", "yuno", "einbroch"}},
    {1, "lighthalzen.rsw", {"lighthalzen", "einbroch", "yuno", "hugel", "yuno", "einbroch", "lighthalzen"}},
    {1, "hugel.rsw", {"hugel", "yuno", "einbroch", "lighthalzen", "einbroch", "yuno", "hugel"}},
    {1, "yuno.rsw", {"yuno", "einbroch", "lighthalzen", "einbroch", "yuno", "hugel", "yuno"}},
    {0, "izlude.rsw", {"izlude", "yuno", "ra_fild12", "izlude"}},
    {0, "ra_fild12.rsw", {"ra_fild12", "izlude", "yuno", "ra_fild12"}},
    {0, "yuno.rsw", {"yuno", "ra_fild12", "izlude", "yuno"}},
};

const WorldViewMap* FindInFirstWorld(const CWorldViewData& view, const std::string& mapName) {
  const WorldViewWorld* first = view.World(0);
  return first ? first->FindMapByNameAnyField(mapName) : nullptr;
}

}  // namespace

WorldMapPoint MakeMapPoint(const std::string& mapName, const WorldViewArea& rect) {
  WorldMapPoint p;
  p.mapName = mapName;
  p.rect = rect;
  p.width = static_cast<float>(rect.right - rect.left);
  p.height = static_cast<float>(rect.bottom - rect.top);
  p.centreX = static_cast<float>(rect.left) + p.width * 0.5f;
  p.centreY = static_cast<float>(rect.top) + p.height * 0.5f;
  return p;
}

float WorldMapClock::Step(uint32_t nowMs) {
  if (m_firstTick) {
    m_lastTick = nowMs;
    m_firstTick = false;
  }
  const float seconds = static_cast<float>(nowMs - m_lastTick) / 1000.0f;
  m_lastTick = nowMs;
  return seconds;
}

void COlmirMoveMapServiceInfo::Update(const WorldViewMark* hovered, float seconds, const CWorldViewData& view,
                                      const WorldMapServiceLists& lists) {
  const auto found = hovered ? lists.destinations.find(hovered->mapName) : lists.destinations.end();
  if (found == lists.destinations.end()) {
    m_currentMap.clear();
    m_destinations.clear();
    return;
  }
  if (hovered->mapName != m_currentMap) {
    m_currentMap = hovered->mapName;
    m_destinations.clear();
    for (const std::string& name : found->second)
      if (const WorldViewMap* map = FindInFirstWorld(view, name))
        m_destinations.push_back(MakeMapPoint(map->mapName, map->area));
    m_origin = MakeMapPoint(hovered->mapName, hovered->mapArea);
    m_progress = 0;
  }
  m_progress = std::min(m_progress + seconds, 1.0f);
}

COlmirMoveMapServiceInfo::Arrow COlmirMoveMapServiceInfo::ArrowTo(const WorldMapPoint& destination) const {
  if (destination.mapName == "izlude.rsw")
    return {static_cast<float>(m_origin.rect.right), m_origin.centreY,
            static_cast<float>(destination.rect.left) + destination.width * 0.8f,
            static_cast<float>(destination.rect.top)};
  return {m_origin.centreX, m_origin.centreY, destination.centreX, destination.centreY};
}

bool CFlyingShipRouteInfo::IsRouteMap(const std::string& mapName) const {
  for (const RouteStart& r : kRoutes)
    if (r.kind == m_kind && mapName == r.start) return true;
  return false;
}

bool CFlyingShipRouteInfo::Update(const WorldViewMark* hovered, const CWorldViewData& view) {
  if (!hovered || !IsRouteMap(hovered->mapName)) {
    if (m_active) {
      m_leg = 0;
      m_travelled = 0;
      m_active = 0;
      m_built = 0;
    }
    return false;
  }
  if (m_built) return true;
  for (const RouteStart& r : kRoutes) {
    if (r.kind != m_kind || hovered->mapName != r.start) continue;
    m_stops.clear();
    for (const char* stop : r.stops)
      if (const WorldViewMap* map = FindInFirstWorld(view, std::string(stop) + ".rsw"))
        m_stops.push_back(MakeMapPoint(map->mapName, map->area));
    m_built = 1;
    return true;
  }
  return false;
}

bool CFlyingShipRouteInfo::Advance(float seconds) {
  if (m_stops.size() < 2) return false;
  m_active = 1;
  bool wrapped = false;
  if (m_travelled > m_legLength) {
    if (m_leg >= static_cast<int>(m_stops.size()) - 2) {
      m_leg = 0;
      wrapped = true;
    } else {
      ++m_leg;
    }
    m_travelled = 0;
  }
  const WorldMapPoint& a = m_stops[static_cast<size_t>(m_leg)];
  const WorldMapPoint& b = m_stops[static_cast<size_t>(m_leg) + 1];
  if (m_travelled == 0) m_legLength = std::hypot(b.centreX - a.centreX, b.centreY - a.centreY);
  m_travelled += seconds * kSpeed;
  // Two stops on one spot make a leg of no length: it counts as flown.
  m_legFraction = m_legLength > 0 ? m_travelled / m_legLength : 1.0f;
  return wrapped;
}
