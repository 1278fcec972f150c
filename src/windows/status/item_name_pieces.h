#pragma once
// An owned item's display name in pieces (refine level, card words, base
// name, forged-item words, creator name), so that the item windows can draw
// each piece in its own colour: on one row, or fitted to a width over two
// rows that end in "..." when even they are too short. A creator whose name
// is not known yet shows the placeholder (message 581) and the window is
// redrawn when names arrive. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CItemData;
class UIWindow;

struct ItemNameParts {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  static constexpr size_t kMaxBytes = 255;  // the name buffer less its terminator
  std::string text;                         // the pieces back to back
  std::vector<size_t> cuts;                 // the end of each piece in text, in order
  size_t creatorStart = kNone;              // the start of the creator piece, or kNone
  uint32_t creatorColour = 0;               // GDI order
};

// The pieces of the item's name; wnd (may be null) waits for a creator name
// that is not known yet. Always true.
bool BuildItemNameParts(UIWindow* wnd, const CItemData& item, ItemNameParts* out, bool withSlots);
// The whole name (with slot count) as one text; an identified item with
// random options becomes message 2600 with the name and their count. At most
// 259 bytes, cut at a character boundary.
std::string ItemNameWithOptions(UIWindow* wnd, const CItemData& item);
// The item's name colour in GDI order: the card-count colour with the
// one-card green made darker; black without cards.
uint32_t ItemNameColour(const CItemData& item);
// The pieces on one row from (x, y), each with a shadow; the width drawn.
int DrawItemNameLines(UIWindow& wnd, int x, int y, const CItemData& item, uint32_t colour, bool withSlots);
// The width DrawItemNameLines would draw, without drawing.
int ItemNameLinesWidth(UIWindow& wnd, const CItemData& item, bool withSlots);
// The name (without slot count) fitted to maxWidth; returns x.
int DrawItemName(UIWindow& wnd, int x, int y, int maxWidth, const CItemData& item, int lineHeight);
int DrawNamePiecesFit(UIWindow& wnd, int x, int y, int maxWidth, const ItemNameParts& parts, uint32_t colour,
                      int lineHeight);
