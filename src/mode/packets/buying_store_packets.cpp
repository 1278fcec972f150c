#include "mode/packets/buying_store_packets.h"

#include <cmath>
#include <string>

#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/packets/merchant_steps.h"
#include "mode/packets/packet_util.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_mode_state.h"
#include "world/mode_entry_state.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kRecordSize = 9;
constexpr size_t kOwnListHeader = 12;
constexpr size_t kStoreListHeader = 16;
constexpr size_t kTimedListHeader = 25;
constexpr int kMinSlots = 2, kMaxSlots = 5;

void Send(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0) {
  if (window) window->SendMsg(nullptr, message, a, b, 0, 0);
}

// The records numbered 1, 2, 3 ... in packet order, into the list by add.
template <class Add>
void ReadRecords(const uint8_t* records, size_t count, Add add) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = records + i * kRecordSize;
    CItemData item;
    item.m_price = item.m_basePrice = static_cast<int32_t>(LoadLeU32(r));
    item.m_count = LoadLeI16(r + 4);
    item.m_type = r[6];
    item.SetItemId(LoadLeU16(r + 7));
    item.m_identified = 1;
    item.m_index = static_cast<int32_t>(i) + 1;
    add(item);
  }
}

void FillOwnStore(const uint8_t* records, size_t count) {
  SessionInventory().ClearMyVendItems();
  ReadRecords(records, count, [](const CItemData& item) { SessionInventory().AddMyVendItem(item); });
}

void CloseSetup() {
  SessionInventory().ClearBuyingStoreItems();
  DeleteWnd(kWndShopMakeExclusive);
  DeleteWnd(kWndMirror2);
}

}  // namespace

std::span<const PacketRoute<CBuyingStorePackets>> CBuyingStorePackets::Routes() {
  using C = CBuyingStorePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0810, &C::OnSetupAllowed}, {0x0A93, &C::OnSetupAllowed},
                                               {0x0812, &C::OnSetupFailed},  {0x0813, &C::OnOwnStoreList},
                                               {0x0818, &C::OnVisitedStore}, {0x0A91, &C::OnStoreListWithTime},
                                               {0x09E6, &C::OnItemBought},   {0x081B, &C::OnItemBoughtPlain}};
  return kRoutes;
}

void CBuyingStorePackets::OnSetupAllowed(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  const bool newer = LoadLeU16(packet) == 0x0A93;
  UIWindow* setup = AllowMerchantSetup(m_game, newer ? kReqCloseBuyingStore2 : kReqPacket0817, kWndShopMakeExclusive,
                                       {kWndChatRoomMake, kWndChatRoom, kWndShopMake},
                                       SessionInventory().BuyingStoreSlotCount(), packet[2], kMinSlots, kMaxSlots);
  if (!setup || !newer) return;
  // The buying store's list of allowed items is always empty: only the mark.
  if (const auto mark = GetItemWindowHooks().markMirrorListReceived) mark(setup);
  NotifySessionWindow(kWndMirror2, kMsgReread);
}

void CBuyingStorePackets::OnSetupFailed(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  switch (LoadLeI16(packet + 2)) {
    case 1:
      MerchantLine(1741, kChatRed);
      CloseSetup();
      break;
    case 2: {
      // How much the weight goes over 90 % of the maximum, in the status
      // window's units (the value comes in tenths).
      const CCharStatus& status = SessionStatus().m_charStatus;
      const int64_t carried = int64_t{LoadLeI32(packet + 4) / 10} + status.weight;
      const float excess = static_cast<float>(carried) - 0.9f * static_cast<float>(status.maxWeight);
      const std::string text =
          FormatTableText(GetMsgStr(1742), {std::to_string(static_cast<int64_t>(std::trunc(excess)))});
      UIMessageBox(text, kBoxKindOk, 1, kModeBoxCaption, 280, 120);
      break;
    }
    case 9:
      MerchantLine(1797, kChatRed);
      break;
    case 10:
      MerchantLine(3229, kChatRed);
      CloseSetup();
      break;
    default:
      break;
  }
}

void CBuyingStorePackets::OnOwnStoreList(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, kOwnListHeader, kRecordSize);
  if (count < 0) return;
  if (!g_replayPlaying)
    if (UIWindow* setup = GetWnd(kWndShopMakeExclusive))
      if (const auto print = GetItemWindowHooks().printBuyList) print(setup);
  CloseSetup();
  FillOwnStore(packet + kOwnListHeader, static_cast<size_t>(count));
  UIWindow* own = MakeWnd(kWndMyBuyingStore);
  Send(own, kMsgReread);
  Send(own, kMsgShopMoneyLimit, LoadLeU32(packet + 8));
  m_game.EntryState().m_bNpcTalk = 1;
}

