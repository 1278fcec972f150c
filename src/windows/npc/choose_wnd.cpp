#include "windows/npc/choose_wnd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "ui/controls/list_box.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/npc/npc_common.h"
#include "windows/status/exit_boxes.h"
#include "windows/status/frame_helpers.h"

namespace {
constexpr size_t kRestoredRowBytes = 259;
constexpr uint32_t kListBack = 240;

// The row an entry shows: an item line shows the item's name (nothing for id
// 0, nothing of what follows the id), anything else the text as it is.
std::string EntryRow(const char* text) {
  int itemId = 0;
  size_t consumed = 0;
  if (!ParseItemIdLine(text, &itemId, &consumed)) return text;
  if (itemId == 0) return {};
  CItemData item;
  item.SetItemId(itemId);
  char name[128] = {};
  item.GetBaseName(name, sizeof name);
  return name;
}
}  // namespace

UIListBox* MakeChoiceControls(UIFrameWnd& wnd, int width, int height) {
  auto* list = new UIListBox();
  list->Create(12, 26, std::max(width - 24, 20), std::max(height - 55, 30), 0);
  list->m_bgRed = list->m_bgGreen = list->m_bgBlue = kListBack;
  list->m_id = kCtrlOk;
  list->m_curSel = -1;  // nothing chosen until the player picks a row
  wnd.AddChild(list);
  MakeStemButton(wnd, kCtrlOk, width - 92, height - 24, "btn_ok", "btn_ok_a", "btn_ok_b");
  MakeStemButton(wnd, kCtrlCancel, width - 46, height - 24, "btn_cancel", "btn_cancel_a", "btn_cancel_b");
  wnd.m_defPushId = kCtrlOk;
  return list;
}

UIChooseWnd::UIChooseWnd() { m_id = kWndNpcMenu; }
UIChooseWnd::~UIChooseWnd() { StoreInfo(); }

void UIChooseWnd::StoreInfo() {
  if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIChooseWnd::OnCreate(int width, int height) { m_list = MakeChoiceControls(*this, width, height); }

void UIChooseWnd::OnDraw() { DrawSysBoxBorder(*this, 0, 0, 0, 0); }

intptr_t UIChooseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (RefuseWhileComposingMail()) return 0;
  switch (message) {
    case kMsgButtonClick:
      if (a == kCtrlOk) OnOk(a, b, c, d);
      if (a == kCtrlCancel) OnCancel(a, b, c, d);
      return 0;
    case kMsgUp:
    case kMsgDown:
      if (m_list) m_list->SendMsg(this, message);
      return 0;
    case kMsgChoiceAddLine:
      if (a) AddEntry(reinterpret_cast<const char*>(a));
      return 0;
    case kMsgNpcId:
      m_npcId = static_cast<int>(a);
      return 0;
    case kMsgLayoutRecord:
      m_record = reinterpret_cast<UILayoutRecord*>(a);
      PlaceByLayoutRecord(*this, m_record, kWidth, kHeight, kDefaultX, kDefaultY);
      return 0;
    case kMsgRestoreSnapshot: {
      if (!a || b <= 0) return 0;
      const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b));
      ReadWindowStateRecords(bytes, kSnapBegin, kSnapEnd, [this](uint16_t tag, std::span<const uint8_t> payload) {
        if (tag != kSnapRow) return;
        const std::string row(plat::FixedTextView(payload.data(), std::min(payload.size(), kRestoredRowBytes)));
        AddEntry(row.c_str());
      });
      if (UIWindow* say = GetWnd(kWndSayDialog)) say->SendMsg(this, kMsgSayRemoveNext);
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIChooseWnd::AddEntry(const char* text) {
  ++m_lineCounter;
  const char* hidden = GetMsgStr(kHiddenEntryMsg);
  if (hidden && *hidden && std::strstr(text, hidden)) return;
  if (m_lineCounter >= kMaxAnswer || !m_list) return;
  m_list->AddItem(EntryRow(text));
  m_indexMap.push_back(m_lineCounter);
}

void UIChooseWnd::OnOk(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  if (!AcceptNpcPress()) return;
  if (m_indexMap.empty()) {
    SendMsg(this, kMsgButtonClick, kCtrlCancel);
    return;
  }
  const int row = m_list ? m_list->m_curSel : -1;
  if (row < 0 || row >= static_cast<int>(m_indexMap.size())) return;
  SendNpcModeRequest(kReqNpcChoice, m_indexMap[row] + 1, m_npcId);
  CloseNpcWindow(kWndNpcMenu);
}

void UIChooseWnd::OnCancel(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  SendNpcModeRequest(kReqNpcChoice, -1, m_npcId);
  SendNpcModeRequest(kReqCloseNpcWindows);
}

void UIChooseWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, kSnapBegin, nullptr, 0);
  if (m_list) {
    for (const std::string& row : m_list->m_items) MakeWindowStateRecord(&bytes, kSnapRow, row.data(), row.size());
  }
  MakeWindowStateRecord(&bytes, kSnapEnd, nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}
