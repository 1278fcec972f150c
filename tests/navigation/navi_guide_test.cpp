// The guide preview, its labels, the guide texts and the route marks.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/ground.h"
#include "3dmath/math3d.h"
#include "navi_test_world.h"

namespace {

using navitest::World;

const std::string kUi = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

TEST(NaviGuide, ThePictureFollowsTheMapNumber) {
  World w;
  w.AddMap("plaza", 126, 126, 5001);
  w.AddMap("house", 20, 20, 1);
  const std::string plazaPicture = kUi + "map\\plaza.bmp";
  struct Case {
    const char* map;
    bool pictureExists;
    std::string picture;
    std::pair<int, int> marker;
  };
  const Case cases[] = {
      {"plaza", true, plazaPicture, {50, 116}},  // one pixel per cell, y counted from the bottom
      {"plaza", false, kUi + "navigation_interface\\NoImage.bmp", {-1, -1}},
      {"house", true, kUi + "navigation_interface\\Interior.bmp", {-1, -1}},
  };
  for (const Case& c : cases) {
    w.log.existingPictures = {plazaPicture, kUi + "navigation_interface\\Interior.bmp"};
    if (!c.pictureExists) w.log.existingPictures = {};
    ASSERT_TRUE(w.manager.SetOrigin(c.map, 50, 10));
    EXPECT_EQ(w.manager.GetPicturePath(), c.picture) << c.map;
    EXPECT_EQ(w.manager.GetMarker(), c.marker) << c.map;
    EXPECT_EQ(w.manager.GetPictureKind(), 1);
  }
}

TEST(NaviGuide, NpcsFallBackToTheMonsterSpriteAndScrollStepsShowTheScroll) {
  World w;
  NaviMapNode* plaza = w.AddMap("plaza", 60, 60, 5001);
  w.AddNpc(plaza, "Odd One", 5, 5, 77);
  w.PlaceAt("plaza", 5, 5);
  const std::string monster = "\xB8\xF3\xBD\xBA\xC5\xCD\\job77";
  w.log.existingFiles = {monster + ".spr", monster + ".act", "npc\\job77.spr"};
  ASSERT_TRUE(w.manager.RequestNavigation("odd", 2, true));
  ASSERT_TRUE(w.manager.SelectRouteEntry(0));
  EXPECT_EQ(w.manager.GetPictureKind(), 2);
  EXPECT_EQ(w.manager.GetSpriteName(), monster + ".spr");
}

TEST(NaviGuide, AScrollStepShowsTheScrollPicture) {
  World w;
  NaviMapNode* home = w.AddMap("home");
  NaviMapNode* island = w.AddMap("island");
  w.AddLink(home, 12, 10, w.AddMap("other"), 1, 1);
  w.AddScroll(island, 5, 5, "Island Scroll");
  w.PlaceAt("home", 10, 10);
  const std::string scroll = kUi + "collection\\\xBA\xD2\xC0\xC7\xC1\xD6\xB9\xAE\xBC\xAD.bmp";
  w.log.existingPictures = {scroll};
  ASSERT_TRUE(w.manager.StartNavigation("island", kNaviPointMap, 2, true, 0, 0, 0));
  EXPECT_EQ(w.manager.GetOrigin().kind, kNaviPointPathLink);
  EXPECT_EQ(w.manager.GetPicturePath(), scroll);
  EXPECT_EQ(w.manager.MakeStepText1(), "home");  // a scroll stands where the player is
  (void)island;
}

TEST(NaviGuide, MonsterLabelsCarryLevelElementRaceAndSize) {
  World w;
  NaviMapNode* plaza = w.AddMap("plaza");
  // Level 85; element code 21, size 2, race 3; a boss type.
  w.AddMonster(plaza, "Ghoul", 85, (21 << 16) | (2 << 8) | 3, 0, 301);
  ASSERT_TRUE(w.manager.RequestNavigation("ghoul", 3, true));
  ASSERT_TRUE(w.manager.SelectRouteEntry(0));
  std::vector<std::string> texts;
  for (const NaviLabel& l : w.manager.Labels()) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"[Ghoul]", "Lv. 85", "[2263:%s]", "[2278:%s]", "[2274:%s]", "[2230:%s]"}));
  EXPECT_EQ(w.manager.Labels().back().colour, 0x0000FFu);
}

