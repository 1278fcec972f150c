// The requests of the player's own actor that become packets: walk to a
// cell, an action on a target (attack, sit, stand), turning body and head,
// stopping an attack and picking up a ground item.

#include "mode/game_mode.h"
#include "platform/byte_writer.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "world/game_actor.h"

namespace {

constexpr uint16_t kPacketWalk = 0x0437;
constexpr uint16_t kPacketAction = 0x0369;
constexpr uint16_t kPacketTurn = 0x0958;
constexpr uint16_t kPacketStopAttack = 0x0118;
constexpr uint16_t kPacketPickUp = 0x094D;
// Attacking is refused while the body style is changed.
constexpr int kMsgNoAttackInStyle = 1885;
constexpr uint32_t kRed = 0x0000FF;  // GDI order

}  // namespace

void CGameMode::RegisterPlayerRequests(GameRequestTable& table) {
  for (int code : {kReqWalk, kReqAction, kReqTurn, kReqStopAttack, kReqPickUp})
    table.Add(code, &CGameMode::OnPlayerRequest);
}

int CGameMode::OnPlayerRequest(int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
  plat::ByteWriter packet;
  switch (code) {
    case kReqWalk: {
      uint8_t cell[3] = {};
      PackCellPosition(static_cast<int>(a1), static_cast<int>(a2), 0, cell);
      packet.U16(kPacketWalk);
      for (uint8_t b : cell) packet.U8(b);
      break;
    }
    case kReqAction: {
      const CGameActor* player = Player();
      if (player && player->m_bodyStyle != 0 && (a1 == 0 || a1 == 7)) {
        if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
          mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kMsgNoAttackInStyle)), kRed);
        return 0;
      }
      packet.U16(kPacketAction);
      packet.U32(static_cast<uint32_t>(a2));
      packet.U8(static_cast<uint8_t>(a1));
      break;
    }
    case kReqTurn:
      packet.U16(kPacketTurn);
      packet.U16(static_cast<uint16_t>(a2));
      packet.U8(static_cast<uint8_t>(a1));
      break;
    case kReqStopAttack:
      packet.U16(kPacketStopAttack);
      break;
    case kReqPickUp:
      packet.U16(kPacketPickUp);
      packet.U32(static_cast<uint32_t>(a1));
      break;
    default:
      return 0;
  }
  SendPacket(packet.Data().data(), packet.Size());
  return 1;
}
