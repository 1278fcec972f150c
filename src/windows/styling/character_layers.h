#pragma once
// A standing character drawn layer by layer onto a window's own surface, as
// the styling shop's previews and the dress room show it: seven layers (0 the
// garment behind, 1 body, 2 head, 3 to 5 three headgear, 6 the garment in
// front), each an action file and a sprite file from the resource manager
// (names from the session's name builders), the body and hair palettes, the
// head moved onto the body's attach point and the headgear onto the head's.
// The plan (which layers, in which order, with which files) is kept apart
// from the drawing so that it can be checked without sprite files. Main
// thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIWindow;

namespace styling {

inline constexpr int kLayerCount = 7;
enum CharLayer : int {
  kLayerGarmentBehind = 0,
  kLayerBody = 1,
  kLayerHead = 2,
  kLayerGear1 = 3,
  kLayerGear2 = 4,
  kLayerGear3 = 5,
  kLayerGarmentFront = 6,
};

// The files of the seven layers and how they are stacked.
struct CharacterPicture {
  std::array<std::string, kLayerCount> act, spr;
  std::string bodyPalette, headPalette;  // empty: the sprite's own colours
  std::array<int, kLayerCount> order{0, 1, 2, 3, 4, 5, 6};
  bool garmentOnTop = true;  // false: draw position 6 is skipped
};

// The draw order with the three headgear layers (3, 4, 5) stacked by
// "GetLayerPriority" (direction 0, the layer code, the view id; a failed call
// counts -1), lowest first; equal priorities keep the order 3, 4, 5.
std::array<int, kLayerCount> OrderHeadgear(const std::array<int, 3>& codes, const std::array<int, 3>& views);

// One layer to draw, in drawing order.
struct PlannedLayer {
  int layer = 0;
  std::string act, spr, palette;
};
// The layers drawn: positions in order, position 6 only with the garment on
// top, layers whose two names are both set.
std::vector<PlannedLayer> PlanLayers(const CharacterPicture& picture);

// Where and how the planned layers land on the surface.
struct LayerPlacement {
  int direction = 0;             // the standing action of that direction, frame 0
  uint32_t startTime = 0;        // origin of headgear animations (ms)
  int originX = 0, originY = 0;  // added to each clip's centre
  // Extra offset of a layer (Doram offsets, raised headgear); may be unset.
  std::function<void(int layer, int* dx, int* dy)> extraOffset;
  // The dress room skips images of one pixel or less either way.
  bool skipTinyImages = false;
};

// Draws the plan. headOffset is where the head went (its extra offset plus
// its shift onto the body), kept by the caller between draws (it keeps its
// value when the shift cannot be computed) and added to the headgear.
void DrawPlannedLayers(UIWindow& window, const std::vector<PlannedLayer>& plan, const LayerPlacement& placement,
                       int* headOffsetX, int* headOffsetY);

}  // namespace styling