void CBuyingStorePackets::ShowVisitedStore(const uint8_t* records, size_t count, uint32_t ownerId, uint32_t storeId,
                                           uint32_t limit, const uint32_t* openTime) {
  SessionInventory().ClearVisitedShopItems();
  ReadRecords(records, count, [](const CItemData& item) { SessionInventory().AddVisitedShopItem(item); });
  UIWindow* store = MakeWnd(kWndBuyingStoreShop);
  Send(store, kMsgReread);
  Send(store, kMsgShopOwner, ownerId);
  Send(store, kMsgShopMoneyLimit, limit);
  if (const auto setTime = GetItemWindowHooks().setOpenTime; openTime && store && setTime) setTime(store, *openTime);
  UIWindow* basket = MakeWnd(kWndVendBasket2);
  Send(basket, kMsgReread);
  Send(basket, kMsgShopOwner, ownerId, storeId);
  Send(MakeWnd(kWndMirror3), kMsgReread);
  m_game.EntryState().m_bNpcTalk = 1;
}

void CBuyingStorePackets::OnVisitedStore(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, kStoreListHeader, kRecordSize);
  if (count < 0) return;
  ShowVisitedStore(packet + kStoreListHeader, static_cast<size_t>(count), LoadLeU32(packet + 4), LoadLeU32(packet + 8),
                   LoadLeU32(packet + 12), nullptr);
}

void CBuyingStorePackets::OnStoreListWithTime(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, kTimedListHeader, kRecordSize);
  if (count < 0) return;
  const uint32_t ownerId = LoadLeU32(packet + 4);
  const uint32_t openTime = LoadLeU32(packet + 13);
  const uint32_t limit = LoadLeU32(packet + 17);
  const uint8_t* records = packet + kTimedListHeader;
  if (packet[12] != 1) {
    ShowVisitedStore(records, static_cast<size_t>(count), ownerId, LoadLeU32(packet + 8), limit, &openTime);
    return;
  }
  FillOwnStore(records, static_cast<size_t>(count));
  UIWindow* own = MakeWnd(kWndMyBuyingStore);
  const ItemWindowHooks& hooks = GetItemWindowHooks();
  if (own && hooks.setTimedForm) hooks.setTimedForm(own);
  Send(own, kMsgReread);
  Send(own, kMsgShopMoneyLimit, limit);
  // The own view keeps the store id: closing the store names it.
  Send(own, kMsgShopOwner, LoadLeU32(packet + 8));
  if (own && hooks.setOpenTime) hooks.setOpenTime(own, openTime);
  m_game.EntryState().m_bNpcTalk = 1;
}

void CBuyingStorePackets::OnItemBought(const uint8_t* packet, size_t length) {
  if (length < 22) return;
  Bought(LoadLeU32(packet + 18), LoadLeU16(packet + 2), LoadLeI16(packet + 4), LoadLeU32(packet + 6),
         LoadLeU32(packet + 10), LoadLeU32(packet + 14));
}

void CBuyingStorePackets::OnItemBoughtPlain(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  Bought(static_cast<uint32_t>(plat::GetTimeSeconds()), LoadLeU16(packet + 2), LoadLeI16(packet + 4),
         LoadLeU32(packet + 6), 0, 0);
}

void CBuyingStorePackets::Bought(uint32_t time, int itemId, int amount, uint32_t money, uint32_t limitLeft,
                                 uint32_t sellerId) {
  CSessionInventory& inventory = SessionInventory();
  // An item the store no longer lists was still bought by the server: the
  // purchase is logged under its item id, and nothing is taken off.
  CItemData record = inventory.GetMyVendItemById(itemId);
  record.SetItemId(itemId);
  record.m_count = amount;
  record.m_price = static_cast<int32_t>(money);
  LogMerchantSale(kWndBuyingStoreLog, record, sellerId, time);
  CItemData bought;
  bought.SetItemId(itemId);
  bought.m_count = amount;
  inventory.ReduceMyVendItemById(bought);
  NotifySessionWindow(kWndItem, kMsgReread);
  UIWindow* own = GetWnd(kWndMyBuyingStore);
  if (!own) return;
  Send(own, kMsgShopMoneyLimit, limitLeft);
  Send(own, kMsgReread);
  PlaySaleSound();
  if (inventory.GetMyVendItemCount() == 0) Send(own, kMsgButtonClick, kCtrlShopClose);
}
