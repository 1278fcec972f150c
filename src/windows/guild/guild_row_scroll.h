#pragma once
// The vertical scrolling every guild list page shares: the page's scroll bar
// (a child of the page), the first row shown, and the scroll messages of the
// bar and the page (7 by rows, 9 a page up, 10 a page down) and the wheel.
// The page keeps one as a member and hands it those messages; the bar only
// shows where the list stands. Main thread only.

#include <cstdint>

class UIScrollBar;
class UIWindow;

class GuildRowScroll {
 public:
  explicit GuildRowScroll(int rowsShown) : m_rows(rowsShown) {}

  // Makes the bar, vertical at (x, y) of the page, height long.
  void CreateBar(UIWindow& page, int x, int y, int height);
  // The list now holds lines rows: while they do not all fit the bar gets
  // the range (lines - shown, shown, lines) and the position stays within
  // it; otherwise the list shows from its first row and does not scroll.
  void SetLines(int lines);
  // Messages 7 (a rows, negative up), 9 and 10 (a page less one row): moves,
  // writes the position back to the bar and invalidates the page when it
  // moved. False for any other message; *moved gets the rows really moved.
  bool Handle(int message, intptr_t a, int* moved);
  // The rows one wheel notch moves (up for a positive delta): three, fewer
  // when a page shows fewer; 0 while the list does not scroll.
  int WheelRows(int delta) const;

  int Pos() const { return m_pos; }
  bool Scrollable() const { return m_scrollable; }
  UIScrollBar* Bar() const { return m_bar; }

 private:
  UIWindow* m_page = nullptr;
  UIScrollBar* m_bar = nullptr;
  int m_rows;
  int m_lines = 0;
  int m_pos = 0;
  bool m_scrollable = false;
};
