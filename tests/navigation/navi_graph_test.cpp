#include "navigation/navi_graph.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "tools/navi_data_writer.h"

namespace {

using tools::NaviWorldSpec;

// A bridge running the given Lua, and the graph loaded from it.
class NaviGraphLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLuaErrorBoxes();
    bridge.Create();
    ASSERT_NE(bridge.GetState(), nullptr);
  }
  void Load(const std::string& lua) {
    ASSERT_TRUE(bridge.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(lua.data()), lua.size()), "navi", false));
    graph.Load(&bridge, [this](const std::string& text) { boxes.push_back(text); });
  }
  void LoadWorld(const NaviWorldSpec& world) { Load(tools::NaviWorldLua(world)); }

  // Two maps with a link each way, the meadow's link with a same-map pass.
  static NaviWorldSpec TwoMaps() {
    NaviWorldSpec w;
    w.maps = {{"meadow", "Green Meadow", 5001, 48, 48}, {"hill", "Hill", 5001, 24, 24}};
    w.links = {{"meadow", 1, 200, 0, "East", "", 44, 24, "hill", 4, 12},
               {"meadow", 3, 200, 0, "North", "", 24, 2, "hill", 12, 20},
               {"hill", 2, 200, 0, "West", "", 2, 12, "meadow", 42, 24}};
    w.linkDistances = {{"meadow", {{1, {{"P", 3, 30}, {"X", 3, 99}, {"E", 2, 2}}}}}};
    return w;
  }

  CLuaBridge bridge;
  NaviGraph graph;
  std::vector<std::string> boxes;
};

TEST_F(NaviGraphLoad, PassesOfKindPAddEdgesEAddArrivalEdgesOthersNothing) {
  LoadWorld(TwoMaps());
  ASSERT_EQ(graph.GetMapCount(), 2);
  EXPECT_TRUE(boxes.empty());
  NaviMapNode* meadow = graph.FindMap("meadow");
  CNavi_Link* east = meadow->FindLink(1, true);
  ASSERT_NE(east, nullptr);
  ASSERT_EQ(east->GetEdgeCount(), 1);
  EXPECT_EQ(east->Edges()[0].target, meadow->FindLink(3, true));
  EXPECT_EQ(east->Edges()[0].distance, 30);
  ASSERT_EQ(east->GetArrivalEdgeCount(), 1);
  EXPECT_EQ(east->ArrivalEdges()[0].target, graph.FindMap("hill")->FindLink(2, true));
  EXPECT_EQ(graph.FindMap("hill")->GetIndex(), 1);
}

TEST_F(NaviGraphLoad, ANullMapNameEndsTheMapTable) {
  Load(R"(
    function queryNavi_MapInfo(i)
      if i == 1 then return "a", "A", 1, 10, 10 end
      if i == 2 then return nil end
      return "c", "C", 3, 10, 10
    end)");
  EXPECT_EQ(graph.GetMapCount(), 1);
}

TEST_F(NaviGraphLoad, ALinkToAnUnknownMapIsDroppedWithItsDistances) {
  NaviWorldSpec w = TwoMaps();
  w.links.push_back({"meadow", 9, 200, 0, "Nowhere", "", 1, 1, "nowhere", 1, 1});
  w.linkDistances.push_back({"meadow", {{9, {{"E", 2, 5}}}}});
  w.linkDistances.push_back({"nowhere", {{2, {{"E", 1, 5}}}}});
  LoadWorld(w);
  NaviMapNode* meadow = graph.FindMap("meadow");
  EXPECT_EQ(meadow->GetLinkCount(), 2);
  EXPECT_EQ(meadow->FindLink(9, true), nullptr);
  EXPECT_EQ(graph.FindMap("hill")->FindLink(2, true)->GetArrivalEdgeCount(), 0);
}

