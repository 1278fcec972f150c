#include "windows/social/note_wnd.h"

#include <algorithm>
#include <cstring>

#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/npc/choose_warp_wnd.h"
#include "windows/social/picture_window_ids.h"
#include "windows/social/static_text_lf.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr int kCloseCaptionMsg = 3045;
// Where the note's body lies in the note (its presses are handed on so).
constexpr int kScrollToNoteX = 23, kScrollToNoteY = 27;

}  // namespace

// --- Note ---------------------------------------------------------------------------

void UINoteWnd_Scroll::SetText(const std::string& text) {
  if (m_text) {
    RemoveChild(m_text, true);
    m_scrollChildren.clear();
    m_text = nullptr;
  }
  auto* body = new UIStaticText_LF();
  body->Create(std::max(1, m_w - kScrollBarWidth), kLineHeight);
  body->Move(0, 0);
  body->SetText(text);
  // No bar is drawn, but a text taller than the body still scrolls on the wheel.
  AddScrollChild(body);
  m_text = body;
  Invalidate();
}

void UINoteWnd_Scroll::OnDraw() { ClearDC(0xF7F7F7); }

void UINoteWnd_Scroll::OnLBtnDown(int x, int y) {
  if (m_parent) m_parent->OnLBtnDown(x + kScrollToNoteX, y + kScrollToNoteY);
}

void UINoteWnd_Scroll::OnLBtnUp(int x, int y) {
  if (m_parent) m_parent->OnLBtnUp(x + kScrollToNoteX, y + kScrollToNoteY);
}

void UINoteWnd_Scroll::OnWheel(int delta) {
  if (m_vertScrollActive) SendMsg(this, kMsgScrollV, delta < 0 ? kLineHeight : -kLineHeight);
}

void UINoteWnd::OnCreate(int width, int height) {
  auto* close = new UIBasicButton();
  close->Create(60, 20);
  close->SetText(60, GetMsgStr(kCloseCaptionMsg));
  close->Move(width - 68, height - 26);
  close->m_id = kCtrlFrameClose;
  AddChild(close);
  m_scroll = new UINoteWnd_Scroll();
  m_scroll->Create(width - 35, height - 59);
  m_scroll->Move(16, 16);
  AddChild(m_scroll);
}

void UINoteWnd::OnDraw() {
  ClearDC(kColourKey);
  FillRoundBox(0, 0, m_w, m_h, 0xFFFFFF);
  DrawRoundBox(2, 2, m_w - 4, m_h - 4, 0xC8C8C8);
  FillRect(8, 8, m_w - 16, m_h - 38, 0xF7F7F7);
}

intptr_t UINoteWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCtrlFrameClose) PostDeleteWnd(this);
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UINoteWnd::SetText(const std::string& text) {
  if (m_scroll) m_scroll->SetText(text);
  Invalidate();
}

// --- Warp destination list ----------------------------------------------------------

void UIShowWarpWnd::OnCreate(int width, int height) {
  m_list = new UIListBox();
  m_list->Create(12, 20, std::max(20, width - 24), std::max(30, height - 50), 0);
  m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = 240;
  m_list->m_curSel = -1;
  m_list->Invalidate();
  AddChild(m_list);
  MakeBitmapButton(*this, kCtrlFrameClose, width - 46, height - 24, UiPath("btn_close.bmp"), UiPath("btn_close_a.bmp"),
                   UiPath("btn_close_b.bmp"));
}

void UIShowWarpWnd::OnDraw() { DrawSysBoxBorder(*this, 0, 0, 0, 0); }

intptr_t UIShowWarpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgWarpLine:
      if (a && m_list) {
        m_list->AddItem(WarpDestinationText(reinterpret_cast<const char*>(a)));
        m_list->Invalidate();
      }
      return 0;
    case kMsgUp:
    case kMsgDown:
      if (m_list) m_list->SendMsg(this, message);
      return 0;
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kCtrlFrameClose) DeleteWnd(kWndShowWarp);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Transformation menu -------------------------------------------------------------

void UITransMenuWnd::OnCreate(int width, int height) { m_backdrop = Backdrop{m_x, m_y, width, height}; }

void UITransMenuWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  m_backdrop.x = m_x;
  m_backdrop.y = m_y;
}

void UITransMenuWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  m_backdrop.w = m_w;
  m_backdrop.h = m_h;
}

bool UITransMenuWnd::GetBackdropRect(UIRect* rect) {
  m_backdropArgb = m_backdrop.colour;
  if (rect) *rect = UIRect{m_backdrop.x, m_backdrop.y, m_backdrop.x + m_backdrop.w, m_backdrop.y + m_backdrop.h};
  return true;
}

void UITransMenuWnd::AddItem(const char* text, int value, bool enabled) {
  if (!text) return;
  const size_t length = strnlen(text, STransMenuItem::kMaxText + 1);
  if (length > STransMenuItem::kMaxText) return;
  STransMenuItem item;
  std::memcpy(item.text, text, length);
  item.value = value;
  item.enabled = enabled;
  m_items.push_back(item);
  int widest = 0;
  for (const STransMenuItem& entry : m_items)
    widest =
        std::max(widest, GetTextWidth(entry.text, static_cast<int>(std::strlen(entry.text)), 0, m_lineHeight, false));
  const int count = static_cast<int>(m_items.size());
  Resize(widest + m_margin, (m_margin / 2 + m_lineHeight) * count + 2 * m_margin);
}

int UITransMenuWnd::RowHeight() const {
  return m_items.empty() ? 0 : (m_h - 2 * m_margin) / static_cast<int>(m_items.size());
}

void UITransMenuWnd::OnDraw() {
  ClearDC(kColourKey);
  const int r = RowHeight();
  const int half = m_margin / 2;
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    const STransMenuItem& item = m_items[static_cast<size_t>(i)];
    uint32_t colour = item.enabled ? 0xFFFFFF : 0x646464;
    if (i == m_hover) {
      FillRect(0, r * i + half * (i - 1) + m_margin, m_w, r + half, 0xC8C8C8);
      colour = 0x282828;
    }
    TextOut(m_margin, m_margin + (r + half) * i, item.text, static_cast<int>(std::strlen(item.text)), 0, m_lineHeight,
            colour, false);
  }
}

void UITransMenuWnd::OnMouseMove(int, int y) {
  const int r = RowHeight();
  const int count = static_cast<int>(m_items.size());
  int hover = -1;
  if (r > 0 && y >= m_margin && y <= m_margin + (m_margin / 2 + m_lineHeight) * count) hover = (y - m_margin) / r;
  if (hover >= count) hover = -1;
  // A move off the entries clears the highlight only at the next redraw.
  if (hover != m_hover && hover != -1) Invalidate();
  m_hover = hover;
}

void UITransMenuWnd::OnLBtnDown(int, int) {
  if (m_hover < 0 || m_hover >= static_cast<int>(m_items.size())) return;
  const STransMenuItem& item = m_items[static_cast<size_t>(m_hover)];
  if (item.enabled) SendMsg(this, kMsgTransMenuChoice, item.value);
}

intptr_t UITransMenuWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgTransMenuChoice) return 0;
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}
