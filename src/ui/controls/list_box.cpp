#include "ui/controls/list_box.h"

#include <algorithm>

#include "platform/host_file.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kBarSize = 13;
constexpr int kFontHeight = 12;
constexpr int kTextX = 3;
constexpr int kShiftStep = 15;
constexpr int kWheelRows = 3;

}  // namespace

// --- UIListBoxCommon --------------------------------------------------------

UIListBoxCommon::UIListBoxCommon() = default;
UIListBoxCommon::~UIListBoxCommon() = default;

UIScrollBar* UIListBoxCommon::MakeVerticalBar() { return new UIScrollBar(); }
UIScrollBar* UIListBoxCommon::MakeHorizontalBar() { return new UIScrollBar(); }

void UIListBoxCommon::Create(int x, int y, int width, int height, int transparent) {
  m_transparent = transparent & 0xFF;
  UIWindow::Resize(width, height);
  Move(x, y);
  OnCreate(width, height);
  OnCreate2(width, height);
}

void UIListBoxCommon::OnCreate(int width, int height) {
  m_vScroll = MakeVerticalBar();
  m_vScroll->Create(width - kBarSize, 0, 1, height);
  AddChild(m_vScroll);
  m_hScroll = MakeHorizontalBar();
  m_hScroll->Create(0, height - kBarSize, 0, width - kBarSize);
  AddChild(m_hScroll);
}

void UIListBoxCommon::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (m_vScroll) {
    m_vScroll->Resize(12, height);
    m_vScroll->Move(width - kBarSize, 0);
  }
  if (m_hScroll) {
    m_hScroll->Resize(width - kBarSize, 12);
    m_hScroll->Move(0, height - kBarSize);
  }
  UpdateScrollBars();
  if (m_resetTopLineOnResize) m_topLine = 0;
}

void UIListBoxCommon::UpdateScrollBars() {
  const int visible = GetVisibleRows();
  const int overflow = std::max(GetItemCount() - visible, 0);
  m_vBarNeeded = overflow > 0 ? 1 : 0;
  if (!m_vScroll) return;
  m_vScroll->SetRange(m_vBarNeeded ? overflow + m_extraLines : 0, visible, GetItemCount());
  m_vScroll->Invalidate();
}

void UIListBoxCommon::ResetContent() {
  m_curSel = -1;
  m_topLine = 0;
  m_hOffset = 0;
  m_contentWidth = 0;
  m_vBarNeeded = 0;
  m_extraLines = 0;
  ClearItems();
  if (m_resetRedraws) {
    UpdateScrollBars();
    Invalidate();
  }
}

void UIListBoxCommon::NoteItemWidth(std::string_view text) {
  const int width = GetTextWidth(text, 0, 0, kFontHeight, false);
  if (width > m_contentWidth) m_contentWidth = width;
}

int UIListBoxCommon::ItemFromPoint(int x, int y) {
  if (x < 0 || x >= m_w || y < 0 || y >= m_h || m_lineHeight <= 0) return -1;
  const int row = y / m_lineHeight + m_topLine;
  return row >= 0 && row < GetItemCount() ? row : -1;
}

int UIListBoxCommon::GetDrawEnd() const {
  return std::min(GetItemCount(), m_topLine + GetVisibleRows() - m_extraLines);
}

void UIListBoxCommon::ClearBackground() {
  if (m_transparent) {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
  } else {
    ClearDC(static_cast<uint32_t>(m_bgRed & 0xFF) | static_cast<uint32_t>(m_bgGreen & 0xFF) << 8 |
            static_cast<uint32_t>(m_bgBlue & 0xFF) << 16);
  }
}

void UIListBoxCommon::OnDraw() {
  ClearBackground();
  uint32_t colour = DrawStartColour();
  const int end = GetDrawEnd();
  for (int i = std::max(m_topLine, 0); i < end; ++i) {
    const int row = i - m_topLine;
    DrawRowBackground(i, row);
    colour = RowColour(i, colour);
    const std::string_view text = ItemText(i);
    TextOutWithColorCodes(kTextX - m_hOffset, row * m_lineHeight, text, 0, &colour, 0, kFontHeight);
  }
}

