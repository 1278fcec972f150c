#pragma once
// The world map's navigation marks: the maps of the computed path, the goal
// map and the maps of the route list, copied from the navigation manager
// into the world view. The world map window runs them when it opens and the
// navigation runs them through it when its route changes; each tells whether
// the window should repaint. Main thread only.

#include <list>
#include <string>

#include "navigation/world_view_data.h"
#include "session/party_records.h"

class NaviManager;

// Clears the path marks; while a path is shown (route state 2) marks every
// map of the path and then the destination's map, and asks for a repaint.
bool MarkPathMaps(const NaviManager& navi, CWorldViewData& view);
// The goal map becomes the target, or the target is cleared without one.
// Always asks for a repaint.
bool MarkDestination(const NaviManager& navi, CWorldViewData& view);
// Clears the route marks and marks the map of every route entry with its
// mark number; a repaint only when there are entries.
bool MarkRoutePoints(const NaviManager& navi, CWorldViewData& view);

// One mark per map on which party members stand, its names in party order;
// members whose record is cleared or who are offline are left out. Without a
// party the player's own map gets a mark with the player's name. Maps that no
// world holds get no mark.
std::list<WorldViewMark> BuildPartyMarks(const std::list<CPartyMemberRecord>& party, const std::string& currentMap,
                                         const std::string& playerName, const CWorldViewData& view);
