#include "windows/items/item_base_wnd.h"

#include "session/session_ids.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/replay_drag_record.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kMinWidth = 232, kMaxWidth = 320, kBaseWidth = 280;
constexpr int kMinHeight = 102, kMaxHeight = 240, kFrameHeight = 38;
constexpr int kBorderStep = 8;
constexpr int kMinimisedHeight = 17;
constexpr int kScrollBarY = 14;

int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

UIItemBaseWnd::UIItemBaseWnd() = default;
UIItemBaseWnd::~UIItemBaseWnd() = default;

bool UIItemBaseWnd::IsHiddenRecord(const CItemData& item) {
  return item.m_damaged != 0 && CSessionIds::IsPetEggItem(item.GetIdNumber());
}

void UIItemBaseWnd::OnDrop(int x, int y, const DragState* drag) { EndItemDrag(); }

void UIItemBaseWnd::RecordReplayItemEvent(int x, int y, const DragState* drag, int targetWindowId) {
  if (drag && GetWnd(targetWindowId)) RecordReplayDrop(targetWindowId, x, y, *drag);
}

int UIItemBaseWnd::SnapWidth(int wanted) {
  const int width = std::clamp(wanted, kMinWidth, kMaxWidth) - kBaseWidth;
  return kBaseWidth + width / kCell * kCell;  // truncated toward zero
}

void UIItemBaseWnd::AddGridScrollBar(int width, int rowsHeight) {
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, kScrollBarY, 1, rowsHeight);
  AddChild(m_scrollBar);
}

void UIItemBaseWnd::ResizeGrid(int width, int height, int columns, int rowsHeight) {
  Resize(width, height);
  m_columns = columns;
  m_rows = std::max(0, rowsHeight / kCell);
  if (m_resizer) m_resizer->Move(width - 15, height - 15);
  if (m_scrollBar) m_scrollBar->Create(width - 15, kScrollBarY, 1, rowsHeight);
  UpdateScrollBar();
}

CItemData UIItemBaseWnd::PressRecord(int x, int y, int selected, int* highlighted) {
  if (selected != *highlighted) {
    *highlighted = selected;
    Invalidate();
  }
  if (IsReplayPlaying()) return CItemData();
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) return item;
  const CItemData chosen = GetItemByPosition(*highlighted);
  if (chosen.m_index != 0) ShowItemInfo(chosen, 1);
  return chosen;
}

CItemData UIItemBaseWnd::AltPressRecord(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0 || IsAltHeld()) return item;
  ShowItemInfo(item, 0);
  return CItemData();
}

void UIItemBaseWnd::ShowIndexedRecords(const std::list<CItemData>& list) {
  m_itemList.clear();
  for (const CItemData& item : list)
    if (item.m_index != 0) m_itemList.push_back(item);
  Invalidate();
  UpdateScrollBar();
}

int UIItemBaseWnd::PositionOfCell(int cell) const {
  int found = -1;
  ForEachShown([&](int position, int k, const CItemData&) {
    if (k != cell) return true;
    found = position;
    return false;
  });
  return found;
}

int UIItemBaseWnd::GetItemIndexAtPoint(int x, int y) const {
  if (x < kGridX || y <= kGridY - 1 || y >= kGridY + kCell * m_rows) return -1;
  const int column = std::min((x - kGridX) / kCell, std::max(m_columns, 1) - 1);
  const int row = (y - kGridY) / kCell;
  return PositionOfCell(column + row * std::max(m_columns, 1));
}

CItemData UIItemBaseWnd::GetItemAtPoint(int x, int y) const {
  if (x < kGridX || x >= m_w - 20 || y <= kGridY - 1 || y >= kGridY + kCell * m_rows) return CItemData();
  const int column = (x - kGridX) / kCell;
  if (column > m_columns - 1) return CItemData();
  const int position = PositionOfCell(column + (y - kGridY) / kCell * std::max(m_columns, 1));
  return position < 0 ? CItemData() : m_itemList[static_cast<size_t>(position)];
}

CItemData UIItemBaseWnd::GetItemByPosition(int n) const {
  if (n < 0 || static_cast<size_t>(n) >= m_itemList.size()) return CItemData();
  return m_itemList[static_cast<size_t>(n)];
}

