// The navigation manager's requests, messages and arrival.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navi_test_world.h"
#include "ui/window_ids.h"

namespace {

using navitest::World;

class NaviManagerTest : public ::testing::Test {
 protected:
  NaviManagerTest() {
    home = w.AddMap("home");
    far = w.AddMap("far");
    w.PlaceAt("home", 10, 10);
  }
  World w;
  NaviMapNode *home, *far;
};

TEST_F(NaviManagerTest, StartRefusesUnknownKindsAndMissingObjects) {
  w.AddNpc(home, "Guide", 20, 20);
  EXPECT_FALSE(w.manager.StartNavigation("home", 4, 0, false, 0, 0, 0));
  EXPECT_FALSE(w.manager.StartNavigation("home", 5, 0, false, 0, 0, 0));
  EXPECT_FALSE(w.manager.StartNavigation("", 1, 0, false, 0, 0, 0));
  EXPECT_FALSE(w.manager.StartNavigation("nowhere", 1, 0, false, 0, 0, 0));
  EXPECT_TRUE(w.log.chat.empty());
  EXPECT_FALSE(w.manager.StartNavigation("home", kNaviPointNpc, 0, false, 21, 20, 0));
  ASSERT_EQ(w.log.chat.size(), 1u);
  EXPECT_EQ(w.log.chat[0], "[2315:[2300:%s]]");
  EXPECT_EQ(w.log.chatColours[0], 0x62B0FFu);  // (255, 176, 98)
  EXPECT_EQ(w.manager.GetRouteState(), kNaviIdle);
}

TEST_F(NaviManagerTest, StartFindsMapsThroughTheAliasButSetOriginDoesNot) {
  w.aliases["old_home"] = "home";
  EXPECT_TRUE(w.manager.StartNavigation("old_home", kNaviPointPosition, 0, false, 30, 30, 0));
  EXPECT_EQ(w.log.madeWindows, std::vector<int>{kWndNavi});
  EXPECT_FALSE(w.manager.SetOrigin("old_home", 5, 5));
}

TEST_F(NaviManagerTest, SetOriginLabelsWholeMapsAndPositions) {
  ASSERT_TRUE(w.manager.SetOrigin("far", 1000, 7));
  EXPECT_EQ(w.manager.GetOrigin().kind, kNaviPointMap);
  EXPECT_EQ(w.manager.GetOrigin().label, "far");
  EXPECT_EQ(w.manager.GetOrigin().x, -1);
  EXPECT_EQ(w.manager.GetRouteState(), kNaviShowing);
  ASSERT_TRUE(w.manager.SetOrigin("far", 150, 90));
  EXPECT_EQ(w.manager.GetOrigin().kind, kNaviPointPosition);
  EXPECT_EQ(w.manager.GetOrigin().label, "far 150,90");
  // While navigating the state stays.
  ASSERT_TRUE(w.manager.StartNavigation("home", kNaviPointPosition, 0, true, 30, 30, 0));
  ASSERT_EQ(w.manager.GetRouteState(), kNaviNavigating);
  ASSERT_TRUE(w.manager.SetOrigin("far", 5, 5));
  EXPECT_EQ(w.manager.GetRouteState(), kNaviNavigating);
}

TEST_F(NaviManagerTest, ArrivalOnTheLastStretchWithinSevenCells) {
  for (const int off : {7, 8}) {
    w.log.chat.clear();
    w.log.boxes.clear();
    ASSERT_TRUE(w.manager.StartNavigation("home", kNaviPointPosition, 0, false, 40, 40, 0));
    ASSERT_TRUE(w.manager.IsFinalLeg());
    w.manager.OnPlayerMoved(40 - off, 40 + off);
    const bool arrived = off == 7;
    EXPECT_EQ(w.manager.GetRouteState(), arrived ? kNaviShowing : kNaviNavigating) << off;
    EXPECT_EQ(w.log.boxes, arrived ? std::vector<std::string>{"[2309:%s]"} : std::vector<std::string>{}) << off;
    EXPECT_EQ(w.log.chat.back() == "[2309:%s]", arrived) << off;
  }
}

TEST_F(NaviManagerTest, StepMessagesFollowTheStepLinksType) {
  struct Case {
    int type;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {205, {"[2315:[2308:%s]]", "[2316:gate]", "[2319:%s]"}},
      {201, {"[2315:[2308:%s]]", "[2316:gate]", "[2317:far]"}},
      {204, {"[2315:[2308:%s]]", "[2316:gate]", "[2318:far]"}},
      {200, {"[2315:[2308:%s]]", "[2320:%s]"}},
  };
  for (const Case& c : cases) {
    World world;
    NaviMapNode* h = world.AddMap("home");
    world.AddMap("far");
    world.PlaceAt("home", 10, 10);
    world.AddLink(h, 12, 10, world.manager.Graph().FindMap("far"), 5, 5, c.type, -1, "gate");
    ASSERT_TRUE(world.manager.StartNavigation("far", kNaviPointMap, 1 | 4, true, 0, 0, 0)) << c.type;
    world.log.chat.clear();
    world.manager.ShowResultMsg(kNaviRoute, 1);
    EXPECT_EQ(world.log.chat, c.lines) << c.type;
  }
  w.manager.ShowResultMsg(-91, 1);
  EXPECT_EQ(w.log.chat.back(), "[2315:NoMsg.]");
  w.manager.ShowResultMsg(-97, 2);
  EXPECT_EQ(w.log.boxes.back(), "[2297:%s]");
}

TEST_F(NaviManagerTest, ResetKeepsOrDropsTheResults) {
  ASSERT_TRUE(w.manager.RequestNavigation("home", 0, true));
  ASSERT_EQ(w.manager.GetRouteCount(), 1);
  w.manager.Reset(false);
  EXPECT_EQ(w.manager.GetRouteCount(), 1);
  EXPECT_EQ(w.manager.Groups().size(), 1u);
  w.manager.Reset(true);
  EXPECT_EQ(w.manager.GetRouteCount(), 0);
  EXPECT_TRUE(w.manager.Groups().empty());
}

TEST_F(NaviManagerTest, HiddenRequestsFillResultsWithoutTheWindow) {
  EXPECT_TRUE(w.manager.RequestNavigation("far", 1, true));
  EXPECT_EQ(w.manager.GetRouteCount(), 1);
  EXPECT_TRUE(w.log.madeWindows.empty());
  EXPECT_TRUE(w.manager.RequestNavigation("far", 1, false));
  EXPECT_EQ(w.log.madeWindows, std::vector<int>{kWndNavi});
  EXPECT_FALSE(w.manager.RequestNavigation("far", 5, false));
}

TEST_F(NaviManagerTest, MapEnterRecomputesTheStepAndArrivesOnWholeMaps) {
  w.AddLink(home, 12, 10, far, 5, 5);
  ASSERT_TRUE(w.manager.StartNavigation("far", kNaviPointMap, 0, true, 0, 0, 0));
  w.PlaceAt("far", 5, 5);
  w.log.chat.clear();
  w.manager.RefreshAfterMapEnter();
  EXPECT_EQ(w.log.chat.front(), "[2309:%s]");  // Finish's own line, then the code's
  EXPECT_EQ(w.log.chat.back(), "[2315:[2309:%s]]");
  EXPECT_EQ(w.manager.GetRouteState(), kNaviIdle);  // hidden: nothing stays shown
}

TEST_F(NaviManagerTest, ServiceNoticeKeepsOnlyVariantsOneAndTwo) {
  // The variant only comes back from a snapshot; a notice of another value clears it.
  std::vector<uint8_t> snapshot = w.manager.GetStateSnapshot();
  // Patch the variant record (tag 8005, after three one-byte flag records).
  const size_t at = 6 + 3 * 7 + 6;
  snapshot[at] = 2;
  ASSERT_GT(w.manager.RestoreStateSnapshot(snapshot), 0);
  EXPECT_EQ(w.manager.ServiceFlags().variant, 2);
  w.manager.OnServiceNotice(1);
  EXPECT_EQ(w.manager.ServiceFlags().variant, 2);
  w.manager.OnServiceNotice(3);
  EXPECT_EQ(w.manager.ServiceFlags().variant, 0);
}

}  // namespace
