#include "navigation/navi_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(NaviObject, SetIdSucceedsOnlyOnce) {
  CNavi_Object object(101, 0, "Guide", "", 1, 2, nullptr);
  EXPECT_EQ(object.GetId(), -1);
  EXPECT_TRUE(object.SetId(7));
  EXPECT_FALSE(object.SetId(8));
  EXPECT_EQ(object.GetId(), 7);
}

TEST(NaviObject, SetTypeKeepsEachClassToItsOwnTypes) {
  struct Case {
    int given, link, object;
  };
  const Case cases[] = {{207, 200, 101}, {199, 200, 101}, {203, 203, 101}, {206, 206, 101}, {400, 200, 101}};
  for (const Case& c : cases) {
    CNavi_Link link;
    CNavi_Object object;
    link.SetType(c.given);
    object.SetType(c.given);
    EXPECT_EQ(link.GetType(), c.link) << c.given;
    EXPECT_EQ(object.GetType(), c.object) << c.given;
  }
}

TEST(NaviObject, PackedValuesOfTypes300And301AnswerTheirLowHalf) {
  const int packed = (18 << 16) | 52;
  for (const int type : {300, 301}) {
    CNavi_Object monster(type, packed, "Slime", "", 0, 0, nullptr);
    EXPECT_EQ(monster.GetValue(), 52);
    EXPECT_EQ(monster.GetValueHigh(), 18);
  }
  CNavi_Object plain(302, packed, "Slime", "", 0, 0, nullptr);
  EXPECT_EQ(plain.GetValue(), packed);
  CNavi_Link link(300, packed, "Gate", "", 0, 0, nullptr, nullptr, 0, 0);
  EXPECT_EQ(link.GetValue(), packed);
  EXPECT_EQ(link.GetValueHigh(), 18);
}

TEST(NaviObject, EdgesAreFoundByTargetPositionAndByDestination) {
  NaviMapNode a(0, "a", "A", 10, 10, 1), b(1, "b", "B", 10, 10, 2);
  CNavi_Link first(200, 0, "one", "", 3, 4, &a, &b, 7, 8);
  CNavi_Link second(200, 0, "two", "", 5, 6, &a, &b, 9, 9);
  CNavi_Object npc(101, 0, "npc", "", 1, 1, &a);
  npc.AddEdge({&first, 10});
  npc.AddEdge({&second, 20});
  EXPECT_EQ(npc.FindEdgeAt(5, 6), &second);
  EXPECT_EQ(npc.FindEdgeByDest(7, 8), &first);
  EXPECT_EQ(npc.FindEdgeAt(7, 8), nullptr);
  npc.EraseEdge(npc.EdgesBegin());
  ASSERT_EQ(npc.GetEdgeCount(), 1);
  EXPECT_EQ(npc.EdgesBegin()->target, &second);
}

TEST(NaviLink, EqualityComparesCellsAndMapNamesOnly) {
  NaviMapNode a(0, "a", "A", 10, 10, 1), b(1, "b", "B", 10, 10, 2), a2(2, "a", "A2", 10, 10, 3);
  const CNavi_Link link(200, 0, "one", "x", 3, 4, &a, &b, 7, 8);
  EXPECT_TRUE(link == CNavi_Link(201, 9, "other", "y", 3, 4, &a2, &b, 7, 8));
  EXPECT_FALSE(link == CNavi_Link(200, 0, "one", "x", 3, 5, &a, &b, 7, 8));
  EXPECT_FALSE(link == CNavi_Link(200, 0, "one", "x", 3, 4, &a, &a, 7, 8));
  EXPECT_FALSE(CNavi_Link(200, 0, "s", "", 3, 4, nullptr, &b, 7, 8) ==
               CNavi_Link(200, 0, "s", "", 3, 4, nullptr, &b, 7, 8));
}

TEST(NaviMapNode, FindsByIdIndexPositionNameAndValue) {
  NaviMapNode a(0, "a", "A", 10, 10, 1), b(1, "b", "B", 10, 10, 2);
  for (int i = 0; i < 3; ++i) {
    auto* link = new CNavi_Link(200, 0, "l", "", i, i, &a, &b, 0, 0);
    link->SetId(10 + i);
    a.AddLink(link);
  }
  EXPECT_FALSE(a.AddLink(nullptr));
  EXPECT_EQ(a.FindLink(5, false), nullptr);
  EXPECT_EQ(a.FindLink(2, false)->GetId(), 12);
  EXPECT_EQ(a.FindLink(11, true), a.FindLink(1, false));
  EXPECT_EQ(a.FindLinkAt(2, 2)->GetId(), 12);
  a.AddNpc(new CNavi_Object(101, 0, "Guard", "", 5, 5, &a));
  a.AddMonster(new CNavi_Object(300, (3 << 16) | 9, "Slime", "SLIME", 6, 6, &a));
  EXPECT_NE(a.FindNpcAt(5, 5), nullptr);
  EXPECT_EQ(a.FindNpcByName("guard"), nullptr);
  EXPECT_NE(a.FindNpcByName("Guard"), nullptr);
  EXPECT_EQ(a.FindNpcByName(nullptr), nullptr);
  EXPECT_NE(a.FindMonsterByValue(9), nullptr);
  EXPECT_EQ(a.FindMonsterByValue((3 << 16) | 9), nullptr);
}

