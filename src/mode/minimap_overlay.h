#pragma once
// The minimap overlay the game mode's draw step puts in the upper right
// corner: the map's minimap bitmap around the player, the player's arrow,
// the server's red dots, the party and guild member marks, the NPC quest
// marks and the blinking indexed marks. A frame is first built as a list of
// screen quads (which the tests read), then handed to the renderer. Marks on
// cells outside the map are not drawn. Main thread only.

#include <cstdint>
#include <vector>

#include "mode/minimap_geometry.h"

class CGameModeState;

// One shape of the overlay in screen pixels: a rectangle, textured when a
// texture name is set, turned by the angle (degrees) about its centre; or a
// triangle (apex at the top centre of the rectangle's width, see below).
// The name is not owned: it is the mode's minimap name or a path the overlay
// keeps for good, so a frame's shapes are plain values.
struct OverlayQuad {
  float left = 0, top = 0, right = 0, bottom = 0;
  uint32_t argb = 0xFFFFFFFF;
  const char* texture = "";  // never null; empty: no texture
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  int angle = 0;
  bool triangle = false;  // points (x, y - 2s), (x - sqrt3 s, y + s), (x + sqrt3 s, y + s)
  float rhw = 0.0999f;
};

// One mark's arguments: the shown part of the minimap, the cell, the half
// size in pixels, the icon, the kind (0 icon, 1 triangle, 2 square, 3 cross,
// 4 the player's arrow, 5 the boss icon), the colour and whether a mark
// past the edge is pushed back inside with an edge arrow. The icon's text
// must outlive the shapes made of it.
struct MinimapMarkArgs {
  MinimapView view;
  int x = 0, y = 0;
  int half = 0;
  const char* icon = "";
  int kind = 0;
  uint32_t colour = 0xFFFFFFFF;
  bool clamp = false;
  int angle = 0;
};

// What placing a mark works out once for a whole frame of marks: the
// minimap's square on the screen, the screen point of cell 0 and the pixels
// a cell steps right and down (nothing is placed when not valid).
struct MinimapPlacement {
  bool valid = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  float originX = 0, originY = 0, stepX = 0, stepY = 0;
};
// The placement of a frame showing a part of a map of width x height cells.
MinimapPlacement GetMinimapPlacement(const MinimapView& view, int width, int height, int screenWidth);
// Where a mark of half size `half` stands (see minimap_geometry.h).
MinimapMarkPlace PlaceMinimapMark(const MinimapPlacement& at, int cellX, int cellY, int half, bool clamp);

// Blink marks that are not permanent go this long after they came; the
// others show in the first half of every second.
inline constexpr uint32_t kBlinkMarkLifeMs = 15000;

// Draws one mark on a map of width x height cells: adds its shapes to out.
void DrawMinimapMark(const MinimapMarkArgs& mark, int width, int height, int screenWidth,
                     std::vector<OverlayQuad>& out);
// The whole overlay of this frame (nothing when the map has no minimap or
// no grid); uses up a draw of every red dot and lets expired blink marks go.
void BuildMinimapOverlay(CGameModeState& mode, int screenWidth, uint32_t now, std::vector<OverlayQuad>& out);
// Queues the shapes for the renderer's interface pass.
void SubmitOverlayQuads(const std::vector<OverlayQuad>& quads);
// True while the enlarged minimap's frame (window 14) is open and shown:
// the overlay is drawn only then.
bool IsEnlargedMinimapShown();
// Builds and queues the overlay (nothing without a renderer, or while the
// enlarged minimap is not shown).
void DrawMinimap(CGameModeState& mode);
