#pragma once
// The bench of the item windows: the windows' bench with a few item kinds in
// the item tables (with their pictures in the data folder), helpers that fill
// the session's inventory and shop lists, and mouse drags through the real
// window manager: a press over a window starts the drag as the windows do,
// a release hands it to the window under the cursor as the game mode does
// (CGameModeState::DropDragAt).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "session/item_data.h"
#include "ui/window_mgr.h"
#include "windows/windows_fixture.h"

class UIItemWnd;
class UIWindow;

namespace wtest {

// Item kinds of the bench.
enum TestItem : int {
  kPotion = 501,     // type 0, picture "red_potion"
  kApple = 512,      // type 0
  kJellopy = 909,    // type 3
  kKnife = 1201,     // type 4, worn at location 2
  kShirt = 2301,     // type 5, worn at location 16
  kCard = 4001,      // type 6
  kArrow = 1750,     // type 10, ammunition
  kBoxItem = 12802,  // type 2, asks before use
  kEgg = 9001,       // a pet egg
};

// The middle of cell k of an item grid (the inventory's: 7 columns from x 40).
constexpr int CellX(int k, int columns = 7) { return 40 + 32 * (k % columns) + 16; }
constexpr int CellY(int k, int columns = 7) { return 17 + 32 * (k / columns) + 16; }

class ItemWindowsTest : public WindowsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static CItemData Item(int index, int id, int type, int count, bool identified = true);
  // Appends a record to the session's inventory (and refreshes the inventory
  // window when it is open); returns the record as stored.
  CItemData AddInventory(int index, int id, int type, int count, bool identified = true);
  // A window point on the screen.
  static std::pair<int, int> ScreenOf(UIWindow* window, int x, int y);
  // Mouse down at a window point (a frame of rest first).
  void PressAt(UIWindow* window, int x, int y);
  // Mouse up at a window point; the drag, when one runs, is dropped there.
  void ReleaseAt(UIWindow* window, int x, int y);
  void DragBetween(UIWindow* from, int fx, int fy, UIWindow* to, int tx, int ty);
  // A double click on cell k of an item grid window.
  void DoubleClickCell(UIWindow* wnd, int k);
  // A double click at a window point.
  void DoubleClickAt(UIWindow* window, int x, int y);
  // A click on tab `tab` of the inventory's tab strip.
  void ChooseTab(UIItemWnd* wnd, int tab);
  // Types into the amount box and presses its OK button.
  void TypeAmount(const std::string& digits);
  // The requests of a code, in order.
  std::vector<Request> RequestsOf(int code) const;
  // The chat lines kept since the last mark (no chat window is open).
  void MarkChat() { chatMark = mgr->GetPendingChatLines().size(); }
  std::vector<UIPendingChatLine> ChatSinceMark() const;
  // The text of the newest tooltip balloon, "" when none is open.
  std::string BalloonText() const;
  // The drop events (0x08AE, 901) among recorded replay events, read back
  // the way playback reads them.
  struct RecordedDrop {
    int window = 0, x = 0, y = 0;
    DragState drag;
    bool item = false;  // the record's item flag (a skill drag has none)
  };
  static std::vector<RecordedDrop> RecordedDrops(const std::vector<std::vector<uint8_t>>& records);

  size_t chatMark = 0;
};

}  // namespace wtest
