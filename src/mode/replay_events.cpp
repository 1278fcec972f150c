#include "mode/replay_events.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "net/replay_file.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/item_table.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/replay_drag_record.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/mode_drag.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

enum ReplayEvent {
  kEventWindowMsg = 900,
  kEventDrop = 901,
  kEventEditTexts = 902,
  kEventTradeAmount = 903,
  kEventChatRoom = 904,
  kEventRequest = 905,
  kEventWhisper = 906,
  kEventStoredText = 907,
  kEventNaviData = 908,
  kEventMakeWindow = 909,
};
constexpr size_t kEventHead = 6;
constexpr size_t kNaviDataAt = 18;  // event 908: the data after the window id and two values
constexpr int kOkButton = 161, kCancelButton = 162;
constexpr int kRequestAfterEvent = 71;
constexpr int kSkillEventRequest = 69, kSkillEventSkill = 10000;
constexpr size_t kChatRoomTextBuffer = 200;
constexpr size_t kWhisperTargetSize = 25;
constexpr int kItemTypeCard = 6;
// The window-info flag of the windows whose edit texts a recording keeps.
constexpr int kFlagRecordEditTexts = 6;

// The name the amount box shows for a dropped item: a card by its card word
// when the card table has one, every item by its table name as identified or
// not.
const char* DroppedItemName(const DragState& drag) {
  const int id = std::atoi(drag.itemId.c_str());
  if (drag.type == kItemTypeCard) {
    const CCardNameEntry& card = GetCardNameEntry(id);
    if (card.m_prefix && *card.m_prefix) return card.m_prefix;
  }
  const CItemTableEntry& entry = GetItemTableEntry(id);
  return drag.identified || !entry.m_unidentifiedName ? entry.m_identifiedName : entry.m_unidentifiedName;
}

// A text of the packet: at most width bytes from at, up to a zero byte, never
// past the packet.
std::string TextAt(const uint8_t* packet, size_t length, size_t at, size_t width) {
  if (at >= length) return {};
  return std::string(plat::FixedTextView(packet + at, std::min(width, length - at)));
}

bool Recording() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  return replay && replay->GetState() == CReplayMgr::kRecording;
}

// The event packet of the data; empty when its length does not fit the head.
std::vector<uint8_t> EventPacket(int event, const std::vector<uint8_t>& data) {
  const size_t total = kEventHead + data.size();
  if (total > 0xFFFF) return {};
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(replay::kEventPacketId);
  w.U16(static_cast<uint16_t>(event));
  w.U16(static_cast<uint16_t>(total));
  w.Bytes(data);
  return packet;
}

void RecordEvent(int event, const std::vector<uint8_t>& data) {
  const std::vector<uint8_t> packet = EventPacket(event, data);
  if (!packet.empty()) CReplayMgr::GetInstance()->RecordBytes(packet, '*', 0);
}

}  // namespace

void CReplayEvents::PlayUiEvent(const uint8_t* packet, size_t length) {
  if (length < kEventHead) return;
  plat::ByteReader r(packet + kEventHead, length - kEventHead);
  UIWindowMgr& mgr = WindowMgr();
  switch (plat::LoadLeU16(packet + 2)) {
    case kEventWindowMsg: {
      const int id = r.I32();
      int value = r.I32();
      const int b = r.I32(), c = r.I32(), d = r.I32();
      if (!r.Ok()) return;
      if (value == kOkButton && id == kWndShopMakeExclusive) return;
      if (value == kOkButton && id == kWndShopMake) value = kCancelButton;
      if (UIWindow* window = mgr.GetWindow(id)) window->SendMsg(nullptr, kMsgButtonClick, value, b, c, d);
      return;
    }
    case kEventDrop: {
      const int id = r.I32(), x = r.I32(), y = r.I32();
      DragState drag;
      bool item = false;
      if (!r.Ok() || !ReadReplayDragRecord(r, &drag, &item)) return;
      m_mode.Drag().m_drag = drag;
      // An item reaches the shops' purchase lists only with the types they
      // take; the other windows always follow the table.
      const bool shop = id == kWndItemPurchase || id == kWndVendPurchase || id == kWndItemShop;
      if (!item || (shop && (drag.type < 4 || drag.type == 7)))
        m_mode.Drag().m_bDropAllowed = IsDropAllowed(id, drag.sourceKind);
      if (UIWindow* window = mgr.GetWindow(id)) window->OnDrop(x, y, &m_mode.Drag().m_drag);
      if (id == kWndShortcut || id == kWndQuickSlot) m_mode.Drag().m_bDropAllowed = 0;
      // The amount box the drop opened names the item it asks about.
      if (m_mode.Drag().m_bDropAllowed)
        if (UIWindow* amount = mgr.GetWindow(kWndItemDropCnt))
          if (const char* name = DroppedItemName(m_mode.Drag().m_drag))
            amount->SendMsg(nullptr, kMsgItemDropName, 0, reinterpret_cast<intptr_t>(name), 0, 0);
      m_mode.SendMsg(kReqEndDrag);
      return;
    }
    case kEventEditTexts: {
      const int id = r.I32();
      const uint32_t count = r.U32();
      UIWindow* window = r.Ok() ? mgr.GetWindow(id) : nullptr;
      if (!window) return;
      uint32_t n = 0;
      for (UIWindow* child : window->m_children) {
        auto* edit = dynamic_cast<UIEditCtrl*>(child);
        if (!edit || n++ >= count) continue;
        const uint32_t size = r.U32();
        const std::span<const uint8_t> text = r.Bytes(size);
        if (!r.Ok()) return;
        edit->SetText(std::string(text.begin(), text.end()).c_str());
      }
      return;
    }
    case kEventTradeAmount: {
      const int amount = r.I32();
      if (r.Ok()) m_mode.PendingRequests().m_tradeAddAmount = amount;
      return;
    }
    case kEventChatRoom: {
      const uint32_t lengthA = r.U32(), lengthB = r.U32();
      std::array<int, 4> values{};
      for (int& v : values) v = r.I32();
      const std::span<const uint8_t> a = r.Bytes(lengthA);
      const std::span<const uint8_t> b = r.Bytes(lengthB);
      if (!r.Ok()) return;
      // Each text passes a buffer of 200 bytes: longer ones keep their start.
      auto clip = [](std::span<const uint8_t> t) {
        return std::string(plat::FixedTextView(t.data(), std::min(t.size(), kChatRoomTextBuffer - 1)));
      };
      m_mode.Social().m_chatRoomTitle = clip(a);
      m_mode.Social().m_chatRoomPassword = clip(b);
      m_mode.Social().m_chatRoomValues = values;
      return;
    }
    case kEventRequest: {
      const int message = r.I32(), p1 = r.I32(), p2 = r.I32(), p3 = r.I32();
      if (!r.Ok()) return;
      m_mode.SendMsg(message, p1, p2, p3, 0);
      m_mode.SendMsg(kRequestAfterEvent);
      return;
    }
    case kEventWhisper:
      m_mode.Social().m_lastWhisperName = TextAt(packet, length, kEventHead, kWhisperTargetSize);
      m_mode.Social().m_lastWhisperText = TextAt(packet, length, kEventHead + kWhisperTargetSize, length);
      return;
    case kEventStoredText: {
      const int kind = r.I32();
      if (!r.Ok() || (kind != kWndShopMake && kind != kWndShopMakeExclusive)) return;
      mgr.SetChatMsg(TextAt(packet, length, 14, length));
      return;
    }
    case kEventNaviData: {
      // Only the navigation window takes recorded data: message 0 with the
      // two values and the bytes that follow them.
      const int id = r.I32(), a = r.I32(), b = r.I32();
      if (!r.Ok() || id != kWndNavi) return;
      if (UIWindow* navi = mgr.GetWindow(kWndNavi))
        navi->SendMsg(nullptr, kMsgEnter, a, b, reinterpret_cast<intptr_t>(packet + kNaviDataAt), 0);
      return;
    }
    case kEventMakeWindow: {
      const int id = r.I32();
      if (r.Ok()) mgr.MakeWindow(id);
      return;
    }
    default:
      // The navigation's own events go back to the navigation.
      if (const auto play = GetGameNaviHooks().playEvent) play(packet, length);
      return;  // other events are not repeated
  }
}

