// The world map's navigation marks taken from the navigation manager.

#include "navigation/world_map_marks.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "navi_test_world.h"
#include "navigation/world_view_data.h"

namespace {

using navitest::World;

class WorldMapMarks : public ::testing::Test {
 protected:
  WorldMapMarks() {
    NaviMapNode* home = w.AddMap("home");
    NaviMapNode* b = w.AddMap("b");
    NaviMapNode* north = w.AddMap("north");
    NaviMapNode* south = w.AddMap("south");
    w.PlaceAt("home", 10, 10);
    World::Join(w.AddLink(home, 12, 10, b, 5, 5), w.AddLink(b, 6, 6, north, 5, 5), 50);
    w.AddMonster(north, "Wolf", 10, 1, 7 << 16);
    w.AddNpc(south, "Keeper", 5, 5);
    // The world view: every map but "south" lies in field 100.
    WorldViewWorld& world = view.AddWorld("Midgard", "");
    int left = 0;
    for (const char* name : {"home.rsw", "b.rsw", "north.rsw"}) {
      auto map = std::make_unique<WorldViewMap>();
      map->mapName = name;
      map->area = {left, 0, left + 10, 10, 0};
      left += 20;
      world.AddMap(100, name, std::move(map));
    }
  }
  std::vector<std::string> PathNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < view.GetPathMarkCount(); ++i) out.push_back(view.GetPathMark(i, false)->mapName);
    return out;
  }

  World w;
  CWorldViewData view;
};

TEST_F(WorldMapMarks, PathMapsOnlyWhileNavigatingAndTheDestinationLast) {
  // Shown but not navigating: the marks stay cleared.
  ASSERT_TRUE(w.manager.StartNavigation("north", kNaviPointMap, 0, true, 0, 0, 0));
  ASSERT_EQ(w.manager.GetRouteState(), kNaviNavigating);
  ASSERT_EQ(w.manager.GetPathLength(), 2);
  EXPECT_TRUE(MarkPathMaps(w.manager, view));
  EXPECT_EQ(PathNames(), (std::vector<std::string>{"home.rsw", "b.rsw", "north.rsw"}));
  for (int state : {kNaviIdle, kNaviShowing}) {
    w.manager.SetRouteState(state);
    EXPECT_FALSE(MarkPathMaps(w.manager, view));
    EXPECT_EQ(view.GetPathMarkCount(), 0) << state;
  }
}

TEST_F(WorldMapMarks, DestinationBecomesTheTarget) {
  ASSERT_TRUE(w.manager.StartNavigation("north", kNaviPointMap, 0, true, 0, 0, 0));
  EXPECT_TRUE(MarkDestination(w.manager, view));
  EXPECT_EQ(view.Target().mapName, "north.rsw");
  EXPECT_EQ(view.Target().mapArea, (WorldViewArea{40, 0, 50, 10, 0}));
}

TEST_F(WorldMapMarks, RoutePointsCarryTheirEntryNumbers) {
  EXPECT_FALSE(MarkRoutePoints(w.manager, view));           // no entries
  ASSERT_TRUE(w.manager.RequestNavigation("th", 0, true));  // north, its wolf, south
  EXPECT_TRUE(MarkRoutePoints(w.manager, view));
  // "south" has no rectangle on the world view and gets no mark.
  ASSERT_EQ(view.GetRouteMarkCount(), 1);
  EXPECT_EQ(view.FindRouteMark("north.rsw")->value, 7);
}

TEST_F(WorldMapMarks, PartyMembersShareTheMarkOfTheirMap) {
  const auto member = [](const char* name, const char* map, int offline = 0, int valid = 1) {
    CPartyMemberRecord r;
    r.m_valid = valid;
    r.m_name = name;
    r.m_mapName = map;
    r.m_offline = offline;
    return r;
  };
  const std::list<CPartyMemberRecord> party = {
      member("Ann", "b.rsw"),   member("Bo", "home.rsw"),    member("Cy", "b.rsw"),
      member("Di", "b.rsw", 1), member("Ed", "b.rsw", 0, 0), member("Fay", "south.rsw"),
  };
  const std::list<WorldViewMark> marks = BuildPartyMarks(party, "home.rsw", "Me", view);
  ASSERT_EQ(marks.size(), 2u);  // south lies on no world
  EXPECT_EQ(marks.front().mapName, "b.rsw");
  EXPECT_EQ(marks.front().names, (std::list<std::string>{"Ann", "Cy"}));
  EXPECT_EQ(marks.front().mapArea, (WorldViewArea{20, 0, 30, 10, 0}));
  EXPECT_EQ(marks.back().names, (std::list<std::string>{"Bo"}));

  // Without a party the player's own map is marked with the player's name.
  const std::list<WorldViewMark> own = BuildPartyMarks({}, "north.rsw", "Me", view);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own.front().names, (std::list<std::string>{"Me"}));
  EXPECT_EQ(own.front().world, 0);
  EXPECT_TRUE(BuildPartyMarks({}, "south.rsw", "Me", view).empty());
}

}  // namespace
