#include "mode/requests/equip_swap_requests.h"

#include <string>
#include <vector>

#include "app/schedule_host.h"
#include "mode/game_mode.h"
#include "net/connection.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "session/item_data.h"
#include "session/session.h"
#include "ui/msg_str.h"
#include "world/equip_swap_rules.h"

namespace {

constexpr uint16_t kPacketPutItem = 0x0A97;
constexpr uint16_t kPacketTakeItem = 0x0A99;
constexpr uint16_t kPacketWholeSet = 0x0A9C;
constexpr uint16_t kPacketOneItem = 0x0ACE;
constexpr int kMsgSecondsLeft = 3230;
constexpr uint32_t kRed = 0x0000FF;            // GDI order
constexpr uint32_t kWaitColour = 0xC8FF00;

// True (and told in red) when the sets may not change now.
bool Refused() {
  const int msg = GetEquipSwapRefusal();
  if (msg != 0) AddChatLine(GetMsgStr(msg), kRed);
  return msg != 0;
}

// True (and told with the seconds left) while the last whole-set swap is
// less than 10 s old.
bool Waiting() {
  if (IsEquipSwapReady()) return false;
  AddChatLine(std::to_string(GetEquipSwapSecondsLeft()) + GetMsgStr(kMsgSecondsLeft), kWaitColour);
  return true;
}

void Send(const PacketWriter& writer, uint16_t id) {
  std::vector<uint8_t> packet = writer.Finish();
  if (CConnection::GetPacketSize(id) != static_cast<int>(packet.size())) return;
  CTolvConnection::GetInstance()->SendPacket(static_cast<int>(packet.size()), packet.data());
}

bool IsAmmunitionType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

void PutItem(int index, int location) {
  if (Refused() || !g_session) return;
  const CItemData item = g_session->GetInventoryItemByIndex(index);
  if (item.m_identified == 0 || item.m_damaged != 0) return;
  const bool inSet = IsAmmunitionType(item.m_type) ? g_session->GetSwapAmmoIndex() == index && index != 0
                                                   : g_session->IsInSwapEquip(index);
  if (inSet) return;
  Send(PacketWriter(kPacketPutItem).U16(static_cast<uint32_t>(index)).U32(static_cast<uint32_t>(location)),
       kPacketPutItem);
}

void TakeItem(int slot, bool highSet) {
  if (Refused() || !g_session) return;
  const CItemData item = highSet ? g_session->GetSwapEquipExtItem(slot) : g_session->GetSwapEquipItem(slot);
  if (item.m_index == 0) return;
  Send(PacketWriter(kPacketTakeItem).U16(static_cast<uint32_t>(item.m_index)), kPacketTakeItem);
}

void SwapWholeSet() {
  if (Refused() || Waiting()) return;
  RecordEquipSwapRequest();
  Send(PacketWriter(kPacketWholeSet), kPacketWholeSet);
}

void SwapOneItem(const CItemData* item) {
  if (!item || Refused() || Waiting()) return;
  Send(PacketWriter(kPacketOneItem).U16(static_cast<uint32_t>(item->m_index)), kPacketOneItem);
}

}  // namespace

bool HandleEquipSwapRequest(int code, intptr_t a1, intptr_t a2, int* answer) {
  switch (code) {
    case kReqSwapPutItem: PutItem(static_cast<int>(a1), static_cast<int>(a2)); break;
    case kReqSwapTakeItem: TakeItem(static_cast<int>(a1), a2 != 0); break;
    case kReqSwapWholeSet: SwapWholeSet(); break;
    case kReqSwapOneItem: SwapOneItem(reinterpret_cast<const CItemData*>(a1)); break;
    default: return false;
  }
  if (answer) *answer = 0;
  return true;
}

void CGameMode::RegisterEquipSwapRequests(GameRequestTable& table) {
  for (int code : {kReqSwapPutItem, kReqSwapTakeItem, kReqSwapWholeSet, kReqSwapOneItem})
    table.Add(code, &CGameMode::OnEquipSwapRequest);
}

int CGameMode::OnEquipSwapRequest(int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
  int answer = 0;
  HandleEquipSwapRequest(code, a1, a2, &answer);
  return answer;
}