void UIListBoxCommon::DrawRowBackground(int index, int row) {
  if (index == m_curSel) FillRect(0, row * m_lineHeight, m_w, m_lineHeight - 1, m_highlightColor);
}

void UIListBoxCommon::OnLBtnDown(int x, int y) {
  m_curSel = ItemFromPoint(x, y);
  Invalidate();
}

void UIListBoxCommon::OnLBtnDblClk(int x, int y) {
  if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, SelectionValue(), 0, 0);
}

void UIListBoxCommon::OnWheel(int delta) {
  if (m_vBarNeeded) SendMsg(m_vScroll, kMsgScrollV, delta < 0 ? kWheelRows : -kWheelRows, 0, 0, 0);
}

int UIListBoxCommon::ScrollRows(int message, int a) {
  const int old = m_topLine;
  const int visible = GetVisibleRows();
  int64_t top = old;
  if (message == kMsgPageUp)
    top = static_cast<int64_t>(old) - visible + 1;
  else if (message == kMsgPageDown)
    top = static_cast<int64_t>(old) + visible - 1;
  else
    top = static_cast<int64_t>(old) + a;
  const int64_t last = std::max<int64_t>(0, static_cast<int64_t>(GetItemCount()) + m_extraLines - visible);
  m_topLine = static_cast<int>(std::clamp<int64_t>(top, 0, last));
  if (m_vScroll) {
    m_vScroll->SetPos(m_topLine);
    m_vScroll->Invalidate();
  }
  Invalidate();
  if (m_transparent && m_parent) m_parent->Invalidate();
  if (m_scrollInvalidatesRoot) GetRootWindow()->Invalidate();
  return m_topLine - old;
}

int UIListBoxCommon::ShiftText(int message, int a) {
  const int old = m_hOffset;
  int64_t offset = old;
  if (message == kMsgPageLeft)
    offset -= kShiftStep;
  else if (message == kMsgPageRight)
    offset += kShiftStep;
  else
    offset += a;
  const int64_t last = std::max<int64_t>(0, static_cast<int64_t>(m_contentWidth) + 16 * m_vBarNeeded - m_w);
  m_hOffset = static_cast<int>(std::clamp<int64_t>(offset, 0, last));
  if (m_hScroll) {
    m_hScroll->SetPos(m_hOffset);
    m_hScroll->Invalidate();
  }
  Invalidate();
  if (m_transparent && m_parent) m_parent->Invalidate();
  return m_hOffset - old;
}

void UIListBoxCommon::MoveSelection(int message, int a) {
  const int count = GetItemCount();
  const int lastVisible = m_topLine + GetVisibleRows() - 1;
  if (count == 0) {
    m_curSel = -1;  // no row to select
  } else if (message == kMsgUp) {
    m_curSel = std::max(m_curSel - 1, 0);
    if (m_curSel < m_topLine) SendMsg(this, kMsgScrollV, -1, 0, 0, 0);
  } else if (message == kMsgDown) {
    m_curSel = std::min(m_curSel + 1, count - 1);
    if (m_curSel > lastVisible) SendMsg(this, kMsgScrollV, 1, 0, 0, 0);
  } else {
    m_curSel = static_cast<int>(std::clamp<int64_t>(a, 0, count - 1));
    if (m_curSel < m_topLine) SendMsg(this, kMsgScrollV, -1, 0, 0, 0);
    if (m_curSel > lastVisible) SendMsg(this, kMsgScrollV, 1, 0, 0, 0);
  }
  Invalidate();
  UpdateScrollBars();
}

