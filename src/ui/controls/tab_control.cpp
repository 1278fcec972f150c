#include "ui/controls/tab_control.h"

#include <algorithm>
#include <cstdio>

#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kFontHeight = 12;
constexpr int kParked = -100;
constexpr int kEditorWidth = 100;
constexpr int kEditorHeight = 19;
constexpr int kRenameMargin = 90;
constexpr int kDragSlack = 5;
constexpr int kMsgTooLong = 1577;
constexpr const char* kMessageTitle = "\xB8\xDE\xBD\xC3\xC1\xF6";  // 메시지 (CP949)
constexpr uint32_t kNoTabFill = 0xFFFFFFFF;

UITabControlHost g_tabHost;  // set at start-up

}  // namespace

void SetUITabControlHost(const UITabControlHost& host) { g_tabHost = host; }
const UITabControlHost& GetUITabControlHost() { return g_tabHost; }

// --- UITab ------------------------------------------------------------------

UITab::UITab() = default;
UITab::~UITab() = default;

void UITab::OnDraw() {
  static const char* const kSets[] = {"itm", "cmd", "que", "item"};
  if (m_bitmapSet < 0 || m_bitmapSet > 3) return;
  char name[32];
  std::snprintf(name, sizeof name, "tab_%s_%02d.bmp", kSets[m_bitmapSet], m_state + 1);
  UIBitmapView bitmap;
  if (GetUiBitmap(ResolveUiPath(std::string(kUiFolder) + "basic_interface\\" + name), &bitmap))
    DrawBitmap(0, 0, &bitmap, false);
}

void UITab::OnLBtnDown(int x, int y) {
  if (!m_parent || m_tabCount <= 0) return;
  const int tabHeight = m_h / m_tabCount;
  if (tabHeight <= 0) return;  // too short to tell the tabs apart
  const int index = std::clamp(y / tabHeight, 0, m_tabCount - 1);
  if (index == m_state) return;
  m_state = index;
  Invalidate();
  m_parent->SendMsg(this, kMsgTabChanged, index, 0, 0, 0);
}

intptr_t UITab::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgTabSelect) {
    m_state = static_cast<int>(a);
    Invalidate();
  }
  return 0;
}

// --- UITabControl -----------------------------------------------------------

UITabControl::UITabControl() = default;
UITabControl::~UITabControl() = default;

void UITabControl::Create(int style, int thickness, int padding, bool equalLength, bool noFill, bool renameAllowed,
                          uint32_t selectedFill, uint32_t fill, uint32_t selectedBorder, uint32_t border,
                          uint32_t selectedText, uint32_t text) {
  OnCreate(0, 0);
  m_style = style;
  m_thickness = thickness;
  m_padding = padding;
  m_equalLength = equalLength ? 1 : 0;
  m_noFill = noFill ? 1 : 0;
  m_renameAllowed = renameAllowed ? 1 : 0;
  m_selectedFill = selectedFill ? selectedFill : 0xFFFFFF;
  m_fill = fill ? fill : 0xFFFFFF;
  m_selectedBorder = selectedBorder ? selectedBorder : 0xC3C3C3;
  m_border = border ? border : 0xC3C3C3;
  m_selectedText = selectedText;
  m_text = text;
  m_captions.clear();
  m_tabFills.clear();
  m_tabLengths.clear();
  m_curTab = 0;
  Layout();
  m_editor = new UIEditCtrl2();
  m_editor->Create(kEditorWidth, kEditorHeight);
  m_editor->Move(kParked, kParked);
  m_editor->SetShow(false);  // parked: 100 wide, it would reach past the strip's left edge
  AddChild(m_editor);
}

int UITabControl::CaptionLength(const std::string& caption) const {
  if (IsHorizontal()) return GetTextWidth(caption, 0, 0, kFontHeight, false);
  return GetVerticalTextHeight(caption, 0, 0, kFontHeight, false);
}

void UITabControl::ApplyEqualLength() {
  if (!m_equalLength) return;
  int longest = 0;
  for (const std::string& caption : m_captions) longest = std::max(longest, CaptionLength(caption));
  std::fill(m_tabLengths.begin(), m_tabLengths.end(), longest + m_padding);
}

int UITabControl::GetTabOffset(int index) const {
  int offset = 0;
  for (int i = 0; i < index && i < GetTabCount(); ++i) offset += m_tabLengths[i] - 1;
  return offset;
}

void UITabControl::Layout() {
  const int total = GetTabOffset(GetTabCount());
  if (IsHorizontal()) {
    UIWindow::Resize(total + 1, m_thickness + 1);
  } else {
    UIWindow::Resize(m_thickness + 1, total + 1);
  }
  Invalidate();
}

