#include "windows/items/merge_item_wnd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/byte_writer.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kOkId = 161, kCancelId = 162;
constexpr int kGridLeft = 10, kGridTop = 20;
constexpr int kHitX = 15, kHitY = 12, kHitRadius = 10;
constexpr int kMinContentW = 185, kMaxContentW = 360;
constexpr int kMinContentH = 125, kMaxContentH = 230;

constexpr int kMsgTitle = 2169;
constexpr int kMsgTooFew = 2170;
constexpr int kMsgTooltip = 183;

// The inventory record of an offered index; a cleared record once it left.
CItemData InventoryItem(int index) { return SessionInventory().GetInventoryItemByIndex(index); }

int ItemIdOf(int index) {
  const CItemData item = InventoryItem(index);
  return item.m_index != 0 ? item.GetIdNumber() : 0;
}

}  // namespace

CMergeItemWnd::CMergeItemWnd() { m_id = kWndItemMoveBox; }

CMergeItemWnd::~CMergeItemWnd() = default;

void CMergeItemWnd::OnCreate(int width, int height) {
  m_okButton =
      MakeBitmapButton(*this, kOkId, 0, 0, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
  m_cancelButton = MakeBitmapButton(*this, kCancelId, 0, 0, UiPath("btn_cancel.bmp"), UiPath("btn_cancel_a.bmp"),
                                    UiPath("btn_cancel_b.bmp"));
  m_closeButton = MakeCloseButton(*this, "", 240);
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(1, 1, 1, 1);
  AddChild(m_scrollBar);
  Layout(width, height);
}

void CMergeItemWnd::Layout(int width, int height) {
  if (height <= 0) return;
  const int c = std::clamp((width - 20) / kCell * kCell + 10, kMinContentW, kMaxContentW);
  const int d = std::clamp((height - 50) / kCell * kCell + 20, kMinContentH, kMaxContentH);
  Resize(c + 10, d + 30);
  m_columns = (m_w - 20) / kCell;
  m_rows = (m_h - 50) / kCell;
  m_cells = m_columns * m_rows;
  UpdateScrollBar();
}

void CMergeItemWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  if (m_okButton) m_okButton->Move(width - 110, height - 25);
  if (m_cancelButton) m_cancelButton->Move(width - 60, height - 25);
  if (m_closeButton) m_closeButton->Move(width - 14, 3);
  if (m_resizer) m_resizer->Move(width - 15, height - 15);
  if (m_scrollBar) m_scrollBar->Create(width - 15, 17, 1, height - 38);
  UpdateScrollBar();
}

void CMergeItemWnd::UpdateScrollBar() {
  const int columns = std::max(m_columns, 1);
  int total = m_itemCount / columns;
  // An exact positive multiple of the columns gets one empty row more.
  if (total > 0) ++total;
  m_maxFirstRow = total - m_rows;
  if (m_maxFirstRow <= 0) {
    m_firstRow = 0;
    m_maxFirstRow = 0;
  } else {
    m_firstRow = std::clamp(m_firstRow, 0, m_maxFirstRow);
  }
  if (!m_scrollBar) return;
  m_scrollBar->SetRange(m_maxFirstRow, m_rows, total);
  m_scrollBar->SetPos(m_firstRow);
  m_scrollBar->Invalidate();
}

void CMergeItemWnd::SetItemList(const uint16_t* indexes, int n) {
  if (!indexes || n < 0) return;
  // Every offered index gets its box and its cell, held or not: one the
  // inventory does not hold keeps its box hidden and its cell empty.
  for (int i = 0; i < n; ++i) {
    auto* box = new UICheckBox();
    box->Create(120, 12);
    box->SetBitmaps(UiPath("checkbox_1.bmp").c_str(), UiPath("checkbox_0.bmp").c_str(), nullptr);
    int bw = 0, bh = 0;
    if (UiBitmapSize(UiPath("checkbox_1.bmp"), &bw, &bh) && bw > 0 && bh > 0) box->Resize(bw, bh);
    box->m_groupId = indexes[i];
    box->SetShow(false);
    box->m_grouped = 1;
    box->SetCheckNoNotify(0);
    m_boxes.push_back(box);
    AddChild(box);
  }
  // A later list adds its boxes to those there: every box takes part.
  m_itemCount = static_cast<int>(m_boxes.size());
  Layout(m_w, m_h);
}

int CMergeItemWnd::GetIndexAtPoint(int x, int y) const {
  const int dx = x - kGridLeft, dy = y - kGridTop;
  if (dx < 0 || dy < 0) return -1;
  const int column = dx / kCell;
  if (column >= m_columns) return -1;
  const int cell = column + (dy / kCell + m_firstRow) * m_columns;
  if (cell >= m_itemCount) return -1;
  const int hx = dx % kCell - kHitX, hy = dy % kCell - kHitY;
  if (std::sqrt(static_cast<double>(hx * hx + hy * hy)) >= kHitRadius) return -1;
  return m_boxes[static_cast<size_t>(cell)]->m_groupId;
}

