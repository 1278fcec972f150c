#include "mode/packets/vending_packets.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/packets/item_records.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/merchant_steps.h"
#include "mode/packets/packet_util.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/game_mode_state.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kShopRecordSize = 53;  // another player's shop, and the newer own list
constexpr size_t kOwnRecordSize = 47;   // the own shop's older list
constexpr size_t kOwnListHeader = 8;
constexpr size_t kShopListHeader = 12;
constexpr size_t kTimedListHeader = 17;
constexpr size_t kPermissionHeader = 5;
constexpr int kMinVendSlots = 3, kMaxVendSlots = 13;
constexpr int kStoreVending = 100, kStoreBuying = 101;
constexpr int kMsgChatRoomOpen = 587;

// The fields from the type on, alike in both record sizes (39 bytes): type,
// item id, identified, damaged, refine, four cards and five options.
void ReadShopItemBody(const uint8_t* p, CItemData* item) {
  item->m_type = p[0];
  item->SetItemId(LoadLeU16(p + 1));
  item->m_identified = p[3];
  item->m_damaged = p[4];
  item->m_refine = p[5];
  for (int i = 0; i < kItemCardSlots; ++i) item->m_cards[i] = LoadLeU16(p + 6 + 2 * i);
  ReadItemOptions(p + 14, item);
}

// A record of either list: the price, the index and the amount where the
// list keeps them, then the item from offset 8.
CItemData ReadVendRecord(const uint8_t* r, size_t indexAt, size_t amountAt) {
  CItemData item;
  item.m_price = item.m_basePrice = static_cast<int32_t>(LoadLeU32(r));
  item.m_index = LoadLeI16(r + indexAt);
  item.m_count = LoadLeI16(r + amountAt);
  ReadShopItemBody(r + 8, &item);
  return item;
}

CItemData ReadShopRecord(const uint8_t* r) {
  CItemData item = ReadVendRecord(r, 6, 4);
  item.m_location = static_cast<int32_t>(LoadLeU32(r + 47));
  item.m_listWord = LoadLeU16(r + 51);
  return item;
}

CItemData ReadOwnRecord(const uint8_t* r) { return ReadVendRecord(r, 4, 6); }

void AddOwnItem(const CItemData& item) { SessionInventory().AddMyVendItem(item); }

void FillOwnShop(const uint8_t* records, size_t count) {
  for (size_t i = 0; i < count; ++i) AddOwnItem(ReadShopRecord(records + i * kShopRecordSize));
}

void Send(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
  if (window) window->SendMsg(nullptr, message, a, b, c, 0);
}

// The browsing windows and their lists go (the shop closed or was refused).
void CloseBrowsing(CGameModeState& game) {
  game.SendRequest(kReqCloseNpcWindows);
  DeleteWnd(kWndVendShop);
  DeleteWnd(kWndVendPurchase);
  SessionInventory().ClearVendLists();
}

// A refused set-up shows again as it shows itself (its item list with it, the
// cell forgotten); without the windows' hook the window alone is shown.
void ShowSetupAgain(int windowId) {
  UIWindow* setup = GetWnd(windowId);
  if (!setup) return;
  if (const auto showAgain = GetItemWindowHooks().showSetupAgain) {
    showAgain(setup);
  } else {
    setup->SetShow(true);
  }
}

}  // namespace

// --- Shared with the buying store --------------------------------------------------

UIWindow* AllowMerchantSetup(CGameModeState& game, int closeRequest, int setupWindow,
                             std::initializer_list<int> blockingWindows, int32_t& slotCount, int slots, int low,
                             int high) {
  if (game.Drag().m_drag.sourceKind != 0) {
    game.SendRequest(closeRequest);
    return nullptr;
  }
  slotCount = std::clamp(slots, low, high);
  SessionInventory().ClearBuyingStoreItems();
  UIWindowMgr& mgr = WindowMgr();
  if (std::any_of(blockingWindows.begin(), blockingWindows.end(), [&mgr](int id) { return mgr.GetWindow(id); })) {
    mgr.MessageBox(GetMsgStr(kMsgChatRoomOpen), kBoxKindOk, 1, kModeBoxCaption, 280, 120);
    game.SendRequest(closeRequest);
    return nullptr;
  }
  return mgr.MakeWindow(setupWindow);
}

void MerchantLine(int msgId, uint32_t colour) {
  RaiseChatWindow();
  ShowChatLine(GetMsgStr(msgId), colour);
}

void LogMerchantSale(int logWindow, const CItemData& record, uint32_t otherId, uint32_t time) {
  Send(MakeWnd(logWindow), kMsgSaleLogged, reinterpret_cast<intptr_t>(&record), otherId, time);
}

void PlaySaleSound() {
  if (SessionInventory().SaleSoundSwitch()) mappk::Sound("effect\\ef_steal.wav");
}

// --- The vending shop ---------------------------------------------------------------

