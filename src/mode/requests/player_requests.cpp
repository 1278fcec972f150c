#include "mode/requests/player_requests.h"

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "platform/byte_writer.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "world/game_actor.h"

namespace {

constexpr uint16_t kPacketWalk = 0x0437;
constexpr uint16_t kPacketAction = 0x0369;
constexpr uint16_t kPacketTurn = 0x0958;
constexpr uint16_t kPacketStopAttack = 0x0118;
constexpr uint16_t kPacketPickUp = 0x094D;
// Attacking is refused while the body style is changed.
constexpr int kMsgNoAttackInStyle = 1885;

int Send(CGameMode& mode, const plat::ByteWriter& packet) {
  mode.SendPacket(packet.Data().data(), packet.Size());
  return 1;
}

using C = CPlayerRequests;
constexpr RequestRoute<C> kRoutes[] = {{kReqWalk, &C::OnWalk},
                                       {kReqAction, &C::OnAction},
                                       {kReqTurn, &C::OnTurn},
                                       {kReqStopAttack, &C::OnStopAttack},
                                       {kReqPickUp, &C::OnPickUp}};

}  // namespace

std::span<const RequestRoute<C>> CPlayerRequests::Routes() { return kRoutes; }

int CPlayerRequests::OnWalk(const RequestArgs& r) {
  uint8_t cell[3] = {};
  CGameMode::PackCellPosition(static_cast<int>(r.a1), static_cast<int>(r.a2), 0, cell);
  plat::ByteWriter packet;
  packet.U16(kPacketWalk);
  for (uint8_t b : cell) packet.U8(b);
  if (const auto moved = GetGameNaviHooks().playerMoved) moved(static_cast<int>(r.a1), static_cast<int>(r.a2));
  return Send(m_mode, packet);
}

int CPlayerRequests::OnAction(const RequestArgs& r) {
  const CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr;
  if (player && player->m_bodyStyle != 0 && (r.a1 == 0 || r.a1 == 7)) {
    ShowChatLine(GetMsgStr(kMsgNoAttackInStyle), kChatRed);
    return 0;
  }
  plat::ByteWriter packet;
  packet.U16(kPacketAction);
  packet.U32(static_cast<uint32_t>(r.a2));
  packet.U8(static_cast<uint8_t>(r.a1));
  return Send(m_mode, packet);
}

int CPlayerRequests::OnTurn(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(kPacketTurn);
  packet.U16(static_cast<uint16_t>(r.a2));
  packet.U8(static_cast<uint8_t>(r.a1));
  return Send(m_mode, packet);
}

int CPlayerRequests::OnStopAttack(const RequestArgs&) {
  plat::ByteWriter packet;
  packet.U16(kPacketStopAttack);
  return Send(m_mode, packet);
}

int CPlayerRequests::OnPickUp(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(kPacketPickUp);
  packet.U32(static_cast<uint32_t>(r.a1));
  return Send(m_mode, packet);
}
