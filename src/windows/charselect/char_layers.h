#pragma once
// A character of the select and make windows drawn from its sprite layers:
// body, head and three accessories, each an action file and a sprite file
// from the resource manager, with the body and hair palettes. The head is
// moved so that its attach point meets the body's; the accessories meet the
// head's. The names come from the session's name builders of the player
// characters (empty names, and so nothing drawn, while no builder is
// installed). Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class UIWindow;
struct CharacterInfo;

struct CharLook {
  int job = 0;
  int sex = 0;
  int head = 0;  // hair style; clamped by the name lookups
  int costume = 0;
  int bodyColour = 0;          // the body palette is used above 0
  int hairColour = 0;          // the hair palette is used above 0
  std::array<int, 3> views{};  // accessory view ids at record offsets 82, 80 and 76
  int robe = 0;
};

class CActRes;
class CSprRes;

// A layer's files by name, or its resources themselves (the mohawk headgear
// comes as resources).
struct CharLayerFiles {
  std::string act, spr;
  CActRes* actRes = nullptr;
  CSprRes* sprRes = nullptr;
  bool Set() const { return (actRes && sprRes) || (!act.empty() && !spr.empty()); }
};

struct CharLayers {
  CharLayerFiles robe;  // the garment, drawn first; none for robe 0
  CharLayerFiles body, head;
  std::array<CharLayerFiles, 3> accessories;  // offsets 82, 80, 76
  std::string bodyPalette, hairPalette, imf;
};

// The look of a slot record: job, sex (the record's), hair style, costume,
// colours (clothes colour at least 1 for jobs 4001..4007), accessories, robe.
CharLook LookOfRecord(const CharacterInfo& record);
// Builds every file name of the look; the clamped hair style is written back
// into look.head. With the mohawk headgear at offset 76 the head takes its
// names and that accessory draws nothing.
CharLayers BuildCharLayers(CharLook& look);

// Draws the layers with their feet at (x, y) of the window's surface in the
// action and frame: the garment, body, head, then the accessories by ascending
// "GetLayerPriority" (a failed call counts -1; equal priorities keep the
// order 82, 80, 76). The accessory at offset 80 with view 181 or 197 is
// raised 7 more pixels; second-race jobs add "OffsetItemPos_GetOffsetForDoram".
// With loopStart (a tick), a headgear with a whole multiple of the head's
// frames loops them from that time; without it every layer shows the frame.
// A scale other than 1 draws the whole figure that much smaller or larger
// about its feet (a small-bodied job's body scale).
void DrawCharLayers(UIWindow& window, const CharLayers& layers, const CharLook& look, int x, int y, int action,
                    int frame, std::optional<uint32_t> loopStart = std::nullopt, float scale = 1.0f);

// The body's first clip and the head's second clip of (action, frame), each
// frame's top-left corner at (x, y) plus the clip's offset, the head moved
// by the body's attach point less its own when their kinds agree (and both
// by the second race's offset): the small figure of the skill window.
void DrawBodyAndHead(UIWindow& window, const CharLayers& layers, const CharLook& look, int x, int y, int action,
                     int frame);

// The number of frames of the body's action (1 when the body has no file or
// the action no frames): what an animated preview wraps at.
int CharBodyFrameCount(const CharLayers& layers, int action);
