// Where the world map puts its floor list, preview and hovered party mark.

#include "navigation/world_map_layout.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(WorldMapLayout, DungeonClicksGiveTheFloorNames) {
  WorldViewWorld world;
  for (int floor = 1; floor <= 12; ++floor) {
    const std::string name = "deep" + std::to_string(floor) + ".rsw";
    auto map = std::make_unique<WorldViewMap>();
    map->mapName = name;
    map->mobText = "Floor " + std::to_string(floor);
    map->area = {100 + floor * 30, 100, 120 + floor * 30, 120, 0};
    world.AddMap(7, name, std::move(map));
  }
  auto empty = std::make_unique<WorldViewField>();
  empty->id = 8;
  empty->area = {0, 0, 50, 50, 0};
  world.fields.push_back(std::move(empty));

  int index = -1;
  std::vector<std::string> names{"stale"};
  ASSERT_TRUE(HitTestDungeon(&world, 140, 110, &index, &names));  // on the first floor, the entrance
  EXPECT_EQ(index, 0);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "Floor 1");
  // Another floor is not the entrance; a dungeon without floors lists nothing.
  EXPECT_FALSE(HitTestDungeon(&world, 170, 110, &index, &names));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(HitTestDungeon(&world, 10, 10, &index, &names));
  EXPECT_FALSE(HitTestDungeon(nullptr, 10, 10, &index, &names));
}

TEST(WorldMapLayout, FloorListStaysInsideTheWindow) {
  struct Case {
    int x, y, widest, count;
    WorldMapBox box;
  };
  const Case cases[] = {
      {100, 100, 80, 3, {102, 101, 80, 48}},
      {100, 100, 80, 12, {102, 101, 80, 160}},  // more than 10 floors: 10 rows shown
      {750, 100, 80, 12, {720, 101, 80, 160}},  // near the right edge
      {100, 500, 80, 12, {102, 440, 80, 160}},  // near the bottom
      {718, 439, 80, 12, {720, 440, 80, 160}},  // just fits both ways
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloorListBox(c.x, c.y, c.widest, c.count, 800, 600), c.box) << c.x << "," << c.y << " " << c.count;
}

TEST(WorldMapLayout, PreviewBoxBesideTheMap) {
  EXPECT_EQ(PreviewBox({100, 100, 150, 140, 0}, 800, 600), (WorldMapBox{160, 110, 130, 130}));
  EXPECT_EQ(PreviewBox({700, 500, 750, 540, 0}, 800, 600), (WorldMapBox{560, 470, 130, 130}));
}

TEST(WorldMapLayout, PartyMarkUnderTheMouse) {
  std::list<WorldViewMark> marks(3);
  auto it = marks.begin();
  it->world = 1;
  it->mapArea = {0, 0, 10, 10, 0};
  (++it)->mapArea = {0, 0, 10, 10, 0};
  it->mapName = "first";
  (++it)->mapArea = {5, 5, 20, 20, 0};
  EXPECT_EQ(FindPartyMarkAt(marks, 0, 1, 1)->mapName, "first");
  EXPECT_EQ(FindPartyMarkAt(marks, 0, 0, 2), nullptr);  // the edges are outside
  EXPECT_EQ(FindPartyMarkAt(marks, 0, 2, 0), nullptr);
  EXPECT_EQ(FindPartyMarkAt(marks, 0, 10, 2), nullptr);
  EXPECT_EQ(FindPartyMarkAt(marks, 0, 5, 5)->mapName, "first");  // the next mark's edge is not inside it
  EXPECT_EQ(FindPartyMarkAt(marks, 0, 12, 12), &marks.back());
  EXPECT_EQ(FindPartyMarkAt(marks, 1, 12, 12), nullptr);
}

}  // namespace
