#include "windows/npc/item_identify_wnd.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/session_inventory.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

constexpr int kWheelRows = 3;
constexpr int kScrollBarInset = 15;
constexpr int kScrollBarShorter = 55;
constexpr int kButtonBarStyle = 2;
int g_chosenPetEggIndex = 0;

}  // namespace

int GetChosenPetEggIndex() { return g_chosenPetEggIndex; }
void SetChosenPetEggIndex(int index) { g_chosenPetEggIndex = index; }

UIItemIdentifyWnd::UIItemIdentifyWnd() = default;

UIItemIdentifyWnd::~UIItemIdentifyWnd() = default;

void UIItemIdentifyWnd::StoreInfo() {
  if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIItemIdentifyWnd::OnCreate(int width, int height) {
  m_title = GetMsgStr(kTitleMsg);
  m_topRow = 0;
  m_selected = -1;
  m_perRow = 1;
  m_visibleRows = 4;
  m_scrollNeeded = false;
  m_scroll = new UIScrollBar();
  m_scroll->Create(width - kScrollBarInset, kRowTop, 1, height - kScrollBarShorter);
  AddChild(m_scroll);
  UpdateScroll();
  MakeBitmapButton(*this, kCtrlOk, width - 92, height - 24, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                   UiPath("btn_ok_b.bmp"));
  MakeBitmapButton(*this, kCtrlCancel, width - 46, height - 24, UiPath("btn_cancel.bmp"), UiPath("btn_cancel_a.bmp"),
                   UiPath("btn_cancel_b.bmp"));
  m_defPushId = kCtrlOk;
}

void UIItemIdentifyWnd::UpdateScroll() {
  const int entries = static_cast<int>(m_rows.size());
  const int perRow = std::max(1, m_perRow);
  const int rows = (entries + perRow - 1) / perRow;
  const int over = rows - m_visibleRows;
  if (over <= 0) {
    m_scrollNeeded = false;
    m_topRow = 0;
    if (m_scroll) m_scroll->SetRange(0, m_visibleRows, rows);
  } else {
    m_scrollNeeded = true;
    m_topRow = std::clamp(m_topRow, 0, rows - m_visibleRows);
    if (m_scroll) {
      m_scroll->SetRange(over, m_visibleRows, rows);
      m_scroll->SetPos(m_topRow);
    }
  }
  if (m_scroll) m_scroll->Invalidate();
}

int UIItemIdentifyWnd::ScrollBy(int rows) {
  const int before = m_topRow;
  m_topRow += rows;
  if (m_topRow != before) {
    UpdateScroll();
    Invalidate();
  }
  return m_topRow - before;
}

int UIItemIdentifyWnd::HitRow(int x, int y) const {
  if (!(x > 3 && x <= m_w - 14 && y > kRowTop - 1 && y < m_visibleRows * kRowHeight + kRowTop)) return -1;
  const int perRow = std::max(1, m_perRow);
  const int index = m_topRow * perRow + ((y - kRowTop) / kRowHeight) * perRow;
  return index >= 0 && index < static_cast<int>(m_rows.size()) ? index : -1;
}

void UIItemIdentifyWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleStripHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (GetUIReplaySink().IsPlaying()) return;
  const int row = HitRow(x, y);
  if (row != m_selected) {
    m_selected = row;
    Invalidate();
  }
}

void UIItemIdentifyWnd::OnLBtnDblClk(int x, int y) {
  OnLBtnDown(x, y);
  SendMsg(this, kMsgButtonClick, kCtrlOk);
}

void UIItemIdentifyWnd::OnWheel(int delta) {
  if (!m_scrollNeeded) return;
  SendMsg(m_scroll, kMsgScrollV, delta >= 0 ? -kWheelRows : kWheelRows);
}

void UIItemIdentifyWnd::AppendInventoryItem(int index) {
  CItemData item;
  item = SessionInventory().GetInventoryItemByIndex(index);
  m_rows.push_back(item);
  SendMsg(this, kMsgRefresh);
}

void UIItemIdentifyWnd::ClearRows() {
  m_rows.clear();
  m_selected = -1;
  m_topRow = 0;
  UpdateScroll();
  Invalidate();
}

bool UIItemIdentifyWnd::FillFromIndexList(std::span<const uint8_t> packet) {
  plat::ByteReader r(packet.data(), packet.size());
  uint16_t id = 0, length = 0;
  if (!r.Read(id) || !r.Read(length) || length != packet.size()) return false;
  SendMsg(this, kMsgClearList);
  int16_t index = 0;
  while (r.Read(index)) {
    if (SessionInventory().HasInventoryIndex(index))
      m_rows.push_back(SessionInventory().GetInventoryItemByIndex(index));
  }
  SendMsg(this, kMsgRefresh);
  return true;
}

