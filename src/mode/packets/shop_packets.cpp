#include "mode/packets/shop_packets.h"

#include <list>
#include <string>

#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/exchange_shop_wnds.h"
#include "windows/items/item_flags.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kGoodSize = 11;
constexpr int kSpecialOfferTab = 8;
constexpr int kBalloonWidth = 72;
constexpr int kBalloonY = 51;
constexpr uint32_t kOfferStartBackdrop = 0x62B0FF;
constexpr uint32_t kOfferEndBackdrop = 0xFF3200;
// The cash shop's subkey of the program key; it opens on the tab stored here.
constexpr const char* kCashShopSubkey = "\\CashShop";
constexpr const char* kCashCategoryValue = "CASH_CATEGORY";
// Told to portal accounts instead of the cash shop's goods.
constexpr const char* kPortalRefusal = "Paid items can no longer be bought through the portal account.";

// Makes the window and sends it message 36 (a, b) then 23; with mode false
// only 23 (with a).
void Open(int windowId, bool mode, intptr_t a = 0, intptr_t b = 0) {
  UIWindow* window = MakeWnd(windowId);
  if (!window) return;
  if (mode) {
    window->SendMsg(nullptr, kMsgShopMode, a, b, 0, 0);
    window->SendMsg(nullptr, kMsgReread, 0, 0, 0, 0);
  } else {
    window->SendMsg(nullptr, kMsgReread, a, 0, 0, 0);
  }
}

// Adds the NPC's goods of the 11-byte records at p.
void AddGoods(const uint8_t* p, int count) {
  for (int i = 0; i < count; ++i, p += kGoodSize) {
    const CItemSlotRecord entry{-1, LoadLeI32(p), LoadLeI32(p + 4), p[8], 1, std::to_string(LoadLeU16(p + 9))};
    SessionInventory().AddShopOffer(entry, false);
  }
}

std::string EntryName(const CItemData& item) { return item.GetItemName(); }

}  // namespace

std::span<const PacketRoute<CShopPackets>> CShopPackets::Routes() {
  using C = CShopPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x00C6, &C::OnBuyList},        {0x00C7, &C::OnSellList},
                                               {0x00CB, &C::OnSellResult},     {0x0287, &C::OnCashShopList},
                                               {0x09D5, &C::OnMarketList},     {0x0AA9, &C::OnExchangeList},
                                               {0x0AAB, &C::OnExchangeResult}, {0x07E3, &C::OnConversionList},
                                               {0x09B2, &C::OnOfferStarted},   {0x09B3, &C::OnOfferEnded}};
  return kRoutes;
}

void CShopPackets::OnBuyList(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 4, kGoodSize);
  if (count < 0) return;
  SessionInventory().ClearShopLists();
  AddGoods(packet + 4, count);
  Open(kWndItemShop, true, 0, 0);
  Open(kWndItemPurchase, true, 0, 0);
}

void CShopPackets::OnSellList(const uint8_t* packet, size_t length) {
  constexpr size_t kSize = 10;
  const int count = ListRecordCount(packet, length, 4, kSize);
  if (count < 0) return;
  SessionInventory().ClearShopLists();
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = packet + 4 + kSize * static_cast<size_t>(i);
    const CItemData held = SessionInventory().GetInventoryItemByIndex(LoadLeI16(p));
    if (held.m_index == 0) continue;
    // Favourites stay out of the sale while the inventory's deal lock is on.
    if (held.m_inExtraTab == 1 && g_itemDealLock) continue;
    const CItemSlotRecord entry{held.m_index, LoadLeI32(p + 2),  LoadLeI32(p + 6),
                                held.m_type,  held.m_identified, held.m_itemId};
    SessionInventory().AddShopOffer(entry, true);
  }
  Open(kWndItemShop, true, 1, 0);
  Open(kWndItemSell, false);
}

void CShopPackets::OnSellResult(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  if (packet[2] == 0) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(54), kChatCyan);
  } else if (packet[2] == 1) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(57), kChatRed);
  }
  SessionInventory().ClearShopLists();
  DeleteWnd(kWndItemShop);
  DeleteWnd(kWndItemSell);
}

void CShopPackets::OnCashShopList(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 12, kGoodSize);
  if (count < 0) return;
  if (GetWnd(kWndCashShop)) return;
  SessionInventory().ClearShopLists();
  if (SessionStatus().m_portalAccount == 1) {
    RaiseChatWindow();
    ShowChatLine(kPortalRefusal, kChatRed);
    return;
  }
  AddGoods(packet + 12, count);
  SessionStatus().m_cashPoints = LoadLeI32(packet + 4);
  SessionStatus().m_bonusPoints = LoadLeI32(packet + 8);
  m_game.EntryState().m_bNpcTalk = 1;
  Open(kWndItemShop, true, 0, 1);
  Open(kWndItemPurchase, true, 1, 0);
}

void CShopPackets::OnMarketList(const uint8_t* packet, size_t length) {
  constexpr size_t kSize = 13;
  const int count = ListRecordCount(packet, length, 4, kSize);
  if (count < 0) return;
  SessionInventory().ClearShopLists();
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = packet + 4 + kSize * static_cast<size_t>(i);
    const int stock = LoadLeI32(p + 7);
    if (stock <= 0) continue;
    const int price = LoadLeI32(p + 3);
    SessionInventory().AddExchangeShopOffer(CItemSlotRecord{-1, price, price, p[2], 1, std::to_string(LoadLeU16(p))},
                                            stock, LoadLeU16(p + 11) / 10);
  }
  Open(kWndParaItemShop, true, 0, 0);
  Open(kWndParaItemPurchase, true, 0, 0);
}

