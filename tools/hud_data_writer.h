#pragma once
// The default data of the head-up windows and the chat window: the interface
// pictures they draw (title bars, buttons, the basic window's face, the chat
// window's pieces, the choice boxes, the colour chip, the equipment preview
// and swap-set panel), the chat window's
// default tab layout and the script that turns a layout into the program's
// tab lists, and the window rectangles script. (The loading picture, the
// message box face, the OK and Cancel buttons and the mouse cursor come with
// the login data.) Also the item windows' pictures (cells, borders, the
// inventory's buttons, the shop baskets' buttons, the system-box tiles). Pictures
// are flat shapes of our own in fixed colours (kHud* below), so tests can find
// them on the screen; buttons carry their word (or a sign when too small).

#include <cstdint>
#include <string>

namespace tools {

// Colours of the generated pictures (0xAARRGGBB).
inline constexpr uint32_t kHudTitleBar = 0xFF3C5A96;      // the title bar tiles
inline constexpr uint32_t kHudTitleBarEdge = 0xFF28407A;  // their bottom row
inline constexpr uint32_t kHudBasicFace = 0xFFE8ECF4;     // the basic window's full face
inline constexpr uint32_t kHudSkillBar = 0xFFC8D4EC;      // the skill window's top and bottom bars
inline constexpr uint32_t kHudChipFrame = 0xFF6E7C96;     // colour chip (14, 6): frames
inline constexpr uint32_t kHudChipBody = 0xFFF4F4F8;      // colour chip (2, 2): bodies
inline constexpr uint32_t kHudCellEdge = 0xFFA8B0C4;      // the edge and face of an icon cell
inline constexpr uint32_t kHudCellFace = 0xFFDCE0EA;
inline constexpr uint32_t kHudChipLoading = 0xFF2A4B8F;    // colour chip (22, 2): the loading bar
inline constexpr uint32_t kHudInputRow = 0xFFDCE0E8;       // the chat input row's background
inline constexpr uint32_t kHudButton = 0xFF8CA0C8;         // button faces
inline constexpr uint32_t kHudGaugeBlue = 0xFF3070E0;      // the HP and SP gauges
inline constexpr uint32_t kHudGaugeRed = 0xFFE03030;       // the same below a quarter
inline constexpr uint32_t kHudExpBar = 0xFF40B060;         // colour chip (2, 6): the experience bars
inline constexpr uint32_t kHudItemCell = 0xFFD8DEEA;       // an empty item cell
inline constexpr uint32_t kHudNaviIconMap = 0xFFB03060;    // the navigation lists: a map row
inline constexpr uint32_t kHudNaviIconStart = 0xFFE07020;  // the route guide: the first link
inline constexpr uint32_t kHudWorldViewLand = 0xFF5A8C50;  // the world map's pictures: land
inline constexpr uint32_t kHudWorldViewSea = 0xFF2E5A8C;   // ... and sea around it
inline constexpr uint32_t kHudWorldViewFace = 0xFFF0C828;  // a party member's face on it
inline constexpr uint32_t kHudWorldViewPath = 0xFFE8E8E8;  // the path line between two maps
// Colour chip (6, 1): the screenshot-sharing message box, which adds 77, 48
// and 10 to its red, green and blue: a pale blue under dark grey text.
inline constexpr uint32_t kHudChipSharingBox = 0xFF9FC2F0;
// The world pictures' size, the size their tables' coordinates are given in.
// The status window's sheet: the line between the stats and the combat
// values, and where the two columns of combat value names begin.
inline constexpr int kStatSheetDivider = 108, kStatSheetMiddleLabels = 112, kStatSheetRightLabels = 196;
inline constexpr int kHudWorldViewWidth = 320, kHudWorldViewHeight = 256;

// Writes below the data folder ("texture/유저인터페이스/..." and
// "LuaFiles514/..."). False, with a reason in *error, on failure.
bool WriteHudDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