std::span<const PacketRoute<CVendingPackets>> CVendingPackets::Routes() {
  using C = CVendingPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x012D, &C::OnSetupAllowed},    {0x0A7E, &C::OnSetupAllowed},     {0x0A28, &C::OnOpenResult},
      {0x0A81, &C::OnSetupFailed},     {0x0136, &C::OnOwnShopList},      {0x0800, &C::OnVisitedShopList},
      {0x0133, &C::OnVisitedShopList}, {0x0A8D, &C::OnShopListWithTime}, {0x0135, &C::OnPurchaseFailed},
      {0x0137, &C::OnItemSold},        {0x09E5, &C::OnItemSoldLogged}};
  return kRoutes;
}

void CVendingPackets::OnSetupAllowed(const uint8_t* packet, size_t length) {
  const bool newer = LoadLeU16(packet) == 0x0A7E;
  int slots = 0;
  std::vector<uint16_t> allowed;
  if (newer) {
    const int count = ListRecordCount(packet, length, kPermissionHeader, 2);
    if (count < 0) return;
    slots = packet[4];
    for (int i = 0; i < count; ++i)
      allowed.push_back(LoadLeU16(packet + kPermissionHeader + 2 * static_cast<size_t>(i)));
  } else {
    if (length < 4) return;
    slots = LoadLeI16(packet + 2);
  }
  UIWindow* setup = AllowMerchantSetup(m_game, newer ? kReqCloseVending2 : kReqPacket012E, kWndShopMake,
                                       {kWndChatRoomMake, kWndChatRoom}, SessionInventory().VendSlotCount(), slots,
                                       kMinVendSlots, kMaxVendSlots);
  if (!setup || !newer) return;
  if (const auto mark = GetItemWindowHooks().markMirrorListReceived) mark(setup);
  SessionInventory().SetMirrorListFromIndices(allowed);
  NotifySessionWindow(kWndMirror, kMsgReread);
}

void CVendingPackets::OnOpenResult(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  UIWindowMgr& mgr = WindowMgr();
  switch (packet[2]) {
    case 0: {
      Send(mgr.MakeWindow(kWndMyVendShop), kMsgReread);
      UIWindow* setup = mgr.MakeWindow(kWndShopMake);
      if (const auto print = GetItemWindowHooks().printSaleList; print && setup) print(setup);
      mgr.DeleteWindow(kWndShopMake);
      m_game.EntryState().m_bNpcTalk = 1;
      break;
    }
    case 1:
      CloseBrowsing(m_game);
      SessionInventory().ClearMyVendItems();
      mgr.MessageBox(GetMsgStr(2639), kBoxKindOk, 1, kModeBoxCaption, 280, 120);
      mgr.DeleteWindow(kWndShopMake);
      break;
    case 3:
      CloseBrowsing(m_game);
      SessionInventory().ClearMyVendItems();
      mgr.DeleteWindow(kWndShopMake);
      MerchantLine(3229, kChatRed);
      break;
    default:
      break;
  }
}

void CVendingPackets::OnSetupFailed(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const int kind = packet[2];
  const int result = packet[3];
  UIWindowMgr& mgr = WindowMgr();
  if (kind == kStoreVending || kind == kStoreBuying) {
    const bool buying = kind == kStoreBuying;
    const int setup = buying ? kWndShopMakeExclusive : kWndShopMake;
    switch (result) {
      case 0:
        mgr.DeleteWindow(setup);
        SessionInventory().ClearBuyingStoreItems();
        break;
      case 1:
      case 2:
      case 3:
        ShowSetupAgain(setup);
        break;
      case 4:
      case 6:
      case 7:
        SessionInventory().ClearBuyingStoreItems();
        mgr.DeleteWindow(setup);
        if (buying) mgr.DeleteWindow(kWndMirror2);
        break;
      case 8:
        if (buying) ShowSetupAgain(setup);
        break;
      default:
        break;
    }
  }
  if (result == 2) MerchantLine(2983, kChatRed);
  if (result == 3) MerchantLine(1954, kChatRed);
  if (result == 8) MerchantLine(56, kChatRed);
}

void CVendingPackets::OnOwnShopList(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, kOwnListHeader, kOwnRecordSize);
  if (count < 0) return;
  if (g_replayPlaying) m_game.SendRequest(kReqOpenVending);
  SessionInventory().ClearMyVendItems();
  if (count == 0) {
    CloseBrowsing(m_game);
    return;
  }
  for (int i = 0; i < count; ++i)
    AddOwnItem(ReadOwnRecord(packet + kOwnListHeader + kOwnRecordSize * static_cast<size_t>(i)));
}

void CVendingPackets::ShowVisitedShop(const uint8_t* records, size_t count, uint32_t ownerId, uint32_t shopId,
                                      const uint32_t* openTime) {
  SessionInventory().ClearVisitedShopItems();
  for (size_t i = 0; i < count; ++i) {
    SessionInventory().AddVisitedShopItem(ReadShopRecord(records + i * kShopRecordSize));
  }
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* shop = mgr.MakeWindow(kWndVendShop);
  Send(shop, kMsgReread);
  Send(shop, kMsgShopOwner, ownerId);
  if (const auto setTime = GetItemWindowHooks().setOpenTime; openTime && shop && setTime) setTime(shop, *openTime);
  UIWindow* basket = mgr.MakeWindow(kWndVendPurchase);
  Send(basket, kMsgReread);
  Send(basket, kMsgShopOwner, ownerId, shopId);
}