void UITabControl::AddTab(const char* caption) {
  m_curTab = 0;
  m_captions.emplace_back(caption ? caption : "");
  m_tabFills.push_back(kNoTabFill);
  m_tabLengths.push_back(CaptionLength(m_captions.back()) + m_padding);
  ApplyEqualLength();
  Layout();
}

void UITabControl::ParkEditor() {
  if (!m_editor) return;
  m_editor->SetText("");
  m_editor->Move(kParked, kParked);
  m_editor->SetShow(false);
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetFocus() == m_editor) mgr.SetFocus(nullptr);
}

void UITabControl::RemoveTab(int index) {
  ParkEditor();
  if (index < 0 || index >= GetTabCount()) return;
  m_captions.erase(m_captions.begin() + index);
  m_tabFills.erase(m_tabFills.begin() + index);
  m_tabLengths.erase(m_tabLengths.begin() + index);
  m_curTab = 0;
  Layout();
}

void UITabControl::RemoveAllTabs() {
  m_captions.clear();
  m_tabFills.clear();
  m_tabLengths.clear();
  m_curTab = 0;
  Layout();
}

void UITabControl::SetCurSel(int index) {
  if (index >= 0 && index < GetTabCount() && index != m_curTab) m_curTab = index;
  ParkEditor();
  if (m_parent) {
    m_parent->SendMsg(this, kMsgTabChanged, m_curTab, 0, 0, 0);
    m_parent->Invalidate();
  }
  Invalidate();
}

int UITabControl::TabFromPoint(int x, int y) const {
  int position = IsHorizontal() ? x : y;
  for (int i = 0; i < GetTabCount(); ++i) {
    position -= m_tabLengths[i];
    if (position < 0) return i;
  }
  return -1;
}

void UITabControl::DrawTab(int index, bool selected) {
  const int o = GetTabOffset(index);
  const int n = m_tabLengths[index];
  int x = 0, y = 0, w = 0, h = 0;
  if (selected) {
    if (IsHorizontal()) {
      x = o, y = 0, w = n, h = m_h;
    } else {
      x = 0, y = o, w = m_w, h = n;
    }
  } else {
    switch (m_style) {
      case 0:
        x = 1, y = o, w = m_w, h = n;
        break;
      case 1:
        x = o, y = 1, w = n, h = m_h;
        break;
      case 2:
        x = 0, y = o, w = m_w - 1, h = n;
        break;
      default:
        x = o, y = 0, w = n, h = m_h - 1;
        break;
    }
  }
  const uint32_t own = m_tabFills[index];
  const uint32_t fill = own != kNoTabFill ? own : selected ? m_selectedFill : m_fill;
  if (!m_noFill) {
    switch (m_style) {
      case 0:
        FillRect(x + 1, y + 1, w - 1, h - 2, fill);
        break;
      case 1:
        FillRect(x + 1, y + 1, w - 2, h - 1, fill);
        break;
      case 2:
        FillRect(x, y + 1, w - 1, h - 2, fill);
        break;
      default:
        FillRect(x + 1, y, w - 2, h - 1, fill);
        break;
    }
  }
  // The outline with cut corners, open on the page side.
  const uint32_t border = selected ? m_selectedBorder : m_border;
  switch (m_style) {
    case 0:
      FillRect(x + 2, y, w - 2, 1, border);
      FillRect(x + 1, y + 1, 1, 1, border);
      FillRect(x + 1, y + h - 2, 1, 1, border);
      FillRect(x, y + 2, 1, h - 4, border);
      FillRect(x + 2, y + h - 1, w - 2, 1, border);
      break;
    case 1:
      FillRect(x + 2, y, w - 4, 1, border);
      FillRect(x, y + 2, 1, h - 2, border);
      FillRect(x + w - 1, y + 2, 1, h - 2, border);
      FillRect(x + 1, y + 1, 1, 1, border);
      FillRect(x + w - 2, y + 1, 1, 1, border);
      break;
    case 2:
      FillRect(x, y, w - 2, 1, border);
      FillRect(x + w - 1, y + 2, 1, h - 4, border);
      FillRect(x, y + h - 1, w - 2, 1, border);
      FillRect(x + w - 2, y + 1, 1, 1, border);
      FillRect(x + w - 2, y + h - 2, 1, 1, border);
      break;
    default:
      FillRect(x, y, 1, h - 2, border);
      FillRect(x + w - 1, y, 1, h - 2, border);
      FillRect(x + 2, y + h - 1, w - 4, 1, border);
      FillRect(x + 1, y + h - 2, 1, 1, border);
      FillRect(x + w - 2, y + h - 2, 1, 1, border);
      break;
  }
  if (!selected) {
    // The page's edge runs past the unselected tabs.
    switch (m_style) {
      case 0:
        FillRect(m_w - 1, o, 1, n, m_selectedBorder);
        break;
      case 1:
        FillRect(o, m_h - 1, n, 1, m_selectedBorder);
        break;
      case 2:
        FillRect(0, o, 1, n, m_selectedBorder);
        break;
      default:
        FillRect(o, 0, n, 1, m_selectedBorder);
        break;
    }
  }
  const std::string& caption = m_captions[index];
  const uint32_t colour = selected ? m_selectedText : m_text;
  const int shift = selected ? 0 : 1;
  if (IsHorizontal()) {
    const int rest = n - GetTextWidth(caption, 0, 0, kFontHeight, false);
    TextOut(o + rest / 2 + rest % 2, (m_h - kFontHeight) / 2 + shift, caption, 0, 0, kFontHeight, colour, false);
  } else {
    const int rest = n - GetVerticalTextHeight(caption, 0, 0, kFontHeight, false);
    DrawVerticalText((m_w - kFontHeight) / 2 + shift, o + rest / 2 + rest % 2, caption, 0, 0, kFontHeight, colour);
  }
}

