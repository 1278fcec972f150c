#include "windows/chat/battle_msg_option_wnd.h"

#include <algorithm>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/chat/chat_tabs.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kLabelIds[UIBattleMsgOptionWnd::kOptionCount] = {1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283,
                                                               1284, 1285, 1286, 1287, 1288, 1331, 1549, 1618,
                                                               1619, 1620, 1622, 1623, 2365, 2980};
constexpr int kListTop = 17;
constexpr int kFirstRowY = 22;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

bool AllSet(const std::array<bool, UIBattleMsgOptionWnd::kOptionCount>& flags) {
  return std::all_of(flags.begin(), flags.end(), [](bool on) { return on; });
}

}  // namespace

UIBattleMsgOptionWnd::UIBattleMsgOptionWnd() {
  for (const int id : kLabelIds) m_labels.emplace_back(GetMsgStr(id));
  m_title = GetMsgStr(1289);
}

UIBattleMsgOptionWnd::~UIBattleMsgOptionWnd() = default;

void UIBattleMsgOptionWnd::OnCreate(int width, int height) {
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 14, 1, height - 38);
  AddChild(m_scrollBar);
  MakeBaseButton(*this);
  MakeCloseButton(*this, "ESC", 0);
  m_allOnBox = MakeCheckBox(*this, kAllOnId, 70, 12, " all on", 20, height - 16, m_allOn ? 1 : 0, nullptr);
  m_visibleRows = (height - 38) / kRowHeight;
  UpdateScrollBar();
}

int UIBattleMsgOptionWnd::CountedRows() const {
  const int labels = static_cast<int>(m_labels.size());
  return labels > 0 ? labels + 1 : 0;
}

void UIBattleMsgOptionWnd::UpdateScrollBar() {
  const int total = CountedRows();
  const int extra = total - m_visibleRows;
  if (extra > 0) {
    m_scrolling = true;
    m_scrollBar->SetRange(extra, m_visibleRows, total);
    m_firstRow = std::clamp(m_firstRow, 0, total - m_visibleRows);
    m_scrollBar->SetPos(m_firstRow);
  } else {
    m_scrolling = false;
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_visibleRows, total);
  }
  m_scrollBar->Invalidate();
}

int UIBattleMsgOptionWnd::RowAt(int x, int y) const {
  if (x < 0 || y <= 16 || y >= m_visibleRows * kRowHeight + kListTop) return -1;
  const int row = m_firstRow + (y - kListTop) / kRowHeight;
  return row < static_cast<int>(m_labels.size()) ? row : -1;
}

void UIBattleMsgOptionWnd::OnDraw() {
  const int barHeight = DrawTitleBar(*this, true, m_title.c_str(), 0);
  DrawBodyBackground(*this, barHeight, 0, std::string());
  int rightWidth = 0;
  UiBitmapSize(BasicInterfacePath("itemwin_right.bmp"), &rightWidth, nullptr);
  for (int i = 0; i < (m_h - 42 + 7) / 8; ++i)
    DrawUiBitmap(*this, 0, 19 + 8 * i, BasicInterfacePath("itemwin_left.bmp"), false);
  for (int i = 0; i < (m_h - 38 + 7) / 8; ++i)
    DrawUiBitmap(*this, m_w - rightWidth, 17 + 8 * i, BasicInterfacePath("itemwin_right.bmp"), false);
  FillRect(18, 17, 1, m_h - 21, GetColorChip(14, 6));
  DrawButtonBar(*this, 0, 0, 1);
  const int end = std::min(static_cast<int>(m_labels.size()), m_firstRow + m_visibleRows);
  for (int row = m_firstRow; row < end; ++row) {
    const int y = kFirstRowY + (row - m_firstRow) * kRowHeight;
    if (row == m_hoverRow) {
      FillRect(25, y - 3, m_w - 40, 20, GetColorChip(6, 2));
      FillRect(26, y - 2, m_w - 42, 18, kWhite);
    }
    TextOut(50, y, m_labels[static_cast<size_t>(row)], 0, 0, 12, kBlack, false);
    const bool on = static_cast<size_t>(row) < m_flags.size() && m_flags[static_cast<size_t>(row)];
    DrawUiBitmap(*this, 27, y, BasicInterfacePath(on ? "grp_online.bmp" : "grp_offline.bmp"), true);
  }
}

