#pragma once
// What the party finder's windows share: the job table (job codes grouped in
// eight classes; class 0 stands for any job), the level field's reading and
// refusals, and the frame pieces (title text, labels, the frame's drawing,
// minimising and the saved place). Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/party_booking_data.h"

class UILayoutRecord;
class UIStaticText;
class UIWindow;
class UIEditCtrl;
class UIComboBoxDefWnd;

inline constexpr int kPartyJobClassCount = 9;  // class 0 (any job) and classes 1 to 8
inline constexpr int kPartyAnyJobMsg = 1766;

// The first job code of a class (0 for class 0), and how many jobs it has
// (1 for class 0: its one label stands for any job). 0 outside 0 .. 8.
int PartyJobClassBase(int jobClass);
int PartyJobClassSize(int jobClass);
// The class name: message 1766 for class 0, 1755 .. 1762 for classes 1 to 8.
const char* PartyJobClassName(int jobClass);
// The label of a job code 1 .. 63; codes outside the table give "?" rather
// than some unrelated message text.
std::string PartyJobLabel(int code);
bool IsPartyJobCode(int code);

// The level typed into a party finder's level field: empty is 0; nullopt when
// a character is not a digit; a value beyond 32 bits is held at INT_MAX.
std::optional<int> ParsePartyLevel(std::string_view text);
// The highest base level a character can reach (the session's level table).
int PartyMaxBaseLevel();
// The box refusing a level outside the range: message 2601 with the highest
// base level.
void ShowPartyLevelRangeBox();
// An OK box with a message text.
void ShowPartyFinderBox(const std::string& text);

// The title text of (width - 32) x 15 at (16, 2), shortened with "...", with
// the white shadow.
UIStaticText* MakePartyTitle(UIWindow& wnd, const std::string& text);
// A label of (width - 10) x 30 at (x, y), outlined, with the white shadow.
UIStaticText* MakePartyLabel(UIWindow& wnd, const char* text, int x, int y);
// The level field: 40 x 16 at (50, 20), at most 5 characters, grey with a
// drawn frame.
UIEditCtrl* MakePartyLevelEdit(UIWindow& wnd);
// A w x h choice box at (x, y) with an 80-pixel drop list, grey with a frame.
UIComboBoxDefWnd* MakePartyCombo(UIWindow& wnd, int x, int y, int w);
// The frame: title bar with the base icon and no title, the body from
// y = 17 and (unless minimised) the button bar of style 2.
void DrawPartyFrameTop(UIWindow& wnd);
void DrawPartyFrameBottom(UIWindow& wnd);
// The minimise button: down to smallHeight keeping the full height, or back.
void TogglePartyMinimised(UIWindow& wnd, bool& minimised, int& fullHeight, int smallHeight);
// Window message 34: keeps the record, resetting it to its defaults unless it
// is at least minW x minH and on the screen, and moves the window to it.
UILayoutRecord* KeepPartyLayout(UIWindow& wnd, intptr_t record, int minW, int minH);
// StoreInfo: the window's rectangle into the record, when it has one.
void StorePartyLayout(const UIWindow& wnd, UILayoutRecord* record);

// The maps of each region by region number, as the region box lists them.
using PartyRegionMaps = std::map<int, std::vector<CPartyBookingMapInfo>>;
// Refills the region box with the script's regions from firstRegion on,
// keeping each one's maps, and selects its first line.
void LoadPartyRegions(UIComboBoxDefWnd& regionBox, PartyRegionMaps& maps, int firstRegion);
// Refills the map box with the region's maps; false (the box left empty)
// when the region has none.
bool FillPartyMapBox(UIComboBoxDefWnd& mapBox, const PartyRegionMaps& maps, int region);