void UIItemIdentifyWnd::PlaceByRecord(UILayoutRecord* record) {
  m_record = record;
  const int sw = UIScreenWidth(), sh = UIScreenHeight();
  PlaceByLayoutRecord(*this, m_record, kWidth, kHeight, (sw - 640) / 2 + 200, sh * 200 / 480);
}

void UIItemIdentifyWnd::RecordPush(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), m_selected, static_cast<int>(d));
  if (GetUIReplaySink().IsPlaying()) m_selected = static_cast<int>(c);
}

void UIItemIdentifyWnd::OnButton(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordPush(a, b, c, d);
  if (a == kCtrlOk) {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_rows.size())) return;
    AnswerOk(static_cast<size_t>(m_selected));
    Close();
  } else if (a == kCtrlCancel) {
    AnswerCancel();
    Close();
  }
}

void UIItemIdentifyWnd::AnswerOk(size_t row) { SendGameModeRequest(kReqIdentify, m_rows[row].m_index); }

void UIItemIdentifyWnd::AnswerCancel() { SendGameModeRequest(kReqIdentify, -1); }

void UIItemIdentifyWnd::Close() {
  if (m_windowId >= 0 && GetWnd(m_windowId) == this) {
    DeleteWnd(m_windowId);
  } else {
    PostDeleteWnd(this);
  }
}

intptr_t UIItemIdentifyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (!Takes(message)) return 0;
  switch (message) {
    case kMsgButtonClick:
      OnButton(a, b, c, d);
      return 0;
    case kMsgScrollV:
      return ScrollBy(static_cast<int>(a));
    case kMsgPageUp:
      return ScrollBy(-(m_visibleRows - 1));
    case kMsgPageDown:
      return ScrollBy(m_visibleRows - 1);
    case kMsgChoiceAddItem:
      AppendInventoryItem(static_cast<int>(b));
      return 0;
    case kMsgLayoutRecord:
      PlaceByRecord(reinterpret_cast<UILayoutRecord*>(a));
      return 0;
    case kMsgRefresh:
      UpdateScroll();
      Invalidate();
      return 0;
    case kMsgClearList:
      ClearRows();
      return 0;
    case kMsgRestoreSnapshot:
      RestoreIndexList(reinterpret_cast<const uint8_t*>(a), b);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

std::vector<uint8_t> UIItemIdentifyWnd::IndexListPacket(bool zeroIndexes) const {
  // A packet's length is 16 bits: the rows past that are left out.
  const size_t count = std::min<size_t>(m_rows.size(), (0xFFFF - 4) / 2);
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  w.U16(ListPacketId());
  w.U16(static_cast<uint16_t>(4 + 2 * count));
  for (size_t i = 0; i < count; ++i) w.U16(static_cast<uint16_t>(zeroIndexes ? 0 : m_rows[i].m_index));
  return out;
}

void UIItemIdentifyWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, SnapBegin(), nullptr, 0);
  const std::vector<uint8_t> list = IndexListPacket(false);
  MakeWindowStateRecord(&bytes, SnapList(), list.data(), list.size());
  MakeWindowStateRecord(&bytes, SnapEnd(), nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}

void UIItemIdentifyWnd::RestoreIndexList(const uint8_t* bytes, intptr_t size) {
  if (!bytes || size <= 0) return;
  ReadWindowStateRecords(std::span<const uint8_t>(bytes, static_cast<size_t>(size)), SnapBegin(), SnapEnd(),
                         [this](uint16_t tag, std::span<const uint8_t> payload) {
                           if (tag == SnapList()) FillFromIndexList(payload);
                         });
}

void UIItemIdentifyWnd::DrawSelectionBar(int y) { FillRect(5, y - 3, m_w - 24, 30, GetColorChip(6, 2)); }

void UIItemIdentifyWnd::DrawFrame(bool withIcon) {
  const int barHeight = DrawTitleBar(*this, withIcon, m_title.c_str(), 0);
  DrawBodyBackground(*this, barHeight, m_w, "");
  DrawButtonBar(*this, kButtonBarStyle, m_w, 1);
}

void UIItemIdentifyWnd::OnDraw() {
  DrawFrame(false);
  DrawRows();
}

void UIItemIdentifyWnd::DrawRows() {
  const int perRow = std::max(1, m_perRow);
  const size_t first = static_cast<size_t>(std::max(0, m_topRow * perRow));
  const size_t shown = static_cast<size_t>(m_visibleRows * perRow);
  for (size_t i = first, drawn = 0; i < m_rows.size() && drawn < shown; ++i, ++drawn) {
    const int y = RowY(static_cast<int>(drawn) / perRow);
    if (static_cast<int>(i) == m_selected) DrawSelectionBar(y);
    DrawItemIcon(*this, 8, y, m_rows[i]);
    DrawItemNameLines(*this, 40, y, m_rows[i], 0, false);
  }
}
