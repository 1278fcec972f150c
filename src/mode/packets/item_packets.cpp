#include "mode/packets/item_packets.h"

#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/packets/item_records.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "world/game_actor.h"
#include "world/item_use_effects.h"
#include "world/mode_drag.h"
#include "world/mode_requests.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr uint32_t kEquipThrottleMs = 2000;
constexpr int kActorMsgUsedPotion = 20;  // the actor's drink motion

struct ListForm {
  uint16_t id;
  ItemRecordForm form;
};
constexpr ListForm kNormalLists[] = {{0x00A3, ItemRecordForm::N1},
                                     {0x01EE, ItemRecordForm::N2},
                                     {0x02E8, ItemRecordForm::N3},
                                     {0x0900, ItemRecordForm::N4},
                                     {0x0991, ItemRecordForm::N5}};

std::string Msg(int id) { return GetMsgStr(id); }
std::string MsgWith(int id, std::initializer_list<std::string> args) { return FormatTableText(GetMsgStr(id), args); }

CItemData Inventory(int index) { return SessionInventory().GetInventoryItemByIndex(index); }

// Takes units out of the inventory; nothing for none or fewer.
void RemoveUnits(int index, int64_t units) {
  if (units <= 0) return;
  SessionInventory().RemoveInventoryItemAmount(index, static_cast<int>(std::min<int64_t>(units, INT32_MAX)));
}

CGameActor* PlayerOf(const CGameModeState& game) {
  return game.m_world ? game.m_world->GetPlayer<CGameActor>() : nullptr;
}

}  // namespace

std::span<const PacketRoute<CItemPackets>> CItemPackets::Routes() {
  using C = CItemPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00A3, &C::OnNormalItemList},  {0x01EE, &C::OnNormalItemList}, {0x02E8, &C::OnNormalItemList},
      {0x0900, &C::OnNormalItemList},  {0x0991, &C::OnNormalItemList}, {0x0908, &C::OnTabFlag},
      {0x0AA7, &C::OnMoveDone},        {0x0AB9, &C::OnItemChanged},    {0x00A8, &C::OnUseResult},
      {0x01C8, &C::OnActorUsedItem},   {0x00AA, &C::OnEquipResult},    {0x08D0, &C::OnEquipResult},
      {0x0999, &C::OnEquipResult},     {0x00AC, &C::OnTakeOffResult},  {0x08D1, &C::OnTakeOffResult},
      {0x099A, &C::OnTakeOffResult},   {0x0179, &C::OnIdentifyResult}, {0x017D, &C::OnCardResult},
      {0x0177, &C::OnIndexList},       {0x017B, &C::OnIndexList},      {0x01A6, &C::OnIndexList},
      {0x0A3F, &C::OnCardSlotChanged}, {0x018F, &C::OnMakeResult},     {0x0223, &C::OnWeaponRefineResult},
      {0x0299, &C::OnItemUsedUp},      {0x081C, &C::OnItemSoldToNpc},  {0x02D3, &C::OnItemExpired},
      {0x07E2, &C::OnItemMessage},     {0x010A, &C::OnItemGot}};
  return kRoutes;
}

// --- Inventory lists and single records -----------------------------------------

void CItemPackets::OnNormalItemList(const uint8_t* packet, size_t length) {
  const ListForm* form = FindPacketRow(kNormalLists, LoadLeU16(packet));
  if (!form) return;
  const size_t size = ItemRecordSize(form->form);
  const int count = ListRecordCount(packet, length, 4, size);
  if (count < 0) return;
  SessionInventory().RemoveNonEquipItemsFromInventory();
  for (int i = 0; i < count; ++i) {
    CItemData item;
    if (!ReadItemRecord(form->form, packet + 4 + size * static_cast<size_t>(i), size, &item)) break;
    // A negative amount is no record the inventory can hold, and an amount of
    // 0 only removes a record that is there (it would be kept as an empty item).
    if (item.m_count < 0) continue;
    if (item.m_count == 0 && !SessionInventory().HasInventoryIndex(item.m_index)) continue;
    SessionInventory().UpdateInventoryItem(item, false);
  }
  UpdateItemWindows();
}