std::array<bool, UIBattleMsgOptionWnd::kOptionCount>* UIBattleMsgOptionWnd::RecordFlags() const {
  SubChatTabLists& tabs = GetChatTabs();
  auto& list = m_docked ? tabs.attached : tabs.detached;
  const auto found = list.find(m_key);
  return found == list.end() ? nullptr : &found->second.options;
}

void UIBattleMsgOptionWnd::OnLBtnDown(int x, int y) {
  if (y < kListTop) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int row = RowAt(x, y);
  if (row != m_hoverRow) {
    m_hoverRow = row;
    Invalidate();
  }
  if (row < 0) return;
  const auto option = static_cast<size_t>(row);
  m_flags[option] = !m_flags[option];
  // Only a tab that still exists is written: a record made up for a missing
  // key would add a tab nobody asked for.
  if (auto* flags = RecordFlags()) (*flags)[option] = m_flags[option];
  m_allOn = AllSet(m_flags);
  m_allOnBox->SetCheckNoNotify(m_allOn ? 1 : 0);
  m_allOnBox->Invalidate();
  Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDblClk(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnMouseHover(int x, int y) {
  const int row = RowAt(x, y);
  if (row == m_hoverRow) return;
  m_hoverRow = row;
  Invalidate();
}

void UIBattleMsgOptionWnd::OnWheel(int delta) {
  if (!m_scrolling) return;
  const int step = std::min(m_visibleRows - 1, 3);
  SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? step : -step);
}

void UIBattleMsgOptionWnd::SetAllFlags(bool on) {
  m_flags.fill(on);
  if (auto* flags = RecordFlags()) flags->fill(on);
  m_allOn = on;
  Invalidate();
}

void UIBattleMsgOptionWnd::ShowTab(int key, bool docked, int mode) {
  if (key == m_key && docked == m_docked) {
    if (mode != 2) {
      DeleteWnd(kWndBattleMsgOption);
      return;
    }
  } else if (mode == 1) {
    return;
  }
  m_key = key;
  m_docked = docked;
  SubChatTabLists& tabs = GetChatTabs();
  const auto& list = docked ? tabs.attached : tabs.detached;
  const auto found = list.find(key);
  if (found != list.end() && !found->second.name.empty()) {
    m_flags = found->second.options;
    m_allOn = AllSet(m_flags);
    m_allOnBox->SetCheckNoNotify(m_allOn ? 1 : 0);
    m_title = found->second.name + GetMsgStr(1777);
    Invalidate();
  }
  UpdateScrollBar();
}

int UIBattleMsgOptionWnd::ScrollBy(int rows) {
  const int before = m_firstRow;
  m_firstRow = std::clamp(m_firstRow + rows, 0, std::max(CountedRows() - m_visibleRows, 0));
  UpdateScrollBar();
  if (m_firstRow != before) Invalidate();
  return m_firstRow - before;
}

intptr_t UIBattleMsgOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kOptionsId:
          ShowTab(static_cast<int>(b), c != 0, static_cast<int>(d));
          break;
        case kCloseId:
          DeleteWnd(kWndBattleMsgOption);
          break;
        case kAllOnId:
          SetAllFlags(b != 0);
          break;
        default:
          break;
      }
      return 0;
    case kMsgScrollV:
      return ScrollBy(static_cast<int>(a));
    case kMsgPageUp:
      return ScrollBy(-(m_visibleRows - 1));
    case kMsgPageDown:
      return ScrollBy(m_visibleRows - 1);
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