TEST(NaviGuide, LongNamesWrapIntoLinesOfElevenCharacters) {
  World w;
  const int lines = w.manager.AddLabelLines(1, 141, 46, std::string(22, 'n'));
  EXPECT_EQ(lines, 3);
  ASSERT_EQ(w.manager.Labels().size(), 3u);
  EXPECT_EQ(w.manager.Labels()[0].text, "[" + std::string(10, 'n'));
  EXPECT_EQ(w.manager.Labels()[1].text, std::string(11, 'n'));
  EXPECT_EQ(w.manager.Labels()[2].text, "n]");
  EXPECT_EQ(w.manager.Labels()[2].y, 46 + 28);
  // Double-byte characters count as one each and are never cut.
  w.manager.ClearLabels();
  std::string hangul;
  for (int i = 0; i < 11; ++i) hangul += "\xB0\xA1";
  EXPECT_EQ(w.manager.AddLabelLines(1, 0, 0, hangul), 2);
  EXPECT_EQ(w.manager.Labels()[1].text, "\xB0\xA1]");
}

TEST(NaviGuide, DestinationTextCutsWithDots) {
  World w;
  w.AddMap("abcdefghijklmnopqrst");
  w.PlaceAt("abcdefghijklmnopqrst", 1, 1);
  char buffer[8];
  ASSERT_TRUE(w.manager.StartNavigation("abcdefghijklmnopqrst", kNaviPointPosition, 0, true, 40, 40, 0));
  ASSERT_TRUE(w.manager.DestinationText(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "abcd...");
  char wide[64];
  ASSERT_TRUE(w.manager.DestinationText(wide, sizeof wide));
  EXPECT_STREQ(wide, "abcdefghijklmnopqrst 40 40");
  EXPECT_FALSE(w.manager.DestinationText(nullptr, 8));
  EXPECT_EQ(w.manager.MakeDestText(), "[\xB8\xF1\xC0\xFB\xC1\xF6] -> abcdefghijklmnopqrst 40 40");
  EXPECT_EQ(w.manager.MakeMiniText2(), ">.abcdefghijklmnopqrst 40 40");
}

// A ground that counts the cells it is asked to mark.
class CountingGround : public C3dGround {
 public:
  bool DrawCellQuad(const C3dMatrix&, int cx, int cy, uint32_t, CTexture*, const float*) override {
    cells.emplace_back(cx, cy);
    return true;
  }
  std::vector<std::pair<int, int>> cells;
};

TEST(NaviGuide, RouteMarksFollowThePlayerAndRecomputeWhenAllAreFar) {
  World w;
  w.AddMap("plaza", 100, 100);
  w.PlaceAt("plaza", 10, 10);
  CountingGround ground;
  NaviHost host = w.manager.Host();
  host.worldGround = [&ground]() -> C3dGround* { return &ground; };
  w.manager.SetHost(host);
  ASSERT_TRUE(w.manager.StartNavigation("plaza", kNaviPointPosition, 0, true, 60, 10, 0));
  C3dMatrix view;
  w.manager.DrawRouteMarks(view);
  ASSERT_FALSE(ground.cells.empty());
  for (const auto& [x, y] : ground.cells) EXPECT_LE(std::abs(x - 10), 10);
  // The player walked off the path: every step is over 10 cells away, so
  // the path is found again from where the player is.
  w.PlaceAt("plaza", 10, 40);
  ground.cells.clear();
  w.manager.DrawRouteMarks(view);
  EXPECT_TRUE(ground.cells.empty());
  EXPECT_EQ(w.manager.CellPath().m_steps.front().y, 40);
  EXPECT_EQ(w.manager.CellPath().m_steps.back().x, 60);
}

}  // namespace
