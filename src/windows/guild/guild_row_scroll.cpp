#include "windows/guild/guild_row_scroll.h"

#include <algorithm>

#include "ui/controls/scroll_bar.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"

namespace {
constexpr int kWheelRows = 3;
}

void GuildRowScroll::CreateBar(UIWindow& page, int x, int y, int height) {
  m_page = &page;
  m_bar = new UIScrollBar();
  m_bar->Create(x, y, 1, height);
  page.AddChild(m_bar);
  SetLines(m_lines);
}

void GuildRowScroll::SetLines(int lines) {
  m_lines = std::max(lines, 0);
  m_scrollable = m_lines > m_rows;
  m_pos = m_scrollable ? std::clamp(m_pos, 0, m_lines - m_rows) : 0;
  if (!m_bar) return;
  if (m_scrollable)
    m_bar->SetRange(m_lines - m_rows, m_rows, m_lines);
  else
    m_bar->SetRange(0, m_rows, m_lines);
  m_bar->SetPos(m_pos);
  m_bar->Invalidate();
}

bool GuildRowScroll::Handle(int message, intptr_t a, int* moved) {
  int rows = 0;
  switch (message) {
    case kMsgScrollV:
      rows = static_cast<int>(a);
      break;
    case kMsgPageUp:
      rows = -m_rows + 1;
      break;
    case kMsgPageDown:
      rows = m_rows - 1;
      break;
    default:
      return false;
  }
  const int before = m_pos;
  if (m_scrollable) m_pos = std::clamp(m_pos + rows, 0, m_lines - m_rows);
  if (m_bar) {
    m_bar->SetPos(m_pos);
    m_bar->Invalidate();
  }
  if (m_pos != before && m_page) m_page->Invalidate();
  if (moved) *moved = m_pos - before;
  return true;
}

int GuildRowScroll::WheelRows(int delta) const {
  if (!m_scrollable || delta == 0) return 0;
  const int rows = std::min(m_rows - 1, kWheelRows);
  return delta > 0 ? -rows : rows;
}
