#pragma once
// What the controls need from the subsystems above them, set once at
// start-up: the Lua state (close and minimise tooltips), the navigation
// manager (map-position links), the session's item comparison (item-link
// clicks) and the replay recorder (edit texts recorded on OK). Every member may
// stay null: the control then skips that step. Also the small lookups every
// control shares: the current mode, interface bitmaps and the colour chip.

#include <cstdint>
#include <string>
#include <string_view>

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
};
void SetUIControlsHost(const UIControlsHost& host);
const UIControlsHost& GetUIControlsHost();

// The mode the windows talk to, or null.
CMode* GetCurrentUIMode();

inline constexpr const char* kUiFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";  // 유저인터페이스\ (CP949)

// The path to use for an interface bitmap: the language folder's copy when it
// exists, else the path unchanged.
std::string ResolveUiPath(std::string_view path);
// The bitmap of that name through the resource manager; false (out untouched)
// for an empty name, a missing manager or a bitmap that cannot be had.
bool GetUiBitmap(const std::string& name, UIBitmapView* out);
// The pixel (column, row) of the colour chip bitmap as red | green << 8 |
// blue << 16; 0 when the chip cannot be had.
uint32_t GetColorChip(int column, int row);
