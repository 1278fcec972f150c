#include "mode/packets/equip_list_packets.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "3dlib/world.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/item_records.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/pet_evolution_mgr.h"
#include "session/session_companions.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_refresh.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/basic_info_wnd.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_drag.h"
#include "world/mode_map_state.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;
using plat::LoadLeU64;

constexpr int kAmmoLocation = 0x8000;
constexpr int kGainLineKind = 5;
constexpr int kItem607 = 607;

struct EquipList {
  uint16_t id;
  ItemRecordForm form;
  bool highSlots;      // high locations go to the high slots
  bool autoFeedCheck;  // the pet out that does not feed itself has feeding told off
};
constexpr EquipList kEquipLists[] = {
    {0x00A4, ItemRecordForm::E1, false, false}, {0x0295, ItemRecordForm::E2, false, false},
    {0x02D0, ItemRecordForm::E3, true, false},  {0x0901, ItemRecordForm::E4, true, false},
    {0x0992, ItemRecordForm::E5, true, true},   {0x0A0D, ItemRecordForm::E6, true, true},
};

// Where each version of the item-gained packet keeps its fields (-1: not
// carried); the index, amount, item id, flags, refine and cards lie alike
// in all of them.
struct GainedForm {
  uint16_t id;
  size_t length;
  bool wideLocation;
  int typeAt, resultAt, expiryAt, bindAt, optionsAt, tabAt, viewAt;
  unsigned lineResults;  // bit n: result n has a line
  bool menuIcon;         // the menu icon bar hears of the new item
};
constexpr unsigned Bits(std::initializer_list<int> results) {
  unsigned bits = 0;
  for (const int r : results) bits |= 1u << r;
  return bits;
}
constexpr GainedForm kGainedForms[] = {
    {0x00A0, 23, false, 21, 22, -1, -1, -1, -1, -1, Bits({1, 2, 4, 5, 6}), false},
    {0x029A, 27, false, 21, 22, 23, -1, -1, -1, -1, Bits({1, 2, 4, 5, 6}), false},
    {0x02D4, 29, false, 21, 22, 23, 27, -1, -1, -1, Bits({1, 2, 4, 5, 6, 7}), true},
    {0x0990, 31, true, 23, 24, 25, 29, -1, -1, -1, Bits({1, 2, 4, 5, 6, 7, 8}), true},
    {0x0A0C, 56, true, 23, 24, 25, 29, 31, -1, -1, Bits({1, 2, 4, 5, 6, 7}), true},
    {0x0A37, 59, true, 23, 24, 25, 29, 31, 56, 57, Bits({1, 2, 4, 5, 6, 7, 8}), true},
};

int GainFailureText(int result) {
  switch (result) {
    case 1:
    case 6:
      return 53;
    case 2:
      return 52;
    case 4:
      return 220;
    case 5:
      return 279;
    case 7:
      return 1418;
    case 8:
      return 3022;
    default:
      return 0;
  }
}

CItemData ReadGainedItem(const GainedForm& f, const uint8_t* p) {
  CItemData item;
  item.m_index = LoadLeU16(p + 2);
  item.m_count = LoadLeU16(p + 4);
  item.SetItemId(LoadLeU16(p + 6));
  item.m_identified = p[8];
  item.m_damaged = p[9];
  item.m_refine = p[10];
  for (int i = 0; i < kItemCardSlots; ++i) item.m_cards[i] = LoadLeU16(p + 11 + 2 * i);
  item.m_location = f.wideLocation ? static_cast<int32_t>(LoadLeU32(p + 19)) : LoadLeU16(p + 19);
  item.m_type = p[f.typeAt];
  if (f.expiryAt >= 0) item.m_listValue = static_cast<int32_t>(LoadLeU32(p + f.expiryAt));
  if (f.bindAt >= 0) item.m_wearState = LoadLeI16(p + f.bindAt);
  if (f.optionsAt >= 0) ReadItemOptions(p + f.optionsAt, &item);
  if (f.tabAt >= 0) item.m_inExtraTab = p[f.tabAt] ? 1 : 0;
  if (f.viewAt >= 0) item.m_listWord = LoadLeU16(p + f.viewAt);
  // Ammunition is always ready in its own location.
  switch (item.m_type) {
    case 10:
    case 16:
    case 17:
    case 19:
      item.m_wearLocation = kAmmoLocation;
      break;
    default:
      break;
  }
  return item;
}