void CVendingPackets::OnVisitedShopList(const uint8_t* packet, size_t length) {
  // The older id is read exactly as the newer one.
  const int count = ListRecordCount(packet, length, kShopListHeader, kShopRecordSize);
  if (count < 0) return;
  ShowVisitedShop(packet + kShopListHeader, static_cast<size_t>(count), LoadLeU32(packet + 4), LoadLeU32(packet + 8),
                  nullptr);
  m_game.EntryState().m_bNpcTalk = 1;
}

void CVendingPackets::OnShopListWithTime(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, kTimedListHeader, kShopRecordSize);
  if (count < 0) return;
  const uint32_t ownerId = LoadLeU32(packet + 4);
  const uint32_t openTime = LoadLeU32(packet + 13);
  const uint8_t* records = packet + kTimedListHeader;
  if (packet[12] == 1) {
    SessionInventory().ClearMyVendItems();
    FillOwnShop(records, static_cast<size_t>(count));
    UIWindow* own = MakeWnd(kWndMyVendShop);
    const ItemWindowHooks& hooks = GetItemWindowHooks();
    if (own && hooks.setTimedForm) hooks.setTimedForm(own);
    Send(own, kMsgReread);
    // The own view keeps the store id: closing the shop names it.
    Send(own, kMsgShopOwner, LoadLeU32(packet + 8));
    if (own && hooks.setOpenTime) hooks.setOpenTime(own, openTime);
  } else {
    ShowVisitedShop(records, static_cast<size_t>(count), ownerId, LoadLeU32(packet + 8), &openTime);
  }
  m_game.EntryState().m_bNpcTalk = 1;
}

void CVendingPackets::OnPurchaseFailed(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  const int index = LoadLeI16(packet + 2);
  const int amount = LoadLeI16(packet + 4);
  const int result = packet[6];
  RaiseChatWindow();
  if (result == 6) {
    ShowChatLine(GetMsgStr(1695), kChatCoral);
    return;
  }
  if (result == 7) {
    ShowChatLine(GetMsgStr(1797), kChatRed);
    return;
  }
  const CItemData item = SessionInventory().GetVendCopyItemByIndex(index);
  if (item.m_index == 0) return;
  const std::string name = item.GetItemName();
  std::string line;
  switch (result) {
    case 1:
      line = FormatTableText(GetMsgStr(229), {name, GetMsgStr(55)});
      break;
    case 2:
      line = FormatTableText(GetMsgStr(229), {name, GetMsgStr(56)});
      break;
    case 4:
      line = FormatTableText(GetMsgStr(240), {name, std::to_string(amount)});
      break;
    case 5:
      line = FormatTableText(GetMsgStr(281), {name, std::to_string(amount)});
      break;
    case 8:
      line = FormatTableText(GetMsgStr(229), {name, GetMsgStr(1878)});
      break;
    default:
      return;
  }
  ShowChatLine(line, kChatCoral);
}

void CVendingPackets::OnItemSold(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  Sold(static_cast<uint32_t>(plat::GetTimeSeconds()), LoadLeU16(packet + 2), LoadLeI16(packet + 4), 0, 0);
}

void CVendingPackets::OnItemSoldLogged(const uint8_t* packet, size_t length) {
  if (length < 18) return;
  Sold(LoadLeU32(packet + 10), LoadLeU16(packet + 2), LoadLeI16(packet + 4), LoadLeU32(packet + 14),
       LoadLeU32(packet + 6));
}

void CVendingPackets::Sold(uint32_t time, int cartIndex, int amount, uint32_t money, uint32_t buyerId) {
  CSessionInventory& inventory = SessionInventory();
  // A cart index the shop no longer lists (a report that crossed a change of
  // the list) is still a sale the server made: it is logged and told with a
  // cleared record, and nothing is taken off.
  CItemData record = inventory.GetMyVendItemByIndex(cartIndex);
  record.m_count = amount;
  record.m_price = static_cast<int32_t>(money);
  LogMerchantSale(kWndVendSaleLog, record, buyerId, time);
  CItemData sold;
  sold.m_index = cartIndex;
  sold.m_count = amount;
  inventory.ReduceMyVendItem(sold);
  RaiseChatWindow();
  ShowChatLine(FormatTableText(GetMsgStr(231), {record.GetItemName(), std::to_string(amount)}), kChatLightCyan);
  NotifySessionWindow(kWndCart, kMsgReread);
  UIWindow* own = GetWnd(kWndMyVendShop);
  // The shop was open at this sale: it is heard, also when the sale empties
  // it and its window closes below.
  if (own) PlaySaleSound();
  if (inventory.GetMyVendItemCount() == 0) {
    ShowChatLine(GetMsgStr(311), kChatGreen);
    Send(own, kMsgReread);
    Send(own, kMsgButtonClick, kCtrlShopClose);
  } else {
    Send(own, kMsgReread);
  }
}