void UITabControl::OnDraw() {
  ClearDC(kColorKey);
  if (m_parent) m_parent->SendMsg(this, kMsgTabDrawn, 0, 0, 0, 0);
  for (int i = 0; i < GetTabCount(); ++i) DrawTab(i, i == m_curTab);
}

void UITabControl::OnLBtnDown(int x, int y) {
  const int tab = TabFromPoint(x, y);
  if (tab == -1) return;
  SetCurSel(tab);
  WindowMgr().SetCapture(this);
}

void UITabControl::OnLBtnUp(int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetCapture() == this) mgr.ReleaseCapture();
}

void UITabControl::OnMouseMove(int x, int y) {
  if (WindowMgr().GetCapture() != this) return;
  const bool first = m_lastDragX == 0 && m_lastDragY == 0;
  if (!first && m_lastDragX - x <= kDragSlack && m_lastDragY - y <= kDragSlack) return;
  if (m_parent) m_parent->SendMsg(this, kMsgTabDragged, m_curTab, 0, 0, 0);
  m_lastDragX = x;
  m_lastDragY = y;
}

void UITabControl::OnDrop(int x, int y, const DragState* drag) {
  if (m_parent) {
    m_parent->OnDrop(x, y, drag);
  } else {
    CancelDrag();
  }
}

void UITabControl::OnLBtnDblClk(int x, int y) {
  if (!IsHorizontal() || !m_renameAllowed || !m_editor) return;
  if (m_curTab < 0 || m_curTab >= GetTabCount()) return;
  m_editor->SetText(m_captions[m_curTab].c_str());
  m_editor->Resize(m_tabLengths[m_curTab] - 4, m_h - 2);
  m_editor->Move(GetTabOffset(m_curTab) + 2, 2);
  m_editor->SetShow(true);
  WindowMgr().SetFocus(m_editor);
}

intptr_t UITabControl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgEnter) return 0;
  if (!m_editor || sender != m_editor || m_editor->m_x == kParked) {
    if (m_parent) m_parent->SendMsg(this, kMsgEnter, 0, 0, 0, 0);
    return 0;
  }
  if (a == 1) {
    ParkEditor();
    Invalidate();
    return 0;
  }
  const std::string text = m_editor->GetText() ? m_editor->GetText() : "";
  if (text.empty()) return 0;
  const int parentWidth = m_parent ? m_parent->m_w : 0;
  const int64_t needed =
      (static_cast<int64_t>(GetTextWidth(text, 0, 0, kFontHeight, false)) + m_padding) * GetTabCount();
  if (m_curTab >= 0 && m_curTab < GetTabCount() && needed < parentWidth - kRenameMargin) {
    const int oldWidth = m_w;
    m_captions[m_curTab] = text;
    m_tabLengths[m_curTab] = CaptionLength(text) + m_padding;
    ApplyEqualLength();
    Layout();
    if (m_parent) {
      m_parent->SendMsg(this, kMsgTabDrawn, reinterpret_cast<intptr_t>(m_captions[m_curTab].c_str()), m_curTab,
                        m_w < oldWidth ? oldWidth : 0, 0);
    }
  } else if (g_tabHost.messageBox) {
    g_tabHost.messageBox(GetMsgStr(kMsgTooLong), kMessageTitle, 280, 120);
  }
  ParkEditor();
  Invalidate();
  return 0;
}
