#pragma once
// UIShortCutWnd (window 36): the shortcut bar, one to four rows of nine slots
// over the session's shortcut entries 0 to 35 (a row is a page of nine; the
// session's page offset rotates the rows over the entries). It draws the
// items and skills of its slots with their counts or levels and the running
// cool-down sweeps, takes dropped items and skills, starts drags from its
// slots, uses a slot on a double click (message 41) and steps its rows with
// its plus and minus buttons. The entries stay in the session; the bar only
// points at them. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UILayoutRecord;
struct CShortcutSlot;

class UIShortCutWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 290;
  static constexpr int kRowHeight = 33;
  static constexpr int kColumns = 9;
  static constexpr int kMaxRows = 4;
  static constexpr int kSlotCount = kColumns * kMaxRows;
  // Control ids of the bar's buttons.
  static constexpr int kMinusButton = 194;
  static constexpr int kPlusButton = 193;
  static constexpr int kCloseButton = 178;

  UIShortCutWnd();
  ~UIShortCutWnd() override;

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void SetShow(bool show) override;
  // Snaps to the screen edges and the other shown windows within the window
  // manager's snapping distance, and never above the screen's top.
  void Move(int x, int y) override;
  void StoreInfo() override;
  bool IsStatusWnd() override { return true; }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The column 0..8 under the window point, or -1; also sets the hover row
  // and the session's current row.
  int SlotAt(int x, int y);
  // The left edge of a column's icon.
  static int SlotX(int column) { return 16 + 29 * column; }

  UIBitmapButton* m_minus = nullptr;
  UIBitmapButton* m_plus = nullptr;
  std::array<CShortcutSlot*, kSlotCount> m_slots{};
  int m_hoverColumn = -1;
  int m_hoverRow = -1;
  int m_rows = 1;
  UILayoutRecord* m_layout = nullptr;

 private:
  void PlusPressed();
  void Relayout(bool force);
  void PlaceButtons();
  void Refresh();
  void UseSlot(int column, int row);
  void TurnPages(int steps);
  void DrawCooldowns();
  void DropSkill(int x, int y, const DragState& drag);
  void DropItem(int x, int y, const DragState& drag);
  // The current row's index of a column (column + current row x 9).
  int IndexOf(int column) const;
  // A count or level, right-aligned at right: black with a white outline.
  void DrawNumber(int right, int y, int value);

  // The outlined numbers, drawn once each and copied from then on (every
  // frame shows the same few counts and levels); the canvas is the number
  // with a one-pixel margin for the outline.
  struct NumberStamp {
    int width = 0;
    std::unique_ptr<UIWindow> canvas;
  };
  std::map<int, NumberStamp> m_numberStamps;
};
