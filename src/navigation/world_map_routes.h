#pragma once
// What the world map animates over its picture while the mouse rests on a
// map: the service company's teleport arrows from a service map to its
// destinations, and the two airship routes that loop through their stops.
// The stop and destination rectangles come from the first world of the world
// view. Drawing belongs to the world map window; this is the state it draws.
// Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "navigation/world_view_data.h"

struct WorldMapServiceLists;

// A map on the picture with its centre and size.
struct WorldMapPoint {
  std::string mapName;
  WorldViewArea rect;  // its spare value is the map's value
  float centreX = 0;
  float centreY = 0;
  float width = 0;
  float height = 0;
};

WorldMapPoint MakeMapPoint(const std::string& mapName, const WorldViewArea& rect);

// The overlay's clock: the first step is 0, then the seconds since the last.
class WorldMapClock {
 public:
  float Step(uint32_t nowMs);

 private:
  uint32_t m_lastTick = 0;
  bool m_firstTick = true;
};

class COlmirMoveMapServiceInfo {
 public:
  struct Arrow {
    float startX, startY, endX, endY;
  };

  virtual ~COlmirMoveMapServiceInfo() = default;

  // Rebuilds the destinations when the hovered map becomes another service
  // map (its arrows start again from nothing) and grows them by seconds, at
  // most to full length; forgets them when no service map is hovered.
  void Update(const WorldViewMark* hovered, float seconds, const CWorldViewData& view,
              const WorldMapServiceLists& lists);
  // From the origin's centre to the destination's centre; the arrow to
  // "izlude.rsw" leaves from the origin's right edge and ends on the top edge
  // at 80 % of Izlude's width.
  Arrow ArrowTo(const WorldMapPoint& destination) const;

  const std::vector<WorldMapPoint>& Destinations() const { return m_destinations; }
  const WorldMapPoint& Origin() const { return m_origin; }
  const std::string& CurrentMap() const { return m_currentMap; }
  float Progress() const { return m_progress; }

 private:
  std::vector<WorldMapPoint> m_destinations;
  WorldMapPoint m_origin;
  std::string m_currentMap;
  float m_progress = 0;
};

class CFlyingShipRouteInfo {
 public:
  static constexpr float kSpeed = 200;  // pixels per second

  CFlyingShipRouteInfo(int kind, uint32_t lineColour, std::string linePicture)
      : m_kind(kind), m_lineColour(lineColour), m_linePicture(std::move(linePicture)) {}
  virtual ~CFlyingShipRouteInfo() = default;

  bool IsRouteMap(const std::string& mapName) const;
  // True while a map of the route is hovered; the stop list is built from the
  // first hovered map of the route and kept while the mouse stays on the
  // route's maps. Another map resets the route.
  bool Update(const WorldViewMark* hovered, const CWorldViewData& view);
  // Moves the airship along its legs; true when it went back to the first leg
  // (the window repaints then). Nothing with fewer than two stops.
  bool Advance(float seconds);

  const std::vector<WorldMapPoint>& Stops() const { return m_stops; }
  int Leg() const { return m_leg; }
  float LegFraction() const { return m_legFraction; }
  bool Active() const { return m_active != 0; }
  int Kind() const { return m_kind; }
  uint32_t LineColour() const { return m_lineColour; }
  const std::string& LinePicture() const { return m_linePicture; }

 private:
  std::vector<WorldMapPoint> m_stops;
  int32_t m_leg = 0;
  float m_legFraction = 0;
  float m_legLength = 0;
  float m_travelled = 0;
  int32_t m_kind = 0;
  uint32_t m_lineColour = 0;
  uint8_t m_active = 0;
  uint8_t m_built = 0;
  std::string m_linePicture;
};