void UIItemBaseWnd::UpdateScrollBar() {
  if (!m_scrollBar) return;
  const int columns = std::max(m_columns, 1);
  const int count = static_cast<int>(std::min<size_t>(m_itemList.size(), INT32_MAX / 2));
  const int total = (count + columns - 1) / columns;
  int d = total - m_rows;
  if (d < 0) {
    d = 0;
    m_canScroll = 0;
  } else {
    m_canScroll = d != 0 ? 1 : 0;
  }
  if (m_canScroll) {
    m_scrollBar->SetRange(d, m_rows, total);
    m_firstRow = std::clamp(m_firstRow, 0, total - m_rows);
    m_scrollBar->SetPos(m_firstRow);
  } else {
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_rows, total);
  }
  m_scrollBar->Invalidate();
}

int UIItemBaseWnd::ScrollBy(int delta) {
  const int before = m_firstRow;
  m_firstRow += delta;
  if (m_firstRow != before) {
    UpdateScrollBar();
    Invalidate();
  }
  return m_firstRow - before;
}

void UIItemBaseWnd::OnWheel(int delta) {
  if (m_canScroll != 1) return;
  const int step = std::min(m_rows - 1, 3);
  SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? step : -step);
}

intptr_t UIItemBaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case 3:
      if (m_canScroll == 1) SendMsg(m_scrollBar, kMsgScrollV, -m_rows);
      return 0;
    case 4:
      if (m_canScroll == 1) SendMsg(m_scrollBar, kMsgScrollV, m_rows);
      return 0;
    case kMsgButtonClick:
    case 23:
      return 0;
    case kMsgScrollV:
      return ScrollBy(static_cast<int>(std::clamp<intptr_t>(a, -100000, 100000)));
    case kMsgPageUp:
      return ScrollBy(-(m_rows - 1));
    case kMsgPageDown:
      return ScrollBy(m_rows - 1);
    case kMsgResize: {
      if (a != kGripCorner) return 0;
      const int width = SnapWidth(static_cast<int>(b));
      const int height =
          kFrameHeight + (std::clamp(static_cast<int>(c), kMinHeight, kMaxHeight) - kFrameHeight) / kCell * kCell;
      if (width != m_w || height != m_h) {
        Resize(width, height);
        m_columns = (width - kGridX) / kCell;
        m_rows = (height - kFrameHeight) / kCell;
        if (m_resizer) m_resizer->Move(width - 15, height - 15);
        if (m_scrollBar) m_scrollBar->Create(width - 15, kGridY, 1, height - kFrameHeight);
        UpdateScrollBar();
      }
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemBaseWnd::DrawItemWindowSideBorders(UIWindow& wnd, int span) {
  const std::string left = BasicInterfacePath("itemwin_left.bmp");
  const std::string right = BasicInterfacePath("itemwin_right.bmp");
  int rightWidth = 0;
  UiBitmapSize(right, &rightWidth, nullptr);
  const int tiles = CeilDiv(span, kBorderStep);
  for (int i = 0; i < tiles; ++i) {
    DrawUiBitmap(wnd, 0, kGridY + i * kBorderStep, left, false);
    DrawUiBitmap(wnd, wnd.m_w - rightWidth, kGridY + i * kBorderStep, right, false);
  }
}

void UIItemBaseWnd::DrawItemWindowLeftoverStrips(UIWindow& wnd, int span) {
  const uint32_t body = GetColorChip(2, 2);
  wnd.FillRect(20, kGridY, (wnd.m_w - 60) % kCell, span, body);
  wnd.FillRect(20, kGridY + kCell * (span / kCell), wnd.m_w - 24, span % kCell, body);
}

void UIItemBaseWnd::OnDraw() {
  DrawTitleBar(*this, false, nullptr, m_w);
  if (m_h == kMinimisedHeight) return;
  const int span = m_h - kFrameHeight;
  DrawSideBorders(span);
  DrawLeftoverStrips(span);
  DrawButtonBar(*this, m_buttonBarStyle ? 2 : 0, m_w, 1);
  for (int c = 0; c < (m_w - kGridX) / kCell; ++c)
    for (int r = 0; r < span / kCell; ++r) DrawItemSlotBg(*this, kGridX + kCell * c, kGridY + kCell * r);
  const int columns = std::max(m_columns, 1);
  ForEachShown([&](int, int cell, const CItemData& item) {
    const int x = 44 + kCell * (cell % columns), y = 21 + kCell * (cell / columns);
    if (m_showCount == 1) {
      DrawItemIconWithCount(*this, x, y, item);
    } else {
      DrawItemIcon(*this, x, y, item);
    }
    return true;
  });
}
