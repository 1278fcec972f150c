#pragma once
// UIMenuWnd (window 18): the pop-up menu. The opener fills it with text
// entries (message 31) and separators (72), lays it out (30), names the
// window that hears the choice (83) and moves it, usually to the cursor.
// The entry under the mouse is highlighted; a click on a text entry reports
// its number to the owner as message 48 (or, without an owner window, to the
// current mode as request 24) and closes the menu. Each text entry fills two
// 7-pixel rows, a separator one. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "ui/window_ids.h"

class UIMenuWnd : public UIFrameWnd {
 public:
  static constexpr int kRowHeight = 7;       // half the pitch of a text entry
  static constexpr int kNoOwner = kWndNone;  // the choice goes to the current mode
  // The owner that names a window by the key: a mini party panel by its
  // slot, else the navigation window.
  static constexpr int kSlotOwner = 301;
  static constexpr int kModeChoiceRequest = 24;

  UIMenuWnd();

  // Keeps the menu on the screen: a point too near the right or bottom edge
  // opens it to the left of or above the point.
  void Move(int x, int y) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnDown(int x, int y) override {}
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The row under a point of the window; -1 outside it or without entries.
  int RowAt(int x, int y) const;
  // The entry number of a row (separators before it not counted).
  int EntryOfRow(int row) const;
  bool IsSeparatorRow(int row) const;

  const std::vector<std::string>& Rows() const { return m_rows; }
  int GetHighlightedRow() const { return m_highlighted; }
  int GetOwnerId() const { return m_ownerId; }

 private:
  void Highlight(int row);
  // The window that hears the choice; null when it is not open.
  UIWindow* OwnerWindow() const;

  int m_ownerId = kNoOwner;
  intptr_t m_ownerKey = 0;
  int m_highlighted = -1;
  std::vector<std::string> m_rows;  // a text entry twice, a separator once as "-"
};