TEST_F(NaviGraphLoad, ScrollsEndOnlyWhenBothEndsAreNull) {
  NaviWorldSpec w = TwoMaps();
  w.scrolls = {{"NULL", 1, 0, "hill", 5, 5, {{2, 7}}},
               {"Lost", 2, 0, "nowhere", 5, 5, {}},
               {"Hill Scroll", 3, 0, "hill", 6, 6, {{2, 4}, {99, 1}}},
               {"NULL", 4, 0, "NULL", 0, 0, {}},
               {"After", 5, 0, "hill", 1, 1, {}}};
  w.npcs = {{"meadow", 1, 101, 0, "Guide", "", 20, 20}};
  // The pass names no map: its link is a scroll of that id.
  w.npcDistances = {{"meadow", {{1, {{"no map", 3, 40}, {"hill", 2, 9}}}}}};
  LoadWorld(w);
  ASSERT_EQ(graph.Scrolls().size(), 2u);
  EXPECT_EQ(graph.FindScroll(1, true)->GetArrivalEdgeCount(), 1);
  EXPECT_EQ(graph.FindScroll(3, true)->GetArrivalEdgeCount(), 1);  // link 99 is unknown
  EXPECT_EQ(graph.FindScroll(3, true)->GetType(), kNaviScrollType);
  EXPECT_EQ(graph.FindScroll(5, true), nullptr);
  const CNavi_Object* guide = graph.FindMap("meadow")->FindNpc(1, true);
  ASSERT_EQ(guide->GetEdgeCount(), 2);
  EXPECT_EQ(guide->Edges()[0].target, graph.FindScroll(3, true));
  EXPECT_EQ(guide->Edges()[1].target, graph.FindMap("hill")->FindLink(2, true));
}

TEST_F(NaviGraphLoad, CollectLinksIntoListsMapLinksThenScrolls) {
  NaviWorldSpec w = TwoMaps();
  w.scrolls = {{"Hill Scroll", 3, 0, "hill", 6, 6, {}}};
  w.maps.push_back({"island", "Island", 1, 10, 10});
  LoadWorld(w);
  std::vector<CNavi_Link*> links;
  EXPECT_TRUE(graph.CollectLinksInto(graph.FindMap("hill"), links));
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[2], graph.FindScroll(3, true));
  EXPECT_FALSE(graph.CollectLinksInto(graph.FindMap("island"), links));
  EXPECT_TRUE(links.empty());
}

// Hostile tables: each failing or odd table costs its own rows only, and
// every loop stays bounded.
TEST_F(NaviGraphLoad, BadTablesEndTheirOwnTableOnlyAndNeverHang) {
  Load(tools::NaviWorldLua(TwoMaps()) + R"(
    -- a map row of wrong types: no name (a table), then a failing call
    local mapCalls = 0
    function queryNavi_MapInfo(i)
      if i == 1 then return "meadow", "M", 1, 48, 48 end
      if i == 2 then return "hill", "H", 2, 24, 24 end
      error("broken map table")
    end
    function queryNavi_NpcInfo(i)
      if i == 1 then return "meadow", 1, 101, 0, {}, 5, "x", "y" end
      return nil
    end
    -- a distance entry announcing a huge count and passes without end marker
    function queryNavi_Distance_Map(e)
      if e == 1 then return "meadow", 2147483647 end
      return nil, 0
    end
    function queryNavi_Distance_Link(e, n) if n == 1 then return 1 end return 0 end
    function queryNavi_Distance_Pass(e, n, p)
      if p == 1 then return "E", 2, -5 end
      if p == 2 then return "E", 2, 1e12 end
      return "E", 2, 3
    end
    function queryNavi_Scroll(i) error("no scrolls") end
  )");
  EXPECT_EQ(graph.GetMapCount(), 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("Map"), std::string::npos);
  EXPECT_NE(boxes[0].find(" 3"), std::string::npos);
  EXPECT_NE(boxes[1].find("Scroll"), std::string::npos);
  // The NPC row still counts with texts it could not read as empty.
  EXPECT_EQ(graph.FindMap("meadow")->GetNpcCount(), 1);
  // A distance too large to be summed is refused, a negative one is taken as
  // the table gives it; the rest stop at the pass bound.
  const CNavi_Link* east = graph.FindMap("meadow")->FindLink(1, true);
  ASSERT_EQ(east->GetArrivalEdgeCount(), NaviGraph::kMaxPasses - 1);
  EXPECT_EQ(east->ArrivalEdges().front().distance, -5);
  for (size_t i = 1; i < east->ArrivalEdges().size(); ++i) EXPECT_EQ(east->ArrivalEdges()[i].distance, 3);
  // The links table (read after the failed maps) is still there.
  EXPECT_EQ(graph.FindMap("hill")->GetLinkCount(), 1);
}

