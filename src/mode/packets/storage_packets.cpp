#include "mode/packets/storage_packets.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <list>
#include <string>
#include <utility>

#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/packets/item_records.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_refresh.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_mode_state.h"
#include "world/mode_drag.h"

namespace {

using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kPlainHeader = 4;
constexpr size_t kNamedHeader = 28;  // the header, then the storage's name (24 bytes)
constexpr size_t kNameSize = 24;
constexpr int kCodeAskedFirst = 2;
constexpr int kMsgStorageEnded = 2549;

struct StorageList {
  uint16_t id;
  ItemRecordForm form;
  bool named;
};
constexpr StorageList kLists[] = {
    {0x00A5, ItemRecordForm::N1, false}, {0x01F0, ItemRecordForm::N2, false}, {0x02EA, ItemRecordForm::N3, false},
    {0x0904, ItemRecordForm::N4, false}, {0x00A6, ItemRecordForm::E1, false}, {0x0296, ItemRecordForm::E2, false},
    {0x02D1, ItemRecordForm::E3, false}, {0x0905, ItemRecordForm::E4, false}, {0x0975, ItemRecordForm::N4, true},
    {0x0976, ItemRecordForm::E4, true},  {0x0995, ItemRecordForm::N5, true},  {0x0996, ItemRecordForm::E5, true},
    {0x0A10, ItemRecordForm::E6, true},  {0x09D2, ItemRecordForm::N5, true},  {0x09D3, ItemRecordForm::E5, true},
    {0x0A11, ItemRecordForm::E6, true},
};

}  // namespace

std::span<const PacketRoute<CStoragePackets>> CStoragePackets::Routes() {
  using C = CStoragePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00A5, &C::OnStorageList},        {0x01F0, &C::OnStorageList},      {0x02EA, &C::OnStorageList},
      {0x0904, &C::OnStorageList},        {0x00A6, &C::OnStorageList},      {0x0296, &C::OnStorageList},
      {0x02D1, &C::OnStorageList},        {0x0905, &C::OnStorageList},      {0x0975, &C::OnStorageList},
      {0x0976, &C::OnStorageList},        {0x0995, &C::OnStorageList},      {0x0996, &C::OnStorageList},
      {0x0A10, &C::OnStorageList},        {0x09D2, &C::OnStorageList},      {0x09D3, &C::OnStorageList},
      {0x0A11, &C::OnStorageList},        {0x01C4, &C::OnStorageItemAdded}, {0x0A0A, &C::OnStorageItemAdded},
      {0x00F6, &C::OnStorageItemRemoved}, {0x00F8, &C::OnStorageClosed},    {0x09BF, &C::OnStorageEnded}};
  return kRoutes;
}

void CStoragePackets::OnStorageList(const uint8_t* packet, size_t length) {
  const StorageList* list = FindPacketRow(kLists, LoadLeU16(packet));
  if (!list) return;
  const size_t header = list->named ? kNamedHeader : kPlainHeader;
  if (ListRecordCount(packet, length, header, ItemRecordSize(list->form)) < 0) return;
  // An open storage window is the one the list fills.
  UIWindow* window = MakeWnd(kWndStorage);
  const auto& hooks = GetItemWindowHooks();
  if (list->named && packet[kPlainHeader] != 0 && window && hooks.setStorageTitle)
    hooks.setStorageTitle(window, std::string(plat::FixedTextView(packet + kPlainHeader, kNameSize)));
  // A list never empties the storage: a listed index adds its amount. The
  // records are read into list nodes that the storage list then takes over.
  std::list<CItemData> items;
  ForEachListRecord(list->form, packet, length, header, [&items](CItemData& item) { items.push_back(item); });
  SessionInventory().AddStorageItems(std::move(items));
  SessionRefresh().RefreshStorageWindow();
}

void CStoragePackets::OnStorageItemAdded(const uint8_t* packet, size_t length) {
  const bool options = LoadLeU16(packet) == 0x0A0A;
  if (length < SingleItemLength(true, options)) return;
  CItemData item;
  ReadSingleItem(packet, true, options, &item);
  SessionInventory().AddStorageItem(item);
}

void CStoragePackets::OnStorageItemRemoved(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  CItemData item;
  item.m_index = LoadLeU16(packet + 2);
  item.m_count = static_cast<int32_t>(std::min<uint32_t>(LoadLeU32(packet + 4), INT32_MAX));
  SessionInventory().ReduceStorageItem(item);
  m_game.Drag().m_bItemMoveReady = 1;
}

void CStoragePackets::OnStorageClosed(const uint8_t*, size_t) {
  DeleteWnd(kWndStorage);
  SessionInventory().ClearStorageItems();
}

void CStoragePackets::OnStorageEnded(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  // The player reads the server's reason before the storage goes.
  if (LoadLeU16(packet + 2) == kCodeAskedFirst)
    UIMessageBox(GetMsgStr(kMsgStorageEnded), kBoxKindOk, 1, kModeBoxCaption, 280, 120);
  if (UIWindow* storage = GetWnd(kWndStorage)) storage->SendMsg(nullptr, kMsgButtonClick, kCtrlShopClose, 0, 0, 0);
  DeleteWnd(kWndStorage);
  SessionInventory().ClearStorageItems();
  SessionInventory().ResetStorageModes();
}
