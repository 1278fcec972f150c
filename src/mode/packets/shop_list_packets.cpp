#include "mode/packets/shop_list_packets.h"

#include <algorithm>
#include <string>

#include "mode/packets/item_records.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_records.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kCashHeader = 8;
constexpr size_t kCashEntrySize = 6;
constexpr int kCashItemType = 4;
constexpr int kTabWithoutKind = 8;  // its records carry the kind 0xFFFF instead of the tab number
constexpr size_t kSearchHeader = 7;
constexpr size_t kSearchRecordSize = 131;
constexpr size_t kShopNameSize = 80;

}  // namespace

std::span<const PacketRoute<CShopListPackets>> CShopListPackets::Routes() {
  using C = CShopListPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x08CA, &C::OnCashTabItems}, {0x0836, &C::OnStoreSearchPage}, {0x0824, &C::OnStreetShopFailed}};
  return kRoutes;
}

void CShopListPackets::OnCashTabItems(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet = VariableBody({bytes, length}, kCashHeader);
  if (packet.empty()) return;
  const int tab = LoadLeU16(packet.data() + 6);
  if (tab < 0 || tab >= CSessionInventory::kTabItemListCount) return;
  // The count field is the server's word; only the entries the packet holds
  // are read.
  const int announced = LoadLeI16(packet.data() + 4);
  const size_t held = (packet.size() - kCashHeader) / kCashEntrySize;
  const size_t count = announced < 0 ? 0 : std::min(static_cast<size_t>(announced), held);
  auto& list = SessionInventory().TabItemLists()[static_cast<size_t>(tab)];
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = packet.data() + kCashHeader + i * kCashEntrySize;
    CItemData item;
    item.m_type = kCashItemType;
    item.m_index = -1;
    item.m_identified = 1;
    item.m_count = 1;  // also a special offer's stock until the server tells it
    item.m_price = item.m_basePrice = static_cast<int32_t>(LoadLeU32(e + 2));
    item.m_wearState = static_cast<int16_t>(tab == kTabWithoutKind ? 0xFFFF : tab);
    item.SetItemId(LoadLeU16(e));
    char name[128] = {};
    item.GetBaseName(name, sizeof name);
    item.SetName(name[0] ? name : " ");
    list.push_back(item);
  }
}

void CShopListPackets::OnStoreSearchPage(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet = VariableBody({bytes, length}, kSearchHeader);
  if (packet.empty()) return;
  UIWindow* window = GetWnd(kWndStoreSearch);
  auto& results = SessionRecords().StoreSearchResults();
  if (packet[4] != 0) {
    if (window) window->SendMsg(nullptr, kMsgRefresh, 1, kCtrlStoreSearchClear, 0, 0);
    results.clear();
  }
  SessionRecords().StoreSearchValueA() = packet[5];
  SessionRecords().StoreSearchValueB() = packet[6];
  for (size_t at = kSearchHeader; at + kSearchRecordSize <= packet.size(); at += kSearchRecordSize) {
    const uint8_t* r = packet.data() + at;
    CStoreSearchResult result;
    result.shopId = LoadLeU32(r);
    result.ownerAccountId = LoadLeU32(r + 4);
    result.shopName = std::string(plat::FixedTextView(r + 8, kShopNameSize));
    result.item.SetItemId(LoadLeU16(r + 88));
    result.item.m_type = r[90];
    result.unitPrice = LoadLeU32(r + 91);
    result.amount = LoadLeU16(r + 95);
    result.item.m_identified = 1;
    result.item.m_refine = r[97];
    for (int i = 0; i < kItemCardSlots; ++i) result.item.m_cards[i] = LoadLeU16(r + 98 + 2 * i);
    ReadItemOptions(r + 106, &result.item);
    results.push_back(std::move(result));
  }
  if (window) window->SendMsg(nullptr, kMsgRefresh, 1, kCtrlOk, 0, 0);
}

void CShopListPackets::OnStreetShopFailed(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const int result = LoadLeI16(packet + 2);
  std::string line;
  switch (result) {
    case 5:
      line = GetMsgStr(57);
      break;
    case 6: {
      // Unidentified records count: the name is the one the player sees.
      const CItemData held = SessionInventory().GetInventoryItemById(LoadLeU16(packet + 4), false);
      line = FormatTableText(GetMsgStr(1747), {held.GetItemName()});
      break;
    }
    case 7:
      line = GetMsgStr(1745);
      break;
    default:
      break;
  }
  if (!line.empty()) {
    RaiseChatWindow();
    ShowChatLine(line, kChatRed);
  }
  for (const int id : {kWndBuyingStoreShop, kWndVendBasket2, kWndMirror3}) DeleteWnd(id);
}