// The keyword texts of the search, as the message table might give them.
std::string Keywords(int id) {
  switch (id) {
    case 2322:
      return "$$";
    case 2323:
      return "$$LV";
    case 2324:
      return "~";
    case 2325:
      return "$$ALL";
    default:
      return "";
  }
}

class NaviTextSearch : public NaviGraphLoad {
 protected:
  void SetUp() override {
    NaviGraphLoad::SetUp();
    NaviWorldSpec w = TwoMaps();
    w.maps.push_back({"meadow_in01", "Meadow Inn", 5002, 20, 20});
    w.npcs = {{"meadow", 1, 101, 0, "Guide", "", 20, 20}, {"meadow_in01", 2, 101, 0, "Inn Keeper", "", 2, 2}};
    w.monsters = {{"meadow", 1, 300, 0, "Green Slime", "SLIME", 5, 1},
                  {"hill", 2, 300, 0, "Hill Hare", "HARE", 30, 1},
                  {"meadow_in01", 3, 300, 0, "Cellar Slime", "SLIME", 150, 1}};
    LoadWorld(w);
  }
  std::vector<std::string> Labels(const std::string& text, int category) {
    std::vector<NaviRoutePoint> out;
    graph.SearchText(text, category, out, Keywords);
    std::vector<std::string> labels;
    for (const NaviRoutePoint& p : out) labels.push_back(p.label);
    return labels;
  }
};

TEST_F(NaviTextSearch, KeywordsChooseTheKindOfSearch) {
  struct Case {
    std::string text;
    int category;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"$$DB SLIME", 3, {"Green Slime", "Cellar Slime"}},
      {"$$DB", 3, {}},
      {"$$DB SLIME HARE", 3, {}},
      {"$$LV1~10", 3, {"Green Slime"}},
      {"$$LV20~", 3, {"Hill Hare", "Cellar Slime"}},  // nothing after the separator: up to 199
      {"$$LV0~10", 3, {}},                            // bound 0: a plain word search that finds nothing
      {"$$LV10~5", 3, {}},
      {"slime  green", 3, {"Green Slime"}},
      {"INN", 2, {"Inn Keeper"}},  // the interior map itself is never found
  };
  for (const Case& c : cases) EXPECT_EQ(Labels(c.text, c.category), c.labels) << c.text;
}

TEST_F(NaviTextSearch, ListAllKeywordListsEveryMapButInteriors) {
  EXPECT_EQ(Labels("$$ALL", 1), (std::vector<std::string>{"meadow", "hill"}));
}

TEST_F(NaviTextSearch, DbWordIsPlainWhenTheKeywordPrefixDoesNotLeadIt) {
  auto other = [](int id) { return id == 2322 ? std::string("##") : Keywords(id); };
  std::vector<NaviRoutePoint> out;
  EXPECT_TRUE(graph.SearchText("$$DB SLIME", 3, out, other));
  EXPECT_TRUE(out.empty());  // no name holds "$$DB"
  EXPECT_FALSE(graph.SearchText("   ", 0, out, other));
  EXPECT_FALSE(graph.SearchText("", 0, out, other));
}

}  // namespace