// The gain told: the chat line with the amount shown and the item-gained
// notice.
void TellGain(const CItemData& item, int shownAmount) {
  ShowChatLine(FormatTableText(GetMsgStr(153), {item.GetItemName(), std::to_string(shownAmount)}), kChatCyan,
               kGainLineKind);
  UIWindow* notice = MakeWnd(kWndItemObtain);
  if (!notice) return;
  notice->SendMsg(nullptr, kMsgObtainIdentified, item.m_identified, 0, 0, 0);
  notice->SendMsg(nullptr, kMsgObtainAmount, 0, shownAmount, reinterpret_cast<intptr_t>(item.m_itemId.c_str()), 0);
  notice->SendMsg(nullptr, kMsgObtainRecord, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void MarkNewItemOnMenuIcon() {
  if (UIWindow* icons = GetWnd(kWndMenuIcon))
    icons->SendMsg(nullptr, kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconItem, 1, 0);
}

int32_t& PetEggIndex() { return SessionCompanions().PetItemIndex(); }

void SetBar(UIINT64BarGraph* bar, int64_t current, int64_t next) {
  if (!bar) return;
  bar->SetValue(static_cast<uint32_t>(current), static_cast<uint32_t>(static_cast<uint64_t>(current) >> 32),
                static_cast<uint32_t>(next), static_cast<uint32_t>(static_cast<uint64_t>(next) >> 32));
}

UIBasicInfoWnd* BasicInfo() { return dynamic_cast<UIBasicInfoWnd*>(GetWnd(kWndBasicInfo)); }

}  // namespace

std::span<const PacketRoute<CEquipListPackets>> CEquipListPackets::Routes() {
  using C = CEquipListPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00A4, &C::OnEquipList},   {0x0295, &C::OnEquipList},   {0x02D0, &C::OnEquipList},
      {0x0901, &C::OnEquipList},   {0x0992, &C::OnEquipList},   {0x0A0D, &C::OnEquipList},
      {0x00A0, &C::OnItemGained},  {0x029A, &C::OnItemGained},  {0x02D4, &C::OnItemGained},
      {0x0990, &C::OnItemGained},  {0x0A0C, &C::OnItemGained},  {0x0A37, &C::OnItemGained},
      {0x00AF, &C::OnItemRemoved}, {0x07FA, &C::OnItemDeleted}, {0x0188, &C::OnRefineResult},
      {0x00B1, &C::OnValue},       {0x0ACB, &C::OnValue}};
  return kRoutes;
}

void CEquipListPackets::EndTrade() {
  if (m_game.Social().m_bTradeOpen != 1) return;
  m_game.Social().m_bTradeOpen = 0;
  SessionTrade().ReturnOfferedItems();
}

// --- The equipment list -----------------------------------------------------------

void CEquipListPackets::OnEquipList(const uint8_t* packet, size_t length) {
  const EquipList* list = FindPacketRow(kEquipLists, LoadLeU16(packet));
  if (!list || ListRecordCount(packet, length, 4, ItemRecordSize(list->form)) < 0) return;
  CSessionInventory& inventory = SessionInventory();
  CSessionEquipment& equipment = SessionEquipment();
  inventory.RemoveEquipItemsFromInventory();
  equipment.ClearEquipSlots();
  if (list->highSlots) equipment.ClearHighEquipSlots();
  ForEachListRecord(list->form, packet, length, 4, [&](CItemData& item) {
    // The egg of the pet that is out comes marked damaged.
    const bool petOut = CSessionIds::IsPetEggItem(item.GetIdNumber()) && item.m_damaged;
    if (petOut) PetEggIndex() = item.m_index;
    if (item.m_wearLocation == 0) {
      inventory.UpdateInventoryItem(item, false);
    } else if (list->highSlots && CSessionIds::IsHighEquipLocation(item.m_wearLocation)) {
      equipment.SetHighEquipSlots(item);
    } else {
      equipment.SetEquipSlots(item);
    }
    if (list->autoFeedCheck && petOut) {
      const CItemData egg = inventory.GetInventoryItemByIndex(PetEggIndex());
      const CPetEvolutionMgr* pets = CPetEvolutionMgr::GetInstance();
      const bool feedsItself = pets && pets->IsAutoFeedingPet(egg.GetIdNumber());
      if (!feedsItself && SessionCharacterData().petAutoFeed == 1) SessionCompanions().SendPetAutoFeedingConfig(false);
    }
  });
  UpdateItemWindows();
}

// --- Items gained, removed and deleted ---------------------------------------------

