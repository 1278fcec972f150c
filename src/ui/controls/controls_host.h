#pragma once
// What the controls need from the subsystems above them, set once at
// start-up: the Lua state (close and minimise tooltips), the navigation
// manager (map-position links), the session's item comparison (item-link
// clicks) and the replay recorder (edit texts recorded on OK). Every member may
// stay null: the control then skips that step. Also the small lookups every
// control shares: the current mode, interface bitmaps and the colour chip.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/ui_path.h"

class CLuaBridge;
class CItemData;
class CMode;
class UIWindow;
struct UIBitmapView;

// Implemented by the navigation manager: sets the navigation record to the map
// and position (x = 1000: the whole map) and refreshes its display.
class UINaviOriginSink {
 public:
  virtual ~UINaviOriginSink() = default;
  virtual void SetOrigin(const std::string& mapName, int x, int y) = 0;
};

// What an item link carries of an item record: the fields of the link body
// and the names shown for it.
struct UIItemLinkInfo {
  struct Option {
    int id = 0;
    int param = 0;
    int value = 0;
  };
  std::string name;  // the full display name
  int index = 0;
  bool equip = false;
  int itemId = 0;
  int refine = 0;
  int linkValue = 0;
  int cards[4] = {};
  int cardCount = -1;  // decoded links: the cards the body carried (-1: no card block)
  int slotCount = 0;   // the item table's card slots of the id
  int optionCount = 0;
  Option options[5] = {};
  bool identified = false;
};

struct UIControlsHost {
  CLuaBridge* luaBridge = nullptr;
  UINaviOriginSink* navi = nullptr;
  // The worn item of the same equip location as item, or null.
  const CItemData* (*findEquipSlotRecord)(const CItemData* item) = nullptr;
  // The session's item-comparison option.
  bool (*isItemCompareOn)() = nullptr;
  // While a replay is being recorded: appends the texts of the window's edit
  // controls to it.
  void (*recordReplayEditTexts)(UIWindow* window) = nullptr;

  // Item records for the item links and pictures. The controls never look
  // inside a CItemData: the session describes one, copies one, builds one
  // from a decoded link (null when the item table does not know the id) or
  // from an id text alone, and deletes what it made. Without them item links
  // are not made and item pictures not shown.
  bool (*describeItem)(const CItemData* item, UIItemLinkInfo* out) = nullptr;
  CItemData* (*copyItem)(const CItemData* item) = nullptr;
  CItemData* (*itemFromLink)(const UIItemLinkInfo& link) = nullptr;
  CItemData* (*newItemWithId)(const char* idText) = nullptr;
  void (*deleteItem)(CItemData* item) = nullptr;
  // The unidentified item picture's resource name for an item id text.
  std::string (*getItemImageName)(const char* idText) = nullptr;
  // Links the item into the mail compose body (control id 468) or the
  // megaphone input (469); those windows own their tag managers.
  void (*linkItemIntoWindow)(int controlId, const CItemData* item) = nullptr;
};
void SetUIControlsHost(const UIControlsHost& host);

// An item record made through the host, deleted through it.
struct UIItemDeleter {
  void operator()(CItemData* item) const;
};
using UIItemPtr = std::unique_ptr<CItemData, UIItemDeleter>;
// A copy of the item (null without the host's copy and delete).
UIItemPtr CopyUiItem(const CItemData* item);
const UIControlsHost& GetUIControlsHost();

// The mode the windows talk to, or null.
CMode* GetCurrentUIMode();

inline constexpr const char* kUiFolder =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";  // 유저인터페이스\ (CP949)

// The bitmap of that name through the resource manager; false (out untouched)
// for an empty name, a missing manager or a bitmap that cannot be had. A
// name that gave nothing is not looked for again until the resource folders
// change (CResMgr::GetResRemembered).
bool GetUiBitmap(const std::string& name, UIBitmapView* out);
// The pixel (column, row) of the colour chip bitmap as red | green << 8 |
// blue << 16; red (0x0000FF) for a point outside the chart, 0 when the chart
// cannot be had at all.
uint32_t GetColorChip(int column, int row);
// The same with the value for a point outside the chart given.
uint32_t ColorChipAt(int column, int row, uint32_t outside);