void CItemPackets::OnTabFlag(const uint8_t* packet, size_t length) {
  if (length < 5) return;
  CItemData item = Inventory(LoadLeU16(packet + 2));
  if (item.m_index == 0) return;
  item.m_inExtraTab = packet[4] == 0 ? 1 : 0;
  SessionInventory().UpdateInventoryItem(item, true);
}

void CItemPackets::OnMoveDone(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  SessionInventory().UnflagInventoryItem(LoadLeU16(packet + 2));
  m_game.Drag().m_bItemMoveReady = 1;
  UpdateItemWindows();
}

void CItemPackets::OnItemChanged(const uint8_t* packet, size_t length) {
  if (length < 39) return;
  CItemData item = Inventory(LoadLeU16(packet + 2));
  // Only a record the inventory holds changes: a cleared one would be
  // appended as an empty item.
  if (item.m_index == 0) return;
  item.m_refine = LoadLeU16(packet + 4);
  for (int i = 0; i < kItemCardSlots; ++i) item.m_cards[i] = LoadLeU16(packet + 6 + 2 * i);
  ReadItemOptions(packet + 14, &item);
  SessionInventory().UpdateInventoryItem(item, true);
  ShowItemInfo(item, 1);
}

// --- Use ---------------------------------------------------------------------------

void CItemPackets::OnUseResult(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  if (packet[6] != 0) {
    const CItemData item = Inventory(LoadLeU16(packet + 2));
    if (item.m_index != 0) {
      RemoveUnits(item.m_index, int64_t{item.m_count} - LoadLeI16(packet + 4));
      if (item.IsIdIn501To599())
        if (CGameActor* player = PlayerOf(m_game)) player->SendMsg(nullptr, kActorMsgUsedPotion, 0, 0, 0, 0);
    }
  }
  m_game.PendingRequests().m_bItemUsePending = 0;
}

void CItemPackets::OnActorUsedItem(const uint8_t* packet, size_t length) {
  if (length < 13) return;
  const int itemId = LoadLeU16(packet + 4);
  const int actorId = LoadLeI32(packet + 6);
  const uint8_t result = packet[12];
  if (actorId == SessionStatus().m_accountId) {
    m_game.PendingRequests().m_bItemUsePending = 0;
    if (result == 0) return;
    const CItemData item = Inventory(LoadLeU16(packet + 2));
    if (item.m_index != 0) RemoveUnits(item.m_index, int64_t{item.m_count} - LoadLeI16(packet + 10));
  }
  if (result != 0) PlayItemUseEffect(m_game.m_world, itemId, actorId);
}

// --- Equip and take off ------------------------------------------------------------

void CItemPackets::OnEquipResult(const uint8_t* packet, size_t length) {
  const uint16_t id = LoadLeU16(packet);
  const bool wide = id == 0x0999;
  if (length < (wide ? 11u : 9u)) return;
  // The next equip request may go at once.
  m_game.PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs() - kEquipThrottleMs);
  const int index = LoadLeU16(packet + 2);
  const int location = wide ? static_cast<int32_t>(LoadLeU32(packet + 4)) : LoadLeU16(packet + 4);
  const int view = LoadLeU16(packet + (wide ? 8 : 6));
  const uint8_t result = packet[wide ? 10 : 8];
  const bool done = id == 0x00AA ? result == 1 : result == 0;
  if (!done) {
    if (id == 0x00AA && (result == 0 || result == 2)) ShowChatLine(Msg(372), kChatRed, 6);
    if (id != 0x00AA && result == 1) ShowChatLine(Msg(1953), kChatRed, 6);
    if (id == 0x0999 && result == 2) ShowChatLine(Msg(372), kChatRed, 6);
    return;
  }
  CItemData item = Inventory(index);
  if (item.m_index == 0) return;
  item.m_listWord = view;
  item.m_wearLocation = location;
  SessionEquipment().EquipItem(item);
}

