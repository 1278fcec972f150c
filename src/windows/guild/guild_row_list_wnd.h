#pragma once
// A guild page that shows rows of a list of the guild store directly, with
// one selected row and scrolling: the expulsion list and the total
// information. The page draws its rows; this part selects and scrolls.
// Main thread only.

#include "windows/guild/guild_row_scroll.h"
#include "windows/guild/guild_wnd.h"

class UIGuildRowListWnd : public UIGuildWnd {
 public:
  static constexpr int kRowPitch = 19;
  static constexpr int kListTop = 65;

  // Rows shown at once, and the lowest y of a click that selects.
  UIGuildRowListWnd(int rowsShown, int listBottom);
  ~UIGuildRowListWnd() override;
  // A left click, the title bar and the tabs included, selects the row under
  // it (none outside the list or past its end).
  void OnLBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  // The scroll messages; 60 also recounts the rows.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int Selected() const { return m_selected; }
  int ScrollPos() const { return m_scroll.Pos(); }
  bool IsScrollable() const { return m_scroll.Scrollable(); }
  const GuildRowScroll& Scroll() const { return m_scroll; }

 protected:
  virtual int LineCount() const = 0;
  // From OnCreate: the scroll bar (vertical at (width - 15, 63), height - 87 long) and the range.
  void CreateRowList(int width, int height);

  int m_selected = 0;
  GuildRowScroll m_scroll;

 private:
  int m_listBottom;
};
