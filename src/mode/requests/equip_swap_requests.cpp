#include "mode/requests/equip_swap_requests.h"

#include <string>
#include <vector>

#include "app/schedule_host.h"
#include "net/connection.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "world/equip_swap_rules.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"

namespace {

constexpr uint16_t kPacketPutItem = 0x0A97;
constexpr uint16_t kPacketTakeItem = 0x0A99;
constexpr uint16_t kPacketWholeSet = 0x0A9C;
constexpr uint16_t kPacketOneItem = 0x0ACE;
constexpr int kMsgSecondsLeft = 3230;
constexpr int kChatKindSwapWait = 6;  // the line kind the chat tabs filter the wait by

// True (and told in red) when the sets may not change now.
bool Refused() {
  const int msg = GetEquipSwapRefusal();
  if (msg != 0) ShowChatLine(GetMsgStr(msg), kChatRed);
  return msg != 0;
}

// True (and told with the seconds left) while the last whole-set swap is
// less than 10 s old.
bool Waiting() {
  if (IsEquipSwapReady()) return false;
  ShowChatLine(std::to_string(GetEquipSwapSecondsLeft()) + GetMsgStr(kMsgSecondsLeft), kChatAquamarine,
               kChatKindSwapWait);
  return true;
}

void Send(const PacketWriter& writer, uint16_t id) {
  std::vector<uint8_t> packet = writer.Finish();
  if (CConnection::GetPacketSize(id) != static_cast<int>(packet.size())) return;
  Connection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

bool IsAmmunitionType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

using C = CEquipSwapRequests;
constexpr RequestRoute<C> kRoutes[] = {{kReqSwapPutItem, &C::OnPutItem},
                                       {kReqSwapTakeItem, &C::OnTakeItem},
                                       {kReqSwapWholeSet, &C::OnSwapWholeSet},
                                       {kReqSwapOneItem, &C::OnSwapOneItem}};

}  // namespace

std::span<const RequestRoute<C>> CEquipSwapRequests::Routes() { return kRoutes; }

int CEquipSwapRequests::OnPutItem(const RequestArgs& r) {
  const int index = static_cast<int>(r.a1);
  if (Refused()) return 0;
  const CItemData item = SessionInventory().GetInventoryItemByIndex(index);
  if (item.m_identified == 0 || item.m_damaged != 0) return 0;
  const bool inSet = IsAmmunitionType(item.m_type) ? SessionEquipment().GetSwapAmmoIndex() == index && index != 0
                                                   : SessionEquipment().IsInSwapEquip(index);
  if (inSet) return 0;
  // A change of the set counts as an equip request for the 2 s pacing.
  if (CGameModeState* mode = GetGameModeState()) mode->PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs());
  Send(PacketWriter(kPacketPutItem).U16(static_cast<uint32_t>(index)).U32(static_cast<uint32_t>(r.a2)), kPacketPutItem);
  return 0;
}

int CEquipSwapRequests::OnTakeItem(const RequestArgs& r) {
  if (Refused()) return 0;
  const int slot = static_cast<int>(r.a1);
  CSessionEquipment& equipment = SessionEquipment();
  const CItemData item = r.a2 != 0 ? equipment.GetSwapEquipExtItem(slot) : equipment.GetSwapEquipItem(slot);
  if (item.m_index == 0) return 0;
  Send(PacketWriter(kPacketTakeItem).U16(static_cast<uint32_t>(item.m_index)), kPacketTakeItem);
  return 0;
}

int CEquipSwapRequests::OnSwapWholeSet(const RequestArgs&) {
  if (Refused() || Waiting()) return 0;
  RecordEquipSwapRequest();
  Send(PacketWriter(kPacketWholeSet), kPacketWholeSet);
  return 0;
}

int CEquipSwapRequests::OnSwapOneItem(const RequestArgs& r) {
  const auto* item = reinterpret_cast<const CItemData*>(r.a1);
  if (!item || Refused() || Waiting()) return 0;
  // One wait serves both swaps: a single item starts it too.
  RecordEquipSwapRequest();
  Send(PacketWriter(kPacketOneItem).U16(static_cast<uint32_t>(item->m_index)), kPacketOneItem);
  return 0;
}