void CItemPackets::OnTakeOffResult(const uint8_t* packet, size_t length) {
  const uint16_t id = LoadLeU16(packet);
  const bool wide = id == 0x099A;
  if (length < (wide ? 9u : 7u)) return;
  m_game.PendingRequests().m_lastRequest20Time.Set(plat::GetTickMs() - kEquipThrottleMs);
  const int index = LoadLeU16(packet + 2);
  const int location = wide ? static_cast<int32_t>(LoadLeU32(packet + 4)) : LoadLeU16(packet + 4);
  const uint8_t result = packet[wide ? 8 : 6];
  const bool done = id == 0x00AC ? result != 0 : result == 0;
  if (!done) {
    if (id != 0x00AC && result == 1) ShowChatLine(Msg(1953), kChatRed, 6);
    return;
  }
  if (location == 0) return;
  if (CSessionIds::IsHighEquipLocation(location)) {
    SessionEquipment().UnequipCostumeItem(location);
  } else {
    SessionEquipment().UnequipItem(location, wide ? index : 0);
  }
}

// --- Identify, cards and the lists of the item tool windows --------------------------

void CItemPackets::OnIdentifyResult(const uint8_t* packet, size_t length) {
  if (length < 5) return;
  if (packet[4] == 1) {
    ShowChatLine(Msg(492), kChatRed);
    return;
  }
  if (packet[4] != 0) return;
  ShowChatLine(Msg(491), kChatCyan);
  CItemData item = Inventory(LoadLeU16(packet + 2));
  if (item.m_index == 0) return;  // an index the inventory lacks adds nothing
  item.m_identified = 1;
  SessionInventory().UpdateInventoryItem(item, true);
}

void CItemPackets::OnCardResult(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  if (packet[6] == 1) {
    ShowChatLine(Msg(494), kChatRed);
    return;
  }
  if (packet[6] != 0) return;
  ShowChatLine(Msg(493), kChatCyan);
  CItemData equip = Inventory(LoadLeI16(packet + 2));
  const CItemData card = Inventory(LoadLeI16(packet + 4));
  if (equip.m_index == 0 || card.m_index == 0) return;
  const int cardId = card.GetIdNumber();
  for (int& slot : equip.m_cards) {
    if (slot == 0) {
      slot = cardId;
      break;
    }
  }
  RemoveUnits(card.m_index, 1);
  SessionInventory().UpdateInventoryItem(equip, true);
}

void CItemPackets::OnIndexList(const uint8_t* packet, size_t length) {
  const uint16_t id = LoadLeU16(packet);
  const int windowId = id == 0x0177 ? kWndItemIdentify : id == 0x017B ? kWndItemComposition : kWndPetEggList;
  const int count = ListRecordCount(packet, length, 4, 2);
  if (count < 0) return;
  UIWindow* window = MakeWnd(windowId);
  if (!window) return;
  window->SendMsg(nullptr, kMsgClearList, 0, 0, 0, 0);
  if (id == 0x017B) window->SendMsg(nullptr, kMsgCompositionCard, m_game.PendingRequests().m_cardComposeIndex, 0, 0, 0);
  for (int i = 0; i < count; ++i) {
    const CItemData item = Inventory(LoadLeI16(packet + 4 + 2 * static_cast<size_t>(i)));
    if (item.m_index != 0)
      window->SendMsg(nullptr, kMsgChoiceAddItem, reinterpret_cast<intptr_t>(item.m_itemId.c_str()), item.m_index, 0,
                      0);
  }
  window->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}

