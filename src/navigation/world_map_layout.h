#pragma once
// Where the world map window puts what it shows around the mouse: the
// dungeon under a click with its floor names, the pop-up floor list, the map
// preview box and the party mark under the mouse. Screen and window
// coordinates are the same (the window lies at 0, 0). Main thread only.

#include <list>
#include <string>
#include <vector>

#include "navigation/world_view_data.h"

struct WorldMapBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WorldMapBox&) const = default;
};

// The first dungeon whose first floor's rectangle (its own without floors)
// strictly holds the point: its index and its floors' main texts. True when
// there is at least one name.
bool HitTestDungeon(const WorldViewWorld* world, int x, int y, int* index, std::vector<std::string>* floorNames);

// The pop-up floor list for a click: rows of 16 pixels, at most 10 shown,
// right of and below the click, moved inside the window at its edges.
WorldMapBox FloorListBox(int clickX, int clickY, int widest, int count, int windowWidth, int windowHeight);

// The 130 x 130 preview beside a hovered map: right of and below it, or left
// of it and against the screen's bottom when it would leave the screen.
WorldMapBox PreviewBox(const WorldViewArea& map, int screenWidth, int screenHeight);

// The first party mark of the current world whose map rectangle holds the
// point (left and top edges inside, right and bottom outside); null when none.
const WorldViewMark* FindPartyMarkAt(const std::list<WorldViewMark>& marks, int currentWorld, int x, int y);
