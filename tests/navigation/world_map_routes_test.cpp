// The world map's airship routes, service-teleport arrows and clock.

#include "navigation/world_map_routes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/world_map_service_lists.h"
#include "navigation/world_view_data.h"

namespace {

class WorldMapRoutes : public ::testing::Test {
 protected:
  // The first world holds the airship towns (lighthalzen and hugel missing)
  // in a row of 20 x 10 boxes, 100 pixels apart.
  WorldMapRoutes() {
    WorldViewWorld& world = view.AddWorld("Midgard", "");
    int left = 0;
    for (const char* name : {"yuno.rsw", "einbroch.rsw", "ra_fild12.rsw", "izlude.rsw", "town.rsw"}) {
      auto map = std::make_unique<WorldViewMap>();
      map->mapName = name;
      map->area = {left, 0, left + 20, 10, 0};
      left += 100;
      world.AddMap(100, name, std::move(map));
    }
    view.AddWorld("Other", "");
  }
  WorldViewMark Hover(const std::string& name) {
    WorldViewMark mark;
    mark.mapName = name;
    if (const WorldViewMap* map = view.World(0)->FindMapByNameAnyField(name)) mark.mapArea = map->area;
    return mark;
  }
  static std::vector<std::string> Names(const std::vector<WorldMapPoint>& points) {
    std::vector<std::string> out;
    for (const WorldMapPoint& p : points) out.push_back(p.mapName);
    return out;
  }

  CWorldViewData view;
  CFlyingShipRouteInfo route1{1, 0xAAFFFFFF, "wv_Airf3.bmp"};
  CFlyingShipRouteInfo route0{0, 0xAAFFFFFF, "wv_Airf3.bmp"};
};

TEST_F(WorldMapRoutes, HoveringYunoStartsBothAirshipsFromYuno) {
  const WorldViewMark yuno = Hover("yuno.rsw");
  ASSERT_TRUE(route1.Update(&yuno, view));
  ASSERT_TRUE(route0.Update(&yuno, view));
  // Missing stops are left out of the list.
  EXPECT_EQ(Names(route1.Stops()),
            (std::vector<std::string>{"yuno.rsw", "einbroch.rsw", "einbroch.rsw", "yuno.rsw", "yuno.rsw"}));
  EXPECT_EQ(Names(route0.Stops()), (std::vector<std::string>{"yuno.rsw", "ra_fild12.rsw", "izlude.rsw", "yuno.rsw"}));
  EXPECT_FALSE(route1.Advance(0.25f));
  EXPECT_FALSE(route0.Advance(0.25f));
  EXPECT_TRUE(route1.Active());
  EXPECT_TRUE(route0.Active());
  // 50 pixels of the 200 from yuno to ra_fild12.
  EXPECT_FLOAT_EQ(route0.LegFraction(), 0.25f);
  // Moving on to another map of the same route keeps the list built from yuno.
  const WorldViewMark izlude = Hover("izlude.rsw");
  ASSERT_TRUE(route0.Update(&izlude, view));
  EXPECT_EQ(route0.Stops().front().mapName, "yuno.rsw");
  // A map of no route resets it; the next hover builds afresh.
  const WorldViewMark town = Hover("town.rsw");
  EXPECT_FALSE(route0.Update(&town, view));
  EXPECT_FALSE(route0.Active());
  ASSERT_TRUE(route0.Update(&izlude, view));
  EXPECT_EQ(route0.Stops().front().mapName, "izlude.rsw");
  EXPECT_FALSE(route0.Update(nullptr, view));
}

TEST_F(WorldMapRoutes, TheAirshipLoopsBackAfterTheLastLeg) {
  const WorldViewMark izlude = Hover("izlude.rsw");
  ASSERT_TRUE(route0.Update(&izlude, view));  // izlude 300, yuno 0, ra_fild12 200, izlude 300
  std::vector<int> legs;
  bool wrapped = false;
  for (int frame = 0; frame < 40 && !wrapped; ++frame) {
    wrapped = route0.Advance(0.5f);  // 100 pixels a frame
    legs.push_back(route0.Leg());
  }
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(route0.Leg(), 0);
  // 300 pixels to yuno, 200 back to ra_fild12, 100 on to izlude.
  EXPECT_EQ(legs, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 0}));
}

TEST_F(WorldMapRoutes, FewerThanTwoStopsKeepTheAirshipStill) {
  CWorldViewData empty;
  empty.AddWorld("Bare", "");
  const WorldViewMark einbroch = Hover("einbroch.rsw");
  ASSERT_TRUE(route1.Update(&einbroch, empty));
  EXPECT_TRUE(route1.Stops().empty());
  EXPECT_FALSE(route1.Advance(1.0f));
  EXPECT_FALSE(route1.Active());
}

TEST_F(WorldMapRoutes, ServiceArrowsGrowAndIzludesEndsOnItsTopEdge) {
  WorldMapServiceLists lists;
  lists.AddDestination("town.rsw", "izlude.rsw");
  lists.AddDestination("town.rsw", "einbroch.rsw");
  lists.AddDestination("town.rsw", "nowhere.rsw");
  lists.AddDestination("yuno.rsw", "nowhere.rsw");
  COlmirMoveMapServiceInfo service;
  const WorldViewMark town = Hover("town.rsw");
  service.Update(&town, 0.4f, view, lists);
  EXPECT_EQ(Names(service.Destinations()), (std::vector<std::string>{"izlude.rsw", "einbroch.rsw"}));
  EXPECT_FLOAT_EQ(service.Progress(), 0.4f);
  service.Update(&town, 0.9f, view, lists);
  EXPECT_FLOAT_EQ(service.Progress(), 1.0f);
  // town spans 400..420 x 0..10, izlude 300..320, einbroch 100..120.
  const auto izlude = service.ArrowTo(service.Destinations()[0]);
  EXPECT_FLOAT_EQ(izlude.startX, 420);
  EXPECT_FLOAT_EQ(izlude.startY, 5);
  EXPECT_FLOAT_EQ(izlude.endX, 316);
  EXPECT_FLOAT_EQ(izlude.endY, 0);
  const auto einbroch = service.ArrowTo(service.Destinations()[1]);
  EXPECT_FLOAT_EQ(einbroch.startX, 410);
  EXPECT_FLOAT_EQ(einbroch.endX, 110);
  EXPECT_FLOAT_EQ(einbroch.endY, 5);
  // A service map whose destinations are all missing has no arrows.
  const WorldViewMark yuno = Hover("yuno.rsw");
  service.Update(&yuno, 0.1f, view, lists);
  EXPECT_EQ(service.CurrentMap(), "yuno.rsw");
  EXPECT_TRUE(service.Destinations().empty());
  EXPECT_FLOAT_EQ(service.Progress(), 0.1f);
  // Leaving the service maps forgets them.
  const WorldViewMark einbrochMark = Hover("einbroch.rsw");
  service.Update(&einbrochMark, 0.1f, view, lists);
  EXPECT_EQ(service.CurrentMap(), "");
}

TEST(WorldMapClockSteps, FirstStepIsZero) {
  WorldMapClock clock;
  EXPECT_FLOAT_EQ(clock.Step(5000), 0.0f);
  EXPECT_FLOAT_EQ(clock.Step(5250), 0.25f);
  EXPECT_FLOAT_EQ(clock.Step(5250), 0.0f);
  // The millisecond counter wrapping still gives the short step.
  WorldMapClock wrapping;
  wrapping.Step(0xFFFFFF00u);
  EXPECT_FLOAT_EQ(wrapping.Step(0x100u), 0.512f);
}

}  // namespace
