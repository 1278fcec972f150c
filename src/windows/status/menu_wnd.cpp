#include "windows/status/menu_wnd.h"

#include <algorithm>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/party/mini_party_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr const char* kSeparator = "-";
constexpr int kFontHeight = 12;
constexpr int kMinTextWidth = 20;
constexpr int kSideMargin = 6;

}  // namespace

UIMenuWnd::UIMenuWnd() { m_id = kWndMenu; }

bool UIMenuWnd::IsSeparatorRow(int row) const {
  return row >= 0 && static_cast<size_t>(row) < m_rows.size() && m_rows[static_cast<size_t>(row)] == kSeparator;
}

int UIMenuWnd::RowAt(int x, int y) const {
  if (m_rows.empty() || x < 0 || y < 0 || x >= m_w || y >= m_h) return -1;
  return std::min(y / kRowHeight, static_cast<int>(m_rows.size()) - 1);
}

int UIMenuWnd::EntryOfRow(int row) const {
  int separators = 0;
  for (int r = 0; r < row && static_cast<size_t>(r) < m_rows.size(); ++r) {
    if (IsSeparatorRow(r)) ++separators;
  }
  return (row - separators) / 2;
}

void UIMenuWnd::Move(int x, int y) {
  if (x > UIScreenWidth() - m_w) x = x - m_w - 2;
  if (y > UIScreenHeight() - m_h) y = y - m_h - 2;
  UIFrameWnd::Move(x, y);
}

void UIMenuWnd::OnDraw() {
  ClearDC(GetColorChip(6, 6));
  FillRect(1, 1, m_w - 2, m_h - 2, GetColorChip(2, 2));
  int cw = 0, ch = 0;
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("sysboxs_lu.bmp"), false);
  UiBitmapSize(BasicInterfacePath("sysboxs_ld.bmp"), &cw, &ch);
  DrawUiBitmap(*this, 0, m_h - ch, BasicInterfacePath("sysboxs_ld.bmp"), false);
  UiBitmapSize(BasicInterfacePath("sysboxs_ru.bmp"), &cw, &ch);
  DrawUiBitmap(*this, m_w - cw, 0, BasicInterfacePath("sysboxs_ru.bmp"), false);
  UiBitmapSize(BasicInterfacePath("sysboxs_rd.bmp"), &cw, &ch);
  DrawUiBitmap(*this, m_w - cw, m_h - ch, BasicInterfacePath("sysboxs_rd.bmp"), false);

  for (int r = 0; static_cast<size_t>(r) < m_rows.size(); ++r) {
    if (IsSeparatorRow(r)) {
      FillRect(0, kRowHeight * r + 2, m_w, 1, GetColorChip(14, 6));
      continue;
    }
    const std::string& text = m_rows[static_cast<size_t>(r)];
    const bool first = r == 0 || text != m_rows[static_cast<size_t>(r - 1)];
    const int y = kRowHeight * (first ? r : r - 1) + 1;
    if (r == m_highlighted) FillRect(3, y, m_w - 6, kFontHeight, GetColorChip(6, 2));
    TextOut(3, y, text, 0, 0, kFontHeight, 0x000000, false);
  }
}

void UIMenuWnd::Highlight(int row) {
  if (row == m_highlighted) return;
  m_highlighted = row;
  Invalidate();
}

void UIMenuWnd::OnMouseHover(int x, int y) { Highlight(RowAt(x, y)); }

void UIMenuWnd::OnMouseMove(int x, int y) { Highlight(RowAt(x, y)); }

UIWindow* UIMenuWnd::OwnerWindow() const {
  if (m_ownerId == kSlotOwner) {
    // The mini party panels have no window id of their own: the key is the
    // slot of the panel that opened the menu. The navigation window, the
    // other user of this owner, is the only one this client keeps.
    if (UIMiniPartyWnd* panel = FindMiniPartyWnd(static_cast<int>(m_ownerKey))) return panel;
    return GetWnd(kWndNavi);
  }
  return m_ownerId >= 0 && m_ownerId < kWndCount ? GetWnd(m_ownerId) : nullptr;
}

void UIMenuWnd::OnLBtnUp(int x, int y) {
  m_highlighted = RowAt(x, y);
  if (m_highlighted < 0 || IsSeparatorRow(m_highlighted)) return;
  const int entry = EntryOfRow(m_highlighted);
  if (UIWindow* owner = OwnerWindow()) {
    owner->SendMsg(this, kMsgMenuChoice, entry);
  } else if (m_ownerId == kNoOwner) {
    const UIWindowHost& host = GetUIWindowHost();
    if (CMode* mode = host.getCurrentMode ? host.getCurrentMode() : nullptr) mode->SendMsg(kModeChoiceRequest, entry);
  }
  // The owner may have opened a new menu meanwhile; only this one closes.
  if (GetWnd(kWndMenu) == this) DeleteWnd(kWndMenu);
}

intptr_t UIMenuWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgMenuAddLine: {
      const std::string text = a ? reinterpret_cast<const char*>(a) : "";
      m_rows.push_back(text);
      m_rows.push_back(text);
      Invalidate();
      return 0;
    }
    case kMsgMenuSeparator:
      m_rows.emplace_back(kSeparator);
      Invalidate();
      return 0;
    case kMsgMenuLayout: {
      int widest = kMinTextWidth;
      for (const std::string& row : m_rows) widest = std::max(widest, GetTextWidth(row, 0, 0, kFontHeight, false));
      Resize(kSideMargin + widest, kRowHeight * static_cast<int>(m_rows.size()));
      Invalidate();
      return 0;
    }
    case kMsgMenuClear:
      m_rows.clear();
      m_highlighted = -1;
      return 0;
    case kMsgMenuSetOwner:
      m_ownerId = static_cast<int>(a);
      m_ownerKey = b;
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}
