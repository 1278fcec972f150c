#include "ui/controls/list_box_variants.h"

#include <algorithm>
#include <string>

#include "ui/balloon_text.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

UIListBoxHost g_listBoxHost;  // set at start-up, reset by tests

constexpr int kBalloonWrap = 50;
constexpr int kBalloonDx = 80;
constexpr int kBalloonDy = -6;

}  // namespace

void SetUIListBoxHost(const UIListBoxHost& host) { g_listBoxHost = host; }
const UIListBoxHost& GetUIListBoxHost() { return g_listBoxHost; }

// --- UIListBoxNavi ----------------------------------------------------------

UIListBoxNavi::UIListBoxNavi() { m_resetRedraws = false; }
UIListBoxNavi::~UIListBoxNavi() = default;

void UIListBoxNavi::AddItem(std::string_view text) {
  m_rowValues.push_back(0);
  UIListBox::AddItem(text);
}

void UIListBoxNavi::ResetContent() {
  UIListBox::ResetContent();
  m_rowValues.clear();
  m_rowBase = -1;
  UpdateScrollBars();
}

void UIListBoxNavi::OnDraw() {
  // Always from black, whatever text colour was set.
  const uint32_t saved = m_textColor;
  m_textColor = 0;
  UIListBox::OnDraw();
  m_textColor = saved;
}

uint32_t UIListBoxNavi::RowColour(int index, uint32_t carried) const {
  const auto value = [this](int i) { return i >= 0 && i < static_cast<int>(m_rowValues.size()) ? m_rowValues[i] : 0; };
  if (value(index) == 1) return m_markColor;
  // The colour goes back to black after a marked row.
  return value(index - 1) == 1 ? 0 : carried;
}

void UIListBoxNavi::OnLBtnDown(int x, int y) {
  if (GetUIReplaySink().IsPlaying()) return;
  m_curSel = ItemFromPoint(x, y);
  if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, m_curSel, 0, 0);
  Invalidate();
}

void UIListBoxNavi::SetLineValue(int row, int value) {
  const int64_t index = static_cast<int64_t>(row) + m_rowBase;
  if (index < 0 || index >= GetItemCount() || index >= static_cast<int64_t>(m_rowValues.size())) return;
  m_rowValues[static_cast<size_t>(index)] = value;
  Invalidate();
}

void UIListBoxNavi::ClearLineValues() {
  std::fill(m_rowValues.begin(), m_rowValues.end(), 0);
  Invalidate();
}

void UIListBoxNavi::SetMarkColor(uint32_t colour) {
  m_markColor = colour;
  Invalidate();
}

// --- UIListBox_NaviSearch ----------------------------------------------------

namespace {
constexpr int kNaviBarSize = 13;
constexpr int kNaviBarThickness = 12;
constexpr int kNaviBarInset = 7;
constexpr uint32_t kNaviEdgeColour = 0xDEDEEB;  // (235, 222, 222), GDI order
constexpr int kNaviFontHeight = 12;
constexpr int kNaviTextX = 3;
}  // namespace

UIListBox_NaviSearch::UIListBox_NaviSearch() = default;
UIListBox_NaviSearch::~UIListBox_NaviSearch() = default;

std::string UIListBox_NaviSearch::IconPicture(int code) {
  const char* name = nullptr;
  switch (code) {
    case kNaviIconMap:
      name = "icon_list_map.bmp";
      break;
    case kNaviIconNpc:
      name = "icon_list_npc.bmp";
      break;
    case kNaviIconMonster:
      name = "icon_list_mob.bmp";
      break;
    case kNaviIconStart:
      name = "icon_list_Start.bmp";
      break;
    case kNaviIconRoute:
      name = "icon_list_Riute.bmp";
      break;
    case kNaviIconTarget:
      name = "icon_list_Target.bmp";
      break;
    default:
      return {};
  }
  return std::string(kUiFolder) + "navigation_interface3\\" + name;
}

void UIListBox_NaviSearch::OnCreate(int width, int height) {
  m_vScroll = new UIScrollBar_Navi();
  m_vScroll->Create(width - kNaviBarInset, 0, 1, height);
  AddChild(m_vScroll);
  m_hScroll = new UIScrollBar();
  m_hScroll->Create(0, height - kNaviBarSize, 0, width - kNaviBarSize);
  AddChild(m_hScroll);
}

void UIListBox_NaviSearch::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (m_vScroll) {
    m_vScroll->Resize(kNaviBarThickness, height);
    m_vScroll->Move(width - kNaviBarSize, 0);
  }
  if (m_hScroll) {
    m_hScroll->Resize(width - kNaviBarSize, kNaviBarThickness);
    m_hScroll->Move(0, height - kNaviBarSize);
  }
  UpdateScrollBars();
}

