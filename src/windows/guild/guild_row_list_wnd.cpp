#include "windows/guild/guild_row_list_wnd.h"

#include "ui/ui_msgs.h"

UIGuildRowListWnd::UIGuildRowListWnd(int rowsShown, int listBottom) : m_scroll(rowsShown), m_listBottom(listBottom) {}
UIGuildRowListWnd::~UIGuildRowListWnd() = default;

void UIGuildRowListWnd::CreateRowList(int width, int height) {
  m_scroll.CreateBar(*this, width - 15, 63, height - 87);
  m_scroll.SetLines(LineCount());
}

// The title bar and the tabs first; any click then selects the row under
// it, or none.
void UIGuildRowListWnd::OnLBtnDown(int x, int y) {
  UIGuildWnd::OnLBtnDown(x, y);
  int row = -1;
  if (x >= 4 && x <= m_w - 14 && y >= kListTop && y <= m_listBottom) {
    row = (y - kListTop) / kRowPitch + m_scroll.Pos();
    if (row >= LineCount()) row = -1;
  }
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

void UIGuildRowListWnd::OnWheel(int delta) {
  if (const int rows = m_scroll.WheelRows(delta)) SendMsg(this, kMsgScrollV, rows);
}

intptr_t UIGuildRowListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  int moved = 0;
  if (m_scroll.Handle(message, a, &moved)) return moved;
  if (message == kMsgRefresh) m_scroll.SetLines(LineCount());
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}
