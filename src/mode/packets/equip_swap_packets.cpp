#include "mode/packets/equip_swap_packets.h"

#include <string>

#include "mode/packets/item_records.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

using plat::LoadLeI16;
using plat::LoadLeU16;
using plat::LoadLeU32;

namespace {

constexpr size_t kViewedHeader = 45;
constexpr size_t kSwapListHeader = 4;
constexpr size_t kSwapEntrySize = 6;
constexpr int kMsgSwapTakenOff = 3144;
constexpr int kMsgSwapRefused = 3009;
constexpr int kMsgSwapAddFailed = 3033;
constexpr int kMsgSwapAdded = 3143;
constexpr int kChatKindNotice = 0;
constexpr int kChatKindItem = 6;

}  // namespace

std::span<const PacketRoute<CEquipSwapPackets>> CEquipSwapPackets::Routes() {
  using C = CEquipSwapPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {kPacketViewedEquipE3, &C::OnViewedEquipment}, {kPacketViewedEquipE3b, &C::OnViewedEquipment},
      {kPacketViewedEquipE4, &C::OnViewedEquipment}, {kPacketViewedEquipE5, &C::OnViewedEquipment},
      {kPacketViewedEquipE6, &C::OnViewedEquipment}, {kPacketSwapEquipCleared, &C::OnSwapEquipCleared},
      {kPacketSwapEquipList, &C::OnSwapEquipList},   {kPacketSwapEquipTakenOff, &C::OnSwapEquipTakenOff},
      {kPacketSwapEquipAdded, &C::OnSwapEquipAdded}};
  return kRoutes;
}

void CEquipSwapPackets::OnViewedEquipment(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  ItemRecordForm form;
  switch (PacketId(packet)) {
    case kPacketViewedEquipE3:
    case kPacketViewedEquipE3b:
      form = ItemRecordForm::E3;
      break;
    case kPacketViewedEquipE4:
      form = ItemRecordForm::E4;
      break;
    case kPacketViewedEquipE5:
      form = ItemRecordForm::E5;
      break;
    case kPacketViewedEquipE6:
      form = ItemRecordForm::E6;
      break;
    default:
      return;
  }
  const std::span<const uint8_t> body = VariableBody(packet, kViewedHeader);
  if (body.empty()) return;
  CSessionEquipment& s = SessionEquipment();
  s.ClearViewedEquipSlots();
  s.ClearViewedHighEquipSlots();
  const size_t size = ItemRecordSize(form);
  for (size_t at = kViewedHeader; at + size <= body.size(); at += size) {
    CItemData item;
    if (!ReadItemRecord(form, body.data() + at, size, &item) || item.m_wearLocation == 0) continue;
    if (CSessionIds::IsHighEquipLocation(item.m_wearLocation))
      s.SetViewedHighEquipSlots(item);
    else
      s.SetViewedEquipSlots(item);
  }
  if (form == ItemRecordForm::E6) UpdateItemWindows();
  const uint8_t* p = body.data();
  CViewedLook& look = SessionCharacterData().viewedLook;
  look.name = std::string(plat::FixedTextView(p + 4, 24));
  look.job = LoadLeI16(p + 28);
  look.head = LoadLeI16(p + 30);
  for (int i = 0; i < 4; ++i) look.values[i] = LoadLeI16(p + 32 + 2 * static_cast<size_t>(i));
  look.look6 = LoadLeI16(p + 40);
  look.look7 = LoadLeI16(p + 42);
  look.sex = p[44];
  if (!DeleteWnd(kWndViewEquip)) MakeWnd(kWndViewEquip);
}

void CEquipSwapPackets::OnSwapEquipCleared(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketSwapEquipCleared) return;
  SessionEquipment().ClearSwapEquip();
  SessionEquipment().ClearSwapEquipExt();
}

void CEquipSwapPackets::OnSwapEquipList(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketSwapEquipList) return;
  const std::span<const uint8_t> body = VariableBody(packet, kSwapListHeader);
  if (body.empty()) return;
  CSessionEquipment& s = SessionEquipment();
  s.ClearSwapEquip();
  s.ClearSwapEquipExt();
  for (size_t at = kSwapListHeader; at + kSwapEntrySize <= body.size(); at += kSwapEntrySize) {
    const int index = LoadLeU16(body.data() + at);
    const int location = static_cast<int32_t>(LoadLeU32(body.data() + at + 2));
    CItemData item = s.FindSwapEquipItem(index, location);
    if (item.m_index == 0) break;  // the player no longer has it: the rest is not read
    item.m_wearLocation = location;
    if (CSessionIds::IsHighEquipLocation(location))
      s.PutSwapEquipExtItem(item);
    else
      s.PutSwapEquipItem(item);
  }
}

void CEquipSwapPackets::OnSwapEquipTakenOff(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketSwapEquipTakenOff || packet.size() < 10) return;
  CSessionEquipment& s = SessionEquipment();
  const int index = LoadLeU16(packet.data() + 2);
  const int location = static_cast<int32_t>(LoadLeU32(packet.data() + 4));
  const int result = LoadLeU16(packet.data() + 8);
  if (result != 0 && result != 1) return;
  CItemData item = SessionInventory().GetInventoryItemByIndex(index);
  item.m_wearLocation = location;
  if (result == 1) ShowChatLine(GetMsgStr(kMsgSwapRefused), kChatRed, kChatKindNotice);
  if (CSessionIds::IsHighEquipLocation(location))
    s.RemoveSwapEquipExtItem(item);
  else
    s.RemoveSwapEquipItem(item);
  if (result == 0) ShowChatLine(item.GetItemName() + GetMsgStr(kMsgSwapTakenOff), kChatAquamarine, kChatKindItem);
}

void CEquipSwapPackets::OnSwapEquipAdded(const uint8_t* bytes, size_t length) {
  if (length < 10) return;
  const int index = LoadLeU16(bytes + 2);
  const int location = static_cast<int32_t>(LoadLeU32(bytes + 4));
  const int result = LoadLeU16(bytes + 8);
  if (result != 0) {
    ShowChatLine(GetMsgStr(result == 3 ? kMsgSwapRefused : kMsgSwapAddFailed), kChatRed, kChatKindNotice);
    return;
  }
  CSessionEquipment& s = SessionEquipment();
  CItemData item = s.FindSwapEquipItem(index, location);
  item.m_wearLocation = location;
  // The swap window draws the item's look by the table's view number: an
  // inventory record need not carry one.
  item.m_listWord = item.GetTableEntry().m_viewId;
  if (CSessionIds::IsHighEquipLocation(location))
    s.PutSwapEquipExtItem(item);
  else
    s.PutSwapEquipItem(item);
  ShowChatLine(item.GetItemName() + GetMsgStr(kMsgSwapAdded), kChatAquamarine, kChatKindItem);
}
