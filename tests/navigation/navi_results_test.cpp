// The result list: sorting, grouping, selection, route-file lines and the
// small parsers of the chat command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navi_test_world.h"

namespace {

using navitest::World;

std::vector<std::string> Labels(const NaviManager& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.GetRouteCount(); ++i) out.push_back(m.GetRouteEntry(i).label);
  return out;
}

TEST(NaviResults, SearchSortsLabelsDescendingAndKeepsThemWithoutWords) {
  World w;
  for (const char* name : {"xb", "xa", "xc"}) w.AddMap(name);
  ASSERT_TRUE(w.manager.RequestNavigation("x", 1, true));
  EXPECT_EQ(Labels(w.manager), (std::vector<std::string>{"xc", "xb", "xa"}));
  // A text without words searches nothing and leaves the list.
  w.manager.RequestNavigation("  ", 1, true);
  EXPECT_EQ(w.manager.GetRouteCount(), 3);
}

class NaviGroups : public ::testing::Test {
 protected:
  NaviGroups() {
    NaviMapNode* north = w.AddMap("north");
    NaviMapNode* south = w.AddMap("south");
    w.AddNpc(north, "Keeper", 5, 5);
    w.AddNpc(south, "Keeper", 6, 6);
    w.AddMonster(north, "Wolf", 10, 1);
    w.AddMonster(south, "Bat", 10, 1);
  }
  std::vector<std::vector<std::string>> GroupLabels() {
    std::vector<std::vector<std::string>> out;
    for (const std::vector<int>& g : w.manager.Groups()) {
      out.emplace_back();
      for (int i : g) out.back().push_back(w.manager.GetRouteEntry(i).label);
    }
    return out;
  }
  World w;
};

TEST_F(NaviGroups, MapsCollectTheirMonstersAndNamesGroupAcrossMaps) {
  // "th" matches both maps by name, nothing else by name.
  ASSERT_TRUE(w.manager.RequestNavigation("th", 0, true));
  EXPECT_EQ(GroupLabels(), (std::vector<std::vector<std::string>>{{"south", "Bat"}, {"north", "Wolf"}}));
  ASSERT_TRUE(w.manager.RequestNavigation("th", 1, true));
  EXPECT_EQ(GroupLabels(), (std::vector<std::vector<std::string>>{{"south"}, {"north"}}));
  ASSERT_TRUE(w.manager.RequestNavigation("keeper", 2, true));
  EXPECT_EQ(GroupLabels(), (std::vector<std::vector<std::string>>{{"Keeper", "Keeper"}}));
  // The window's category change regroups the same results: NPCs are not
  // shown among monsters.
  w.manager.SetSearchCategory(3);
  w.manager.GroupResults();
  EXPECT_TRUE(GroupLabels().empty());
}

TEST_F(NaviGroups, SelectionGoesThroughTheSelectedGroup) {
  ASSERT_TRUE(w.manager.RequestNavigation("keeper", 2, true));
  EXPECT_FALSE(w.manager.SelectRoute());  // nothing selected: the origin is cleared
  EXPECT_EQ(w.manager.GetOrigin().kind, kNaviPointNone);
  w.manager.SelectGroup(0, 1);
  EXPECT_TRUE(w.manager.SelectRoute());
  EXPECT_EQ(w.manager.GetOrigin().kind, kNaviPointNpc);
  EXPECT_EQ(w.manager.GetOrigin().x, 6);  // equal labels keep the load order: north, then south
  w.manager.SelectGroup(0, 2);
  EXPECT_EQ(w.manager.GetGroupEntry(2), -1);
  int order = -5;
  EXPECT_EQ(w.manager.GetRouteEntryMapName(0, &order), "north");
  EXPECT_EQ(order, 10000);
  order = -5;
  EXPECT_EQ(w.manager.GetRouteEntryMapName(9, &order), "");
  EXPECT_EQ(order, -5);
}

TEST(NaviRouteFile, LinesBecomePositionsOrAreRefused) {
  World w;
  w.AddMap("plaza");
  w.aliases["old_plaza"] = "plaza";
  struct Case {
    std::vector<std::string> tokens;
    bool accepted;
  };
  const Case cases[] = {
      {{"plaza", "150/90", "Central", "square"}, true},
      {{"plaza", "0/0"}, true},
      {{"plaza", "150/501"}, false},
      {{"plaza", "150"}, false},
      {{"plaza"}, false},
      {{"old_plaza", "1/1"}, false},
      {{"nowhere", "1/1"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(w.manager.AddRouteFileLine(c.tokens), c.accepted) << c.tokens[0];
  ASSERT_EQ(w.manager.GetRouteCount(), 2);
  const NaviRoutePoint first = w.manager.GetRouteEntry(0);
  EXPECT_EQ(first.kind, kNaviPointPosition);
  EXPECT_EQ(first.x, 150);
  EXPECT_EQ(first.y, 90);
  EXPECT_EQ(first.label, " Central square");
  EXPECT_EQ(w.manager.GetRouteEntry(1).label, "");
  EXPECT_EQ(w.manager.FinishRouteList(), 2);
  EXPECT_EQ(w.manager.Groups(), (std::vector<std::vector<int>>{{0}, {1}}));
  EXPECT_EQ(w.manager.GetRouteEntry(5).kind, kNaviPointNone);
}

TEST(NaviParsers, CellPairsReadOneWayTypedOrFromARouteFile) {
  // Letters read as 0, as do the letters after the digits; a half that is
  // missing or out of 0 to 500 refuses the pair.
  struct Case {
    const char* text;
    std::pair<int, int> cell;
  };
  const Case cases[] = {{"/5", {-1, -1}},
                        {"5/", {-1, -1}},
                        {"0/0", {0, 0}},
                        {"500/500", {500, 500}},
                        {"501/3", {-1, -1}},
                        {"-1/3", {-1, -1}},
                        {"", {-1, -1}},
                        {"12", {-1, -1}},
                        {"a/b", {0, 0}},
                        {"12/x", {12, 0}},
                        {" 7/+8", {7, 8}},
                        {"9a/4/2", {9, 4}},
                        {"99999999999/1", {-1, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NaviManager::ParseCellPair(c.text), c.cell);
    // A route-file line with the same position reads it the same way.
    World w;
    w.AddMap("plaza");
    const bool accepted = c.cell.first >= 0;
    ASSERT_EQ(w.manager.AddRouteFileLine({"plaza", c.text}), accepted);
    if (accepted) {
      EXPECT_EQ(w.manager.GetRouteEntry(0).x, c.cell.first);
      EXPECT_EQ(w.manager.GetRouteEntry(0).y, c.cell.second);
    }
  }
}

TEST(NaviParsers, FlagTriples) {
  bool a = false, b = true, c = false;
  EXPECT_TRUE(NaviManager::ParseFlagTriple("1/0/1", &a, &b, &c));
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
  for (const char* bad : {"1/2/0", "1/0", "1//0", "/0/1", "1/0/", "x/0/1"}) {
    a = b = c = true;
    EXPECT_FALSE(NaviManager::ParseFlagTriple(bad, &a, &b, &c)) << bad;
    EXPECT_TRUE(a && b && c) << bad;
  }
}

}  // namespace