bool CReplayEvents::IsDropAllowed(int windowId, int sourceKind) const {
  const bool storeClear = !WindowMgr().m_storeFlag;
  auto any = [sourceKind](std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), sourceKind) != kinds.end();
  };
  switch (windowId) {
    case 8:
      return any({6, 9});
    case 22:
      return any({4, 5}) && storeClear;
    case 23:
    case 161:
      return sourceKind == 3;
    case 24:
      return sourceKind == 3 && storeClear;
    case 31:
      return sourceKind == 1;
    case 33:
      return any({1, 9});
    case 40:
      return any({1, 6});
    case 41:
      return sourceKind == 11;
    case 42:
      return sourceKind == 10;
    case 43:
      return sourceKind == 13;
    case 44:
    case 178:
      return any({12, 22});
    case 160:
      return any({4, 5});
    case 175:
      return sourceKind == 21;
    case 184:
      return any({4, 6});
    default:
      return false;
  }
}

bool CReplayEvents::RecordSkillEvent(int a3, int a4) {
  if (!Recording()) return false;
  std::vector<uint8_t> data;
  plat::ByteWriter w(data);
  w.I32(kSkillEventRequest);
  w.I32(kSkillEventSkill);
  w.I32(a3);
  w.I32(a4);
  RecordEvent(kEventRequest, data);
  return true;
}

void CReplayEvents::RecordChatRoomEvent(const std::string& title, const std::string& password,
                                        const std::array<int, 4>& values) {
  if (!Recording()) return;
  std::vector<uint8_t> data;
  plat::ByteWriter w(data);
  w.U32(static_cast<uint32_t>(title.size()));
  w.U32(static_cast<uint32_t>(password.size()));
  for (int v : values) w.I32(v);
  w.Bytes(title.data(), title.size());
  w.Bytes(password.data(), password.size());
  RecordEvent(kEventChatRoom, data);
}

void RecordReplayEditTexts(UIWindow* window) {
  UIReplaySink& sink = GetUIReplaySink();
  UIWindowMgr& mgr = WindowMgr();
  const int windowId = window ? mgr.GetWindowId(window) : -1;
  if (windowId < 0 || !sink.IsRecording() || mgr.GetWindowFlag(kFlagRecordEditTexts, windowId) == 0) return;
  std::vector<UIEditCtrl*> edits;
  for (UIWindow* child : window->m_children)
    if (auto* edit = dynamic_cast<UIEditCtrl*>(child)) edits.push_back(edit);
  std::vector<uint8_t> data;
  plat::ByteWriter w(data);
  w.I32(windowId);
  w.U32(static_cast<uint32_t>(edits.size()));
  for (UIEditCtrl* edit : edits) {
    const std::string_view text = edit->GetText();
    w.U32(static_cast<uint32_t>(text.size()));
    w.Bytes(text.data(), text.size());
  }
  const std::vector<uint8_t> packet = EventPacket(kEventEditTexts, data);
  if (!packet.empty()) sink.Record(packet);
}