intptr_t UIListBoxCommon::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const int arg = static_cast<int>(std::clamp<intptr_t>(a, INT32_MIN, INT32_MAX));
  switch (message) {
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown:
      return ScrollRows(message, arg);
    case kMsgScrollH:
    case kMsgPageLeft:
    case kMsgPageRight:
      return ShiftText(message, arg);
    case kMsgUp:
    case kMsgDown:
    case kMsgListSelect:
      MoveSelection(message, arg);
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

// --- UIListBox --------------------------------------------------------------

UIListBox::UIListBox() = default;
UIListBox::~UIListBox() = default;

std::string_view UIListBox::ItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? std::string_view(m_items[index]) : std::string_view();
}

void UIListBox::AddItem(std::string_view text) {
  m_items.emplace_back(text);
  NoteItemWidth(text);
  UpdateScrollBars();
}

int UIListBox::ItemFromPoint(int x, int y) {
  if (!m_selectable) return -1;
  return UIListBoxCommon::ItemFromPoint(x, y);
}

intptr_t UIListBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgItemLinkClicked) {
    UIEditCtrl::ShowItemLink(c, d, false);
    return 0;
  }
  return UIListBoxCommon::SendMsg(sender, message, a, b, c, d);
}

void UIListBox::SetScrollPos(int position) {
  if (m_vBarNeeded && m_vScroll) m_vScroll->SetPos(position);
  UpdateScrollBars();
}

int UIListBox::GetTextLength() const {
  size_t total = 0;
  for (const std::string& item : m_items) total += item.size();
  return static_cast<int>(std::min<size_t>(total, INT32_MAX));
}

bool UIListBox::CopyText(char* destination, int length) const {
  if (!destination) return false;
  // Never more than the items hold, whatever length the caller passes.
  size_t left = length <= 0 ? SIZE_MAX : static_cast<size_t>(length);
  for (const std::string& item : m_items) {
    if (left == 0) break;
    const size_t n = std::min(left, item.size());
    std::copy_n(item.data(), n, destination);
    destination += n;
    left -= n;
  }
  return true;
}

int UIListBox::SaveToFile(std::string_view path) const {
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Write)) return 0;
  // The logs are read on the player's side with the line ends of the old
  // text-mode files.
  for (const std::string& item : m_items) {
    if (!file.Write(item.data(), item.size()) || !file.Write("\r\n", 2)) return 0;
  }
  return 1;
}

// --- UIListBoxEx ------------------------------------------------------------

UIListBoxEx::UIListBoxEx() {
  m_resetTopLineOnResize = false;
  m_resetRedraws = false;
  m_scrollInvalidatesRoot = true;
}
UIListBoxEx::~UIListBoxEx() = default;

void UIListBoxEx::AddItem(std::string_view text, uint32_t colour) {
  m_items[GetItemCount()] = UIListItemEx{std::string(text), colour};
  NoteItemWidth(text);
  UpdateScrollBars();
}

std::string_view UIListBoxEx::ItemText(int index) const {
  const auto it = m_items.find(index);
  return it != m_items.end() ? std::string_view(it->second.text) : std::string_view();
}

uint32_t UIListBoxEx::RowColour(int index, uint32_t carried) const {
  const auto it = m_items.find(index);
  return it != m_items.end() ? it->second.colour : 0;
}

// --- UIListBoxID ------------------------------------------------------------

UIListBoxID::UIListBoxID() {
  m_resetTopLineOnResize = false;
  m_resetRedraws = false;
  m_scrollInvalidatesRoot = true;
}
UIListBoxID::~UIListBoxID() = default;

void UIListBoxID::AddItem(std::string_view text, int id) {
  m_items[GetItemCount()] = UIListItemID{id, std::string(text)};
  NoteItemWidth(text);
  UpdateScrollBars();
}

std::string_view UIListBoxID::ItemText(int index) const {
  const auto it = m_items.find(index);
  return it != m_items.end() ? std::string_view(it->second.text) : std::string_view();
}

int UIListBoxID::GetItemId(int index) const {
  const auto it = m_items.find(index);
  return it != m_items.end() ? it->second.id : 0;
}