void CEquipListPackets::OnItemGained(const uint8_t* packet, size_t length) {
  const GainedForm* form = FindPacketRow(kGainedForms, LoadLeU16(packet));
  if (!form || length < form->length) return;
  const int result = packet[form->resultAt];
  CSessionInventory& inventory = SessionInventory();
  if (result == 0 || result == 3) {
    CItemData item = ReadGainedItem(*form, packet);
    if (item.GetIdNumber() == kItem607) m_game.MapState().m_item607Value = 0;
    if (result == 0) {
      inventory.AddInventoryItem(item, true);
      TellGain(item, item.m_count);
    } else {
      // Only the kinds that are worn keep where they may be worn.
      const int type = item.m_type;
      if (type < 4 || type > 15 || type == 6 || type == 7 || type == 10) item.m_location = 0;
      const CItemData held = inventory.GetInventoryItemByIndex(item.m_index);
      TellGain(item, held.m_index != 0 ? item.m_count - held.m_count : item.m_count);
      EndTrade();
      inventory.UpdateInventoryItem(item, true);
    }
    if (form->menuIcon) MarkNewItemOnMenuIcon();
    return;
  }
  if (result >= 0 && result < 32 && (form->lineResults >> result & 1u)) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(GainFailureText(result)), kChatRed);
  }
}

void CEquipListPackets::OnItemRemoved(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const int index = LoadLeU16(packet + 2);
  const int amount = LoadLeI16(packet + 4);
  EndTrade();
  CSessionInventory& inventory = SessionInventory();
  const CItemData held = inventory.GetInventoryItemByIndex(index);
  if (amount > 0 && held.m_index != 0)
    ShowChatLine(FormatTableText(GetMsgStr(1609), {held.GetItemName(), std::to_string(amount)}), kChatCyan,
                 kGainLineKind);
  // Whatever the amount, the server's count is taken: fewer than none gives units back.
  inventory.RemoveInventoryItemAmount(index, amount);
  m_game.PendingRequests().m_bItemUse2Pending = 0;
}

void CEquipListPackets::OnItemDeleted(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  const int index = LoadLeU16(packet + 4);
  const int amount = LoadLeI16(packet + 6);
  if (GetWnd(kWndMailCompose)) {
    ShowChatLine(GetMsgStr(2734), kChatLightYellow);
    m_game.SendRequest(kReqMailCancel);
    DeleteWnd(kWndMailCompose);
  }
  EndTrade();
  SessionInventory().RemoveInventoryItemAmount(index, amount);
  m_game.PendingRequests().m_bItemUse2Pending = 0;
  m_game.Drag().m_bItemMoveReady = 1;
  if (PetEggIndex() != -1 && PetEggIndex() == index) SessionCompanions().ResetPetClass();
}

// --- Refining and values -------------------------------------------------------------

void CEquipListPackets::OnRefineResult(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  const int result = LoadLeI16(packet + 2);
  CItemData held = SessionInventory().GetInventoryItemByIndex(LoadLeI16(packet + 4));
  if (held.m_index != 0) {
    held.m_refine = LoadLeI16(packet + 6);
    SessionInventory().UpdateInventoryItem(held, true);
  }
  if (UIWindow* refining = GetWnd(kWndRefining)) {
    const auto show = GetItemWindowHooks().showRefiningResult;
    if (show && result >= 0 && result <= 3) show(refining, 2, 3 + result);
    return;
  }
  static constexpr struct { int effect, text; } kOutcomes[] = {{154, 498}, {155, 499}, {155, 1537}};
  if (result < 0 || result > 2) return;
  if (CGameActor* player = m_game.m_world ? m_game.m_world->GetPlayer<CGameActor>() : nullptr)
    player->LaunchEffect(kOutcomes[result].effect, 0, 0, 0, 0);
  ShowChatLine(GetMsgStr(kOutcomes[result].text), kChatCyan);
}

void CEquipListPackets::OnValue(const uint8_t* packet, size_t length) {
  const bool wide = LoadLeU16(packet) == 0x0ACB;
  if (length < (wide ? 12u : 8u)) return;
  const int kind = LoadLeU16(packet + 2);
  const int64_t value = wide ? static_cast<int64_t>(LoadLeU64(packet + 4)) : LoadLeI32(packet + 4);
  CCharStatus& s = SessionStatus().m_charStatus;
  switch (kind) {
    case 1:
    case 22:
      (kind == 1 ? s.baseExp : s.baseExpNext) = value;
      SessionRefresh().InvalidateWindows();
      if (UIBasicInfoWnd* basic = BasicInfo()) SetBar(basic->m_baseExpBar, s.baseExp, s.baseExpNext);
      break;
    case 2:
    case 23:
      (kind == 2 ? s.jobExp : s.jobExpNext) = value;
      SessionRefresh().InvalidateWindows();
      if (UIBasicInfoWnd* basic = BasicInfo()) SetBar(basic->m_jobExpBar, s.jobExp, s.jobExpNext);
      break;
    case 20:
      EndTrade();
      s.zizu = static_cast<int32_t>(static_cast<uint64_t>(value));
      SessionRefresh().InvalidateWindows();
      break;
    default:
      break;
  }
}
