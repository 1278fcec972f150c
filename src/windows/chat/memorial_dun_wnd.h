#pragma once
// UIMemorialDunWnd (window 137): the state of the party's memorial dungeon:
// its name and either the request's place in the creation queue (state 0),
// the time by which it must be entered (1) or the time it closes (2), all
// read from the session's dungeon record. Its close button only hides it; in
// the open state (2) hiding also clears the window's open mark, so that later
// notices of that state leave it hidden. The party leader gets a button that
// asks the server to close the dungeon while the entry deadline runs (state
// 1). Enter does nothing. The dungeon packets make it and send it message 60
// when the state changes; the window manager refuses it while the record
// holds no dungeon name, and deleting it empties the record. Its position is
// kept in a saved layout record ("MEMORIALDUNWNDINFO", x and y below 0 =
// none) across closing and program restarts. Main thread only.

#include <cstdint>
#include <memory>

#include "ui/frame_wnd.h"

class UIBasicButton;
class UIBitmapButton;
class UILayoutRecord;

// The open mark: set when the window is made, cleared when it is deleted or
// hidden in the open state.
bool IsMemorialDungeonMarked();
void SetMemorialDungeonMarked(bool marked);

class UIMemorialDunWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 150;
  static constexpr int kLeaderButtonId = 188;
  // Where the window opens without a saved position, and the y an off-screen
  // saved y is replaced by.
  static constexpr int kDefaultX = 0;
  static constexpr int kDefaultY = 310;

  UIMemorialDunWnd();
  ~UIMemorialDunWnd() override;
  // An x past the screen's right edge becomes 0, a y past its bottom 310; the
  // result is where the window goes and the saved position.
  void Move(int x, int y) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Places the buttons for the dungeon state and repaints.
  void UpdateLayout();
  // Empties the session's dungeon record (name, queue place, both times,
  // state): run by the window manager before it deletes the window.
  void ResetDungeonRecord();

  // The saved layout record of the window's position (made once at start-up).
  static std::unique_ptr<UILayoutRecord> NewLayoutRecord();
  // Where a new window goes: the record's position when both values are 0
  // or more, else (0, 310).
  static void PlaceFromRecord(const UILayoutRecord* record, int* x, int* y);

  UIBitmapButton* m_okButton = nullptr;
  UIBasicButton* m_actionButton = nullptr;

 private:
  void DrawStateLines(int state);

  UILayoutRecord* m_info = nullptr;                  // the saved position, from window message 34
  int m_placedX = kDefaultX, m_placedY = kDefaultY;  // the last Move's position before the frame clamps it
};