void UIListBox_NaviSearch::UpdateScrollBars() {
  const int visible = GetVisibleRows();
  const int count = GetItemCount();
  m_vBarNeeded = count > visible ? 1 : 0;
  if (!m_vScroll) return;
  m_vScroll->SetRange(m_vBarNeeded ? count - visible + m_extraLines : 0, visible, count);
  m_vScroll->Invalidate();
}

void UIListBox_NaviSearch::AddLine(std::string_view text, int iconCode) {
  m_iconCodes.push_back(iconCode);
  AddItem(text);
}

int UIListBox_NaviSearch::GetIconCode(int row) const {
  return row >= 0 && row < static_cast<int>(m_iconCodes.size()) ? m_iconCodes[static_cast<size_t>(row)] : 0;
}

void UIListBox_NaviSearch::ResetContent() {
  UIListBox::ResetContent();
  m_iconCodes.clear();
}

void UIListBox_NaviSearch::OnLBtnDown(int x, int y) {
  m_curSel = ItemFromPoint(x, y);
  if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, m_curSel, 0, 0);
  Invalidate();
}

void UIListBox_NaviSearch::OnWheel(int delta) {
  if (m_vBarNeeded) SendMsg(m_vScroll, kMsgScrollV, delta < 0 ? kWheelRows : -kWheelRows, 0, 0, 0);
}

void UIListBox_NaviSearch::OnDraw() {
  ClearBackground();
  FillRect(m_w - 1, 0, 1, m_h, kNaviEdgeColour);
  uint32_t colour = 0;
  const int end = GetDrawEnd();
  for (int i = std::max(m_topLine, 0); i < end; ++i) {
    const int y = (i - m_topLine) * m_lineHeight;
    if (i == m_curSel) FillRect(0, y, m_w, m_lineHeight - 1, m_highlightColor);
    int x = kNaviTextX - m_hOffset;
    const int code = GetIconCode(i);
    if (code > 0) {
      const std::string picture = IconPicture(code);
      if (!picture.empty()) DrawUiBitmapAt(*this, x, y, picture, false);
      x += kIconWidth;
    }
    TextOutWithColorCodes(x, y, ItemText(i), 0, &colour, 0, kNaviFontHeight);
  }
}

// --- UIListBoxTitle ---------------------------------------------------------

UIListBoxTitle::UIListBoxTitle() { m_lineHeight = 15; }
UIListBoxTitle::~UIListBoxTitle() = default;

void UIListBoxTitle::ClearBackground() {
  if (m_transparent == 1) {
    UIListBoxID::ClearBackground();
    return;
  }
  ClearDC(static_cast<uint32_t>(m_bgRed & 0xFF) | static_cast<uint32_t>(m_bgGreen & 0xFF) << 8 |
          static_cast<uint32_t>(m_bgBlue & 0xFF) << 16);
}

void UIListBoxTitle::DrawRowBackground(int index, int row) {
  const auto isNew = GetUIListBoxHost().isNewTitleId;
  if (index != m_curSel && isNew && isNew(GetItemId(index))) {
    FillRect(0, row * m_lineHeight, m_w, m_lineHeight - 1, m_newEntryColor);
    return;
  }
  UIListBoxID::DrawRowBackground(index, row);
}

// --- UIServerListBox --------------------------------------------------------

UIServerListBox::UIServerListBox() = default;
UIServerListBox::~UIServerListBox() = default;

void UIServerListBox::RemoveBalloon() {
  if (!m_balloon) return;
  // The manager may have closed it already (a mode change closes every window).
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.IsWindowAlive(m_balloon)) mgr.PostDeleteWindow(m_balloon);
  m_balloon = nullptr;
}

void UIServerListBox::OnMouseHover(int x, int y) {
  const int row = ItemFromPoint(x, y);
  if (m_hoverTexts.empty()) return;
  const bool hasText = row >= 0 && row < static_cast<int>(m_hoverTexts.size()) && !m_hoverTexts[row].empty();
  RemoveBalloon();
  UIWindowMgr& mgr = WindowMgr();
  if (!hasText) return;
  auto* balloon = new UIColorTransBalloonText();
  balloon->Create(8, 8);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  balloon->Move(sx + kBalloonDx, mgr.GetMouseY() + kBalloonDy);
  mgr.AddWindow(balloon);
  balloon->SetText(m_hoverTexts[row], kBalloonWrap);
  m_balloon = balloon;
}