void CItemPackets::OnCardSlotChanged(const uint8_t* packet, size_t length) {
  if (length < 9) return;
  int slots[3];
  CSessionEquipment::GetEquipSlotsByLocation(LoadLeI16(packet + 2), slots);
  CItemData worn = SessionEquipment().GetEquipSlotItem(slots[0]);
  if (worn.m_index == 0) return;
  const int cardSlot = LoadLeI16(packet + 4);
  const uint8_t action = packet[8];
  // A card slot outside the four is not written.
  if (cardSlot >= 0 && cardSlot < kItemCardSlots) {
    if (action == 1) worn.m_cards[cardSlot] = LoadLeI16(packet + 6);
    if (action == 2 || action == 3) worn.m_cards[cardSlot] = 0;
  }
  SessionEquipment().SetEquipSlotRecord(slots[0], worn);
}

// --- Making, refining and notices ----------------------------------------------------

void CItemPackets::OnMakeResult(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  static constexpr int kEffects[] = {154, 155, 305, 306, 1015, 1016, 1017, 1018};
  const int result = LoadLeU16(packet + 2);
  if (result < 0 || result > 7) return;
  CGameActor* player = PlayerOf(m_game);
  if (!player) return;
  const int effect = kEffects[result];
  if (result >= 2 && player->HasEffect(effect))
    player->SendMsg(nullptr, CAbleToMakeEffect::kMsgRemoveEffect, effect, 0, 0, 0);
  player->LaunchEffect(effect, 0, 0, 0, 0);
}

void CItemPackets::OnWeaponRefineResult(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  CItemData item;
  item.SetItemId(LoadLeU16(packet + 6));
  item.m_identified = 1;
  switch (LoadLeU32(packet + 2)) {
    case 0:
      ShowChatLine(MsgWith(911, {item.GetItemName()}), kChatCyan);
      break;
    case 1:
      ShowChatLine(Msg(912), kChatTeal);
      break;
    case 2:
      ShowChatLine(Msg(913), kChatPink);
      break;
    case 3:
      ShowChatLine(Msg(914), kChatPink);
      break;
    default:
      break;
  }
}

void CItemPackets::OnItemUsedUp(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  RemoveUnits(LoadLeU16(packet + 2), 1);
  const char* name = GetItemTableEntry(LoadLeU16(packet + 4)).m_identifiedName;
  const std::string text = MsgWith(1258, {name ? name : ""});
  RaiseChatWindow();
  ShowChatLine(text, kChatYellow);
  SendWndMgrMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(text.c_str()), kChatYellow, 0, 0);
}

void CItemPackets::OnItemSoldToNpc(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  const int index = LoadLeU16(packet + 2);
  const int amount = LoadLeI16(packet + 4);
  const int64_t total = int64_t{amount} * LoadLeI32(packet + 6);
  RaiseChatWindow();
  ShowChatLine(MsgWith(1746, {Inventory(index).GetItemName(), std::to_string(amount), std::to_string(total)}),
               kChatLightCyan, 0);
  RemoveUnits(index, amount);
}

void CItemPackets::OnItemExpired(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const CItemData item = Inventory(LoadLeU16(packet + 2));
  if (item.m_index != 0) ShowChatLine(MsgWith(1328, {item.GetItemName()}), kChatPaleYellow);
}

void CItemPackets::OnItemMessage(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  constexpr int kItemNameMessage = 3278;
  constexpr size_t kMaxText = 500;
  const int msgId = LoadLeU16(packet + 2);
  const int value = LoadLeI32(packet + 4);
  std::string text;
  if (msgId == kItemNameMessage) {
    CItemData item;
    item.SetItemId(value);
    char name[128] = {};
    item.GetBaseName(name, sizeof name);
    text = MsgWith(kItemNameMessage, {name});
  } else {
    text = MsgWith(msgId, {std::to_string(value)});
  }
  if (text.size() > kMaxText) text.resize(kMaxText);
  if (!text.empty()) ShowChatLine(text, kChatYellow);
}

void CItemPackets::OnItemGot(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  CItemData item;
  item.SetItemId(LoadLeU16(packet + 2));
  RaiseChatWindow();
  ShowChatLine(Msg(143) + item.GetItemName(), kChatCyan);
}
