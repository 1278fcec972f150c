// The route search through the manager: which chain of links is chosen,
// which links the options admit, and the result codes of the failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navi_test_world.h"

namespace {

using navitest::World;

std::vector<std::string> PathNames(const NaviManager& m) {
  std::vector<std::string> names;
  for (int i = 0; i < m.GetPathLength(); ++i) names.push_back(m.GetPathNode(i)->GetName());
  return names;
}

// The player on "home" at (10, 10), two links leaving it.
class NaviRoute : public ::testing::Test {
 protected:
  NaviRoute() {
    home = w.AddMap("home");
    b = w.AddMap("b");
    c = w.AddMap("c");
    e = w.AddMap("e");
    target = w.AddMap("target");
    w.PlaceAt("home", 10, 10);
  }
  int ComputeTo(NaviMapNode* map, int kind = kNaviPointMap, int flags = 0) {
    w.manager.StartNavigation(map->GetName(), kind, flags, true, 30, 30, 0);
    return LastCode();
  }
  // The code the last start printed: "[2315:[<id>:%s]]" gives the id.
  int LastCode() const {
    for (auto it = w.log.chat.rbegin(); it != w.log.chat.rend(); ++it) {
      if (it->rfind("[2315:[", 0) == 0) return std::stoi(it->substr(7));
    }
    return 0;
  }
  World w;
  NaviMapNode *home, *b, *c, *e, *target;
};

TEST_F(NaviRoute, FewerLinksWinOverALowerCost) {
  CNavi_Link* a1 = w.AddLink(home, 12, 10, b, 5, 5, 200, -1, "a1");
  CNavi_Link* a2 = w.AddLink(home, 8, 10, c, 5, 5, 200, -1, "a2");
  CNavi_Link* b1 = w.AddLink(b, 6, 6, target, 5, 5, 200, -1, "b1");
  CNavi_Link* c1 = w.AddLink(c, 6, 6, e, 5, 5, 200, -1, "c1");
  CNavi_Link* e1 = w.AddLink(e, 6, 6, target, 5, 5, 200, -1, "e1");
  World::Join(a1, b1, 497);
  World::Join(a2, c1, 45);
  World::Join(c1, e1, 45);
  EXPECT_EQ(ComputeTo(target), 2308);
  EXPECT_EQ(PathNames(w.manager), (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(w.manager.GetRouteCost(), 500);  // 3 cells to a1, then 497
  EXPECT_EQ(w.manager.GetStepIndex(), 0);
  EXPECT_EQ(w.manager.GetRouteState(), kNaviNavigating);
  // The search leaves its fields idle.
  EXPECT_EQ(w.manager.Graph().GetBestCost(), NaviGraph::kIdleCost);
  EXPECT_TRUE(w.manager.Graph().SearchListEmpty());
  for (const CNavi_Link* l : {a1, a2, b1, c1, e1}) EXPECT_EQ(l->GetSearchMark(), 0);
}

TEST_F(NaviRoute, AmongEqualLengthsTheCheapestWinsAndTiesKeepTheFirstStartEdge) {
  struct Case {
    int viaB, viaC;
    const char* first;
  };
  const Case cases[] = {{117, 87, "a2"}, {87, 117, "a1"}, {100, 100, "a1"}};
  for (const Case& k : cases) {
    World world;
    NaviMapNode* h = world.AddMap("home");
    NaviMapNode* mb = world.AddMap("b");
    NaviMapNode* mc = world.AddMap("c");
    NaviMapNode* t = world.AddMap("target");
    world.PlaceAt("home", 10, 10);
    CNavi_Link* a1 = world.AddLink(h, 12, 10, mb, 5, 5, 200, -1, "a1");
    CNavi_Link* a2 = world.AddLink(h, 8, 10, mc, 5, 5, 200, -1, "a2");
    World::Join(a1, world.AddLink(mb, 6, 6, t, 5, 5), k.viaB);
    World::Join(a2, world.AddLink(mc, 6, 6, t, 5, 5), k.viaC);
    ASSERT_TRUE(world.manager.StartNavigation("target", kNaviPointMap, 0, true, 0, 0, 0));
    ASSERT_EQ(world.manager.GetPathLength(), 2);
    EXPECT_STREQ(world.manager.GetPathNode(0)->GetName(), k.first) << k.viaB << " " << k.viaC;
    EXPECT_EQ(world.manager.GetRouteCost(), 3 + std::min(k.viaB, k.viaC));
  }
}

TEST(NaviLinkTypes, ServiceOptionsAdmitTheirLinkTypes) {
  struct Case {
    int type;
    NaviServiceFlags flags;
    bool usable;
  };
  const Case cases[] = {
      {200, {}, true},
      {201, {}, true},
      {206, {}, true},
      {400, {}, true},
      {204, {}, false},
      {204, {1, 0, 0, 0}, true},
      {205, {}, false},
      {205, {0, 0, 1, 0}, true},
      {202, {1, 0, 0, 0}, false},
      {202, {1, 0, 0, 2}, true},
      {202, {2, 0, 0, 2}, false},
      {203, {1, 0, 0, 1}, true},
      {203, {1, 0, 0, 2}, false},
  };
  for (const Case& c : cases) {
    CNavi_Link link(c.type, 0, "l", "", 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(NaviGraph::IsUsable(link, c.flags), c.usable) << c.type;
  }
}

TEST_F(NaviRoute, AServiceLinkIsUsedOnlyWithItsOption) {
  World::Join(w.AddLink(home, 12, 10, b, 5, 5), w.AddLink(b, 6, 6, target, 5, 5, 204, -1, "ship"), 10);
  EXPECT_EQ(ComputeTo(target, kNaviPointMap, 0), 2298);  // -96
  EXPECT_EQ(ComputeTo(target, kNaviPointMap, 1), 2308);
  EXPECT_STREQ(w.manager.GetPathNode(1)->GetName(), "ship");
}

TEST_F(NaviRoute, AScrollStartsTheRouteWithItsOption) {
  w.AddLink(home, 12, 10, b, 5, 5);
  w.AddScroll(target, 20, 20, "Target Scroll");
  EXPECT_EQ(ComputeTo(target, kNaviPointMap, 0), 2298);
  EXPECT_EQ(ComputeTo(target, kNaviPointMap, 2), 2307);  // 4: the route begins with a scroll
  EXPECT_EQ(PathNames(w.manager), (std::vector<std::string>{"Target Scroll"}));
  EXPECT_EQ(w.manager.GetRouteCost(), 1);
  EXPECT_EQ(w.manager.UpdateRoute(), kNaviRouteByScroll);
}

TEST_F(NaviRoute, FailuresAnswerTheirCodes) {
  // No link leads to the target: -97 before any search.
  w.AddLink(home, 12, 10, b, 5, 5);
  EXPECT_EQ(ComputeTo(target), 2297);
  // A position on a cell that cannot be walked: -97 too.
  w.AddLink(b, 6, 6, target, 5, 5);
  w.cells["target"]->m_cells[30 * 60 + 30].type = 1;
  EXPECT_EQ(ComputeTo(target, kNaviPointPosition), 2297);
  // The player's map without links: -98.
  w.PlaceAt("c", 10, 10);
  EXPECT_EQ(ComputeTo(target), 2296);
}

TEST(NaviRouteLength, ChainsOfNinetyNineLinksAreFoundAndOfAHundredAreNot) {
  for (const int links : {99, 100}) {
    World w;
    std::vector<NaviMapNode*> maps;
    for (int i = 0; i <= links; ++i) maps.push_back(w.AddMap("m" + std::to_string(i), 20, 20));
    CNavi_Link* previous = nullptr;
    for (int i = 0; i < links; ++i) {
      CNavi_Link* l = w.AddLink(maps[static_cast<size_t>(i)], 3, 3, maps[static_cast<size_t>(i + 1)], 2, 2);
      if (previous) World::Join(previous, l, 1);
      previous = l;
    }
    w.PlaceAt("m0", 10, 10);
    const bool started = w.manager.StartNavigation(maps.back()->GetName(), kNaviPointMap, 0, true, 0, 0, 0);
    EXPECT_EQ(started, links == 99) << links;
    EXPECT_EQ(w.manager.GetPathLength(), links == 99 ? 99 : 0);
  }
}

TEST_F(NaviRoute, StandingNextToTheTargetAnswersWithoutASearch) {
  w.AddLink(home, 12, 10, target, 5, 5);
  EXPECT_EQ(w.manager.StartNavigation("home", kNaviPointPosition, 0, true, 11, 11, 0), true);
  EXPECT_EQ(LastCode(), 2314);  // 11
  EXPECT_EQ(w.manager.GetTargetNode(), nullptr);
  EXPECT_EQ(w.manager.GetPathLength(), 0);
  // Two cells off: a cell path on this map (9).
  EXPECT_TRUE(w.manager.StartNavigation("home", kNaviPointPosition, 0, true, 12, 12, 0));
  EXPECT_EQ(LastCode(), 2313);
  EXPECT_TRUE(w.manager.IsFinalLeg());
}

TEST_F(NaviRoute, AnNpcElsewhereIsReachedOverItsDistancesOrNotAtAll) {
  CNavi_Link* a1 = w.AddLink(home, 12, 10, target, 5, 5, 200, -1, "a1");
  CNavi_Object* keeper = w.AddNpc(target, "Keeper", 40, 40);
  EXPECT_FALSE(w.manager.StartNavigation("target", kNaviPointNpc, 0, true, 40, 40, 0));
  EXPECT_EQ(LastCode(), 2297);  // the NPC has no distances
  keeper->AddEdge({a1, 50});
  EXPECT_TRUE(w.manager.StartNavigation("target", kNaviPointNpc, 0, true, 40, 40, 0));
  EXPECT_EQ(LastCode(), 2308);
  EXPECT_EQ(w.manager.GetRouteCost(), 3 + 50);
  EXPECT_EQ(w.manager.GetTargetCell(), std::make_pair(40, 40));
}

}  // namespace