void CShopPackets::OnExchangeList(const uint8_t* packet, size_t length) {
  constexpr size_t kSize = 24;
  const int count = ListRecordCount(packet, length, 4, kSize);
  if (count < 0) return;
  SessionInventory().ClearShopLists();
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = packet + 4 + kSize * static_cast<size_t>(i);
    const int amount = LoadLeI32(p + 7);
    if (amount <= 0) continue;
    CItemData item;
    item.SetItemId(LoadLeU16(p));
    item.m_type = p[2];
    item.m_basePrice = item.m_price = LoadLeI32(p + 3);
    item.m_count = amount;
    item.m_exchangeCost = static_cast<uint16_t>(LoadLeU16(p + 11) / 10);
    item.m_refine = p[13];
    for (int c = 0; c < kItemCardSlots; ++c) item.m_cards[c] = LoadLeU16(p + 14 + 2 * c);
    item.m_index = LoadLeU16(p + 22);
    item.m_identified = 1;
    SessionInventory().AppendShopOffer(item);
  }
  Open(kWndParaItemShop, true, 0, 0);
  Open(kWndParaItemPurchase, true, 0, 0);
}

bool ShowExchangeResults(const uint8_t* packet, size_t length, size_t recordSize) {
  if (recordSize < kShortResultRecord) return false;
  const int count = ListRecordCount(packet, length, 5, recordSize);
  if (count < 0) return false;
  UIWindow* result = MakeWnd(kWndParaResult);
  if (!result) return false;
  // Every record starts with the item id, the amount and the price; the
  // long form adds the refine level and four cards (then the entry index).
  const bool longForm = recordSize >= kLongResultRecord;
  if (auto* list = dynamic_cast<UIParaResultWnd*>(result)) {
    for (int i = 0; i < count; ++i) {
      const uint8_t* p = packet + 5 + recordSize * static_cast<size_t>(i);
      CItemData item;
      item.SetItemId(LoadLeU16(p));
      item.m_basePrice = item.m_price = LoadLeI32(p + 4);
      if (longForm) {
        item.m_refine = p[8];
        for (int c = 0; c < kItemCardSlots; ++c) item.m_cards[c] = LoadLeU16(p + 9 + 2 * c);
      }
      list->AddResultItem(item, LoadLeI16(p + 2));
    }
  }
  // Tall enough for every sold good (the window keeps itself within its
  // limits): the exchange shop's own list takes a row per good once three
  // were sold, the short form one per good past the second.
  constexpr int kResultRow = 32;
  const int height =
      longForm ? UIParaResultWnd::kHeight + (count >= 3 ? count : 0) * kResultRow : UIParaResultWnd::HeightFor(count);
  result->SendMsg(nullptr, kMsgShopMode, height, 0, 0, 0);
  result->SendMsg(nullptr, kMsgReread, 0, 0, 0, 0);
  return true;
}

void CShopPackets::OnExchangeResult(const uint8_t* packet, size_t length) {
  if (!ShowExchangeResults(packet, length, kLongResultRecord)) return;
  if (packet[4] == 0) ShowChatLine(GetMsgStr(3043), kChatRed);
}

void CShopPackets::OnConversionList(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const uint32_t kind = LoadLeU32(packet + 2);
  SessionInventory().ClearShopLists();
  for (const CItemData& held : std::list<CItemData>(SessionInventory().Inventory())) {
    if (held.m_index == 0 || held.m_index == SessionEquipment().AmmoIndex()) continue;
    const int id = held.GetIdNumber();
    if (kind == 1 && (id < 994 || id > 997)) continue;
    if (kind == 2 && (id < 990 || id > 993)) continue;
    SessionInventory().AddShopOffer(CItemSlotRecord{held.m_index, 1, 2, held.m_type, held.m_identified, held.m_itemId},
                                    true);
  }
  Open(kWndItemShop2, true, 1, 0);
  Open(kWndItemSell2, false, static_cast<intptr_t>(kind));
}

void CShopPackets::ShowOfferNotice(const std::string& text, uint32_t backdrop) {
  UITransBalloonText* balloon = mappk::TouchNoticeBalloon(m_game);
  if (!balloon) return;
  balloon->m_lines.clear();
  balloon->m_lineColours.clear();
  balloon->SetText(text, kBalloonWidth);
  balloon->Move(mappk::TopBalloonX(balloon), kBalloonY);
  balloon->SetBackdropColor(backdrop);
}

void CShopPackets::OnOfferStarted(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  if (CItemData* entry = SessionInventory().FindTabItemById(kSpecialOfferTab, LoadLeU16(packet + 2))) {
    entry->m_wearState = kSpecialOfferTab;  // the sale mark
    entry->m_listValue = static_cast<int32_t>(plat::GetTickMs() + LoadLeU32(packet + 4) * 1000u);
    entry->m_count = -1;
    const std::string text = FormatTableText(GetMsgStr(2525), {EntryName(*entry)});
    ShowChatLine(text, kChatYellow);
    ShowOfferNotice(text, kOfferStartBackdrop);
  }
  if (UIWindow* shop = GetWnd(kWndCashShop)) {
    shop->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
  } else if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + kCashShopSubkey)) {
    key->SetDword(kCashCategoryValue, kSpecialOfferTab);
  }
}

void CShopPackets::OnOfferEnded(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  if (CItemData* entry = SessionInventory().FindTabItemById(kSpecialOfferTab, LoadLeU16(packet + 2))) {
    entry->m_wearState = -1;
    const std::string text = FormatTableText(GetMsgStr(2526), {EntryName(*entry)});
    ShowChatLine(text, kChatYellow);
    ShowOfferNotice(text, kOfferEndBackdrop);
  }
  if (UIWindow* shop = GetWnd(kWndCashShop)) shop->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}
