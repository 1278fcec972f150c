#include "navigation/world_map_layout.h"

#include <algorithm>

namespace {

constexpr int kRowHeight = 16;
constexpr int kMaxRowsShown = 10;
constexpr int kPreviewSize = 130;

}  // namespace

bool HitTestDungeon(const WorldViewWorld* world, int x, int y, int* index, std::vector<std::string>* floorNames) {
  floorNames->clear();
  if (!world) return false;
  int found = 0;
  const WorldViewField* dungeon = world->FindDungeonAt(&found, x, y);
  if (!dungeon) return false;
  *index = found;
  for (const auto& floor : dungeon->maps) floorNames->push_back(floor->mobText);
  return !floorNames->empty();
}

WorldMapBox FloorListBox(int clickX, int clickY, int widest, int count, int windowWidth, int windowHeight) {
  WorldMapBox box;
  box.width = widest;
  box.height = std::min(count, kMaxRowsShown) * kRowHeight;
  box.x = windowWidth - clickX - widest - 2 < 0 ? windowWidth - widest : clickX + 2;
  box.y = clickY + 1 + box.height > windowHeight ? windowHeight - box.height : clickY + 1;
  return box;
}

WorldMapBox PreviewBox(const WorldViewArea& map, int screenWidth, int screenHeight) {
  WorldMapBox box{map.right + 10, map.top + 10, kPreviewSize, kPreviewSize};
  if (box.x + kPreviewSize > screenWidth) box.x = map.left - 140;
  if (box.y + kPreviewSize > screenHeight) box.y = screenHeight - kPreviewSize;
  return box;
}

const WorldViewMark* FindPartyMarkAt(const std::list<WorldViewMark>& marks, int currentWorld, int x, int y) {
  for (const WorldViewMark& mark : marks) {
    if (mark.world == currentWorld && mark.mapArea.Contains(x, y)) return &mark;
  }
  return nullptr;
}