void CMergeItemWnd::SelectSameItems(int index) {
  if (!IsCtrlHeld()) return;
  const int id = ItemIdOf(index);
  bool select = false;
  for (UICheckBox* box : m_boxes) {
    if (ItemIdOf(box->m_groupId) != id) continue;
    const bool clicked = box->m_groupId == index;
    if ((clicked && box->GetCheck() == 1) || (!clicked && box->GetCheck() == 0)) {
      select = true;
      break;
    }
  }
  for (UICheckBox* box : m_boxes) box->SetCheckNoNotify(ItemIdOf(box->m_groupId) == id && select ? 1 : 0);
  Invalidate();
}

std::vector<uint16_t> CMergeItemWnd::CollectChecked() const {
  std::vector<uint16_t> out;
  for (const UICheckBox* box : m_boxes)
    if (box->GetCheck() == 1) out.push_back(static_cast<uint16_t>(box->m_groupId));
  return out;
}

void CMergeItemWnd::SendMerge() {
  const std::vector<uint16_t> indexes = CollectChecked();
  if (indexes.size() < 2) {
    ShowRedChatLine(GetMsgStr(kMsgTooFew));
    return;
  }
  plat::ByteWriter packet;
  packet.U16(kPacketMerge);
  packet.U16(static_cast<uint16_t>(4 + 2 * indexes.size()));
  for (const uint16_t index : indexes) packet.U16(index);
  SendWindowPacket(packet.Data());
}

void CMergeItemWnd::SendCancel() {
  plat::ByteWriter packet;
  packet.U16(kPacketCancel);
  SendWindowPacket(packet.Data());
  WindowMgr().DeleteWindow(kWndItemMoveBox);
}

void CMergeItemWnd::SetMergedAmount(int index, int amount) {
  CItemData copy = InventoryItem(index);
  if (copy.m_index == 0) return;
  SessionInventory().RemoveInventoryItemAmount(index, copy.m_count);
  copy.m_count = amount;
  SessionInventory().AddInventoryItem(copy, true);
}

intptr_t CMergeItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgCheckGroup:
      SelectSameItems(static_cast<int>(a));
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        SendMerge();
      } else if (a == kCancelId || a == kCloseButtonId) {
        SendCancel();
      }
      return 0;
    case kMsgScrollV:
      if (a != 0) {
        m_firstRow += static_cast<int>(std::clamp<intptr_t>(a, -100000, 100000));
        UpdateScrollBar();
        Invalidate();
      }
      return 0;
    case kMsgResize:
      if (a == kGripCorner) Layout(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgFeatureValues:
      // The offered list: a = the u16 indexes, b = their count.
      SetItemList(reinterpret_cast<const uint16_t*>(a), static_cast<int>(std::clamp<intptr_t>(b, 0, 0xFFFF)));
      return 0;
    case kMsgRefresh:
      SetMergedAmount(static_cast<int>(a), static_cast<int>(b));
      return 0;
    case kMsgEnter:
    case kMsgEscape:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    default:
      return 0;
  }
}

void CMergeItemWnd::OnLBtnDown(int x, int y) {
  if (y <= kTitleStripHeight - 1) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int index = GetIndexAtPoint(x, y);
  for (UICheckBox* box : m_boxes) {
    if (box->m_groupId != index) continue;
    box->SetCheckNoNotify(box->GetCheck() == 1 ? 0 : 1);
    break;
  }
  SelectSameItems(index);
  Invalidate();
}

void CMergeItemWnd::OnMouseHover(int x, int y) {
  const int index = GetIndexAtPoint(x, y);
  if (index < 0) return;
  const CItemData item = InventoryItem(index);
  if (item.m_index == 0) return;
  const std::string text = FormatTableText(GetMsgStr(kMsgTooltip), {item.GetItemName(), std::to_string(item.m_count)});
  ShowItemBalloon(*this, x, y, text, CSessionLookups::GetItemNameColor(item));
}

void CMergeItemWnd::OnWheel(int delta) {
  if (m_maxFirstRow == 0) return;
  const int step = std::min(m_rows - 1, 3);
  SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? step : -step);
}

void CMergeItemWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), m_w);
  FillRect(0, kTitleStripHeight, m_w, m_h, GetColorChip(2, 2));
  for (int i = 0; i < m_cells; ++i)
    DrawItemSlotBg(*this, kGridLeft + kCell * (i % m_columns), kGridTop + kCell * (i / m_columns));
  for (UICheckBox* box : m_boxes) box->SetShow(false);
  for (int i = 0; i < m_cells; ++i) {
    const int number = m_firstRow * m_columns + i;
    if (number >= m_itemCount) break;
    UICheckBox* box = m_boxes[static_cast<size_t>(number)];
    const CItemData item = InventoryItem(box->m_groupId);
    if (item.m_index == 0) continue;
    const int x = kGridLeft + kCell * (i % m_columns), y = kGridTop + kCell * (i / m_columns);
    box->SetShow(true);
    box->Move(x, y + 20);
    DrawItemIconWithCount(*this, x + 5, y + 2, item);
  }
  DrawButtonBar(*this, 2, m_w, 1);
}

void RegisterMergeItemWindow(UIWindowMgr& mgr) {
  UIWindowClass merge;
  merge.construct = [] { return std::make_unique<CMergeItemWnd>(); };
  merge.width = 1;
  merge.height = 1;
  merge.place = [](int sw, int sh, int* x, int* y) {
    *x = sw / 2;
    *y = sh / 2;
  };
  mgr.RegisterWindowClass(kWndItemMoveBox, std::move(merge));
}