// A meadow with a guard and a slime, and an interior whose objects are still
// found although the map itself is not.
class NaviNodeSearch : public ::testing::Test {
 protected:
  NaviNodeSearch() {
    meadow.AddNpc(new CNavi_Object(101, 0, "Meadow Guard", "", 5, 5, &meadow));
    meadow.AddMonster(new CNavi_Object(300, 0, "Green Slime", "SLIME", 30, 7, &meadow));
    inn.AddNpc(new CNavi_Object(101, 0, "Inn Keeper", "", 2, 2, &inn));
    inn.AddMonster(new CNavi_Object(300, 0, "Cellar Rat", "RAT", 12, 0, &inn));
  }
  std::vector<NaviRoutePoint> Search(const NaviMapNode& node, int category, std::vector<std::string> words) {
    std::vector<NaviRoutePoint> out;
    node.SearchWords(category, words, out);
    return out;
  }
  NaviMapNode meadow{0, "meadow", "Green Meadow", 40, 40, 5001};
  NaviMapNode inn{1, "meadow_in01", "Meadow Inn", 20, 20, 5002};
};

TEST_F(NaviNodeSearch, CategoriesDecideWhatFollowsTheMapMatch) {
  struct Case {
    int category;
    std::vector<int> kinds;
  };
  // "meadow" matches the map (with its slime as a listed monster) and the
  // guard's name; the slime's own name does not hold it.
  const Case cases[] = {{0, {1, 3, 2}}, {1, {1, 3}}, {2, {1, 3, 2}}, {3, {1, 3}}};
  for (const Case& c : cases) {
    const auto found = Search(meadow, c.category, {"meadow"});
    std::vector<int> kinds;
    for (const NaviRoutePoint& p : found) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, c.kinds) << c.category;
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[1].x, kNaviListedByMap);
    EXPECT_EQ(found[1].y, kNaviListedByMap);
  }
}

TEST_F(NaviNodeSearch, MatchingIgnoresCaseAndNeedsEveryWord) {
  EXPECT_EQ(Search(meadow, 3, {"GREEN", "slime"}).size(), 1u);  // the slime; the map lacks "slime"
  EXPECT_EQ(Search(meadow, 3, {"green", "rat"}).size(), 0u);
  EXPECT_EQ(Search(meadow, 2, {"GUARD"}).size(), 1u);
  EXPECT_EQ(Search(meadow, 0, {}).size(), 4u);  // no words match everything
}

TEST_F(NaviNodeSearch, InteriorMapsAreNeverListedButTheirObjectsAre) {
  const auto words = Search(inn, 0, {"inn"});
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].kind, kNaviPointNpc);
  std::vector<NaviRoutePoint> all;
  inn.ListAll(0, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].kind, kNaviPointNpc);
  EXPECT_EQ(all[1].kind, kNaviPointMonster);
  all.clear();
  inn.ListAll(1, all);
  EXPECT_TRUE(all.empty());
}

TEST_F(NaviNodeSearch, RangeAndDbNameListings) {
  std::vector<NaviRoutePoint> out;
  meadow.ListMonstersInRange(30, 30, out);
  inn.ListMonstersInRange(13, 40, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].x, 30);
  out.clear();
  inn.ListMonstersByDbName("RAT", out);
  inn.ListMonstersByDbName("rat", out);
  EXPECT_EQ(out.size(), 1u);
}

TEST(NaviWords, DoubleByteCharactersAreNeverMatchedByHalves) {
  // "\xB0\xA1" is one character; its trail byte 0xA1 must not match a word
  // made of a lead byte and an ASCII letter across a boundary.
  const std::string text = "\xB0\xA1\xB3\xAA";
  EXPECT_TRUE(NaviTextHasAllWords(text, {"\xB3\xAA"}));
  EXPECT_FALSE(NaviTextHasAllWords(text, {"\xA1\xB3"}));
  // Letters after a double-byte character are still folded.
  EXPECT_TRUE(NaviTextHasAllWords("\xB0\xA1Slime", {"SLIME"}));
}

// The service code page's own letters of other alphabets have cases too:
// full-width Latin, Greek, Cyrillic and the Roman numerals.
TEST(NaviWords, DoubleByteLettersMatchWithoutCase) {
  struct Case {
    const char* text;
    const char* word;
    bool found;
  };
  const Case cases[] = {
      {"\xA3\xC1\xA3\xC2", "\xA3\xE1\xA3\xE2", true},  // full-width AB / ab
      {"\xA3\xE1", "\xA3\xC1", true},
      {"\xA5\xC1\xA5\xD8", "\xA5\xE1\xA5\xF8", true},  // Greek Alpha Omega / alpha omega
      {"\xAC\xA1\xAC\xC1", "\xAC\xD1\xAC\xF1", true},  // Cyrillic A Ya / a ya
      {"\xA5\xB0", "\xA5\xA1", true},                  // Roman numeral one, capital / small
      {"\xA3\xC1", "a", false},                        // a full-width letter is not an ASCII one
      {"\xB0\xA1", "\xB0\xC1", false},                 // Hangul has no case
  };
  for (const Case& c : cases) EXPECT_EQ(NaviTextHasAllWords(c.text, {c.word}), c.found) << c.text << " / " << c.word;
}

TEST(NaviWords, LongTextsAreSearchedOverTheirFirstCharactersOnly) {
  const std::string text = std::string(120, 'a') + "needle";
  EXPECT_FALSE(NaviTextHasAllWords(text, {"needle"}));
  EXPECT_TRUE(NaviTextHasAllWords(text, {"aaa"}));
}

TEST(NaviRoutePoint, LabelsCompareAsUnsignedBytes) {
  EXPECT_TRUE(NaviRoutePoint(1, nullptr, 0, 0, "\xB0") > NaviRoutePoint(1, nullptr, 0, 0, "z"));
  EXPECT_TRUE(NaviRoutePoint(1, nullptr, 0, 0, "ab") > NaviRoutePoint(1, nullptr, 0, 0, "a"));
  EXPECT_FALSE(NaviRoutePoint(1, nullptr, 0, 0, "a") > NaviRoutePoint(1, nullptr, 0, 0, "a"));
}

}  // namespace
