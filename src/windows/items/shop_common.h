#pragma once
// What the NPC shop list and its two baskets share: the money unit shown
// after prices (zizu, or the cash shop's currency of the service), the price
// text of an entry, the list drawing (frame, rows with picture, name and
// price, the highlighted row) and the entry tooltips. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class CItemData;
class UIItemBaseWnd;
class UIStaticText;
class UIWindow;

// Equipment types of which a basket holds one piece at most.
bool IsSingleGood(int type);

// The cash shop's letter after list prices ("Z" outside the cash shop).
std::string ShopUnitLetter(bool cash);
// The word after basket prices and in tooltips ("Zizu" outside the cash shop).
std::string ShopUnitWord(bool cash);
// " <second price> <unit>" when both prices agree, else
// " <price> -> <second price> <unit>"; the second price with separators.
std::string ShopPriceText(const CItemData& item, const std::string& unit);
// A record of a stack grid (the cart, the shops' mirrored lists): the option
// message with (name, option count, amount) for an identified item with
// options, else "<name> <amount> <each>".
std::string StackTooltipText(const CItemData& item, int optionMsgId);
// The entry's tooltip: the amount (sell lists), the prices and, with
// optionForms, the option count of an identified entry with options.
std::string ShopTooltip(const CItemData& item, bool withAmount, const std::string& unit, bool optionForms = true);

struct ShopListLook {
  int span = 0;          // height of the side borders and strips: h - bottom margin - 17 or h - 38
  int nameColumnX = 72;  // the name column's background
  int nameColumnWidth = 0;
  int nameColumnHeight = 0;
  int slotRows = 0;        // rows of cell backgrounds
  int selected = -1;       // the highlighted list position
  bool nameLines = false;  // names drawn in coloured pieces rather than fitted
  std::string unit;        // after the price
  bool prices = true;      // the price text of each entry
};

// The baskets' snapshot: the begin and end records with nothing between.
void AppendEmptySnapshot(std::vector<char>* out, uint16_t begin, uint16_t end);
// Whether the snapshot's first record carries the begin tag.
bool SnapshotStartsWith(const uint8_t* bytes, size_t length, uint16_t begin);

// The baskets' total line: 160 x 15 at (12, height - 21), empty.
UIStaticText* AddShopTotal(UIWindow& wnd, int height);
// The shadowed title at (16, 2), that wide.
UIStaticText* AddShopTitle(UIWindow& wnd, int width, const char* text);

// The frame, the cell backgrounds, the name column and every shown entry.
void DrawShopList(UIItemBaseWnd& wnd, const ShopListLook& look);
// The cell's anchor for tooltips (the window point) of the point's cell.
void ShowShopTooltip(UIItemBaseWnd& wnd, int x, int y, const std::string& text, const CItemData& item);
