#include "mode/requests/npc_talk_requests.h"

#include <string_view>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "ui/game_requests.h"
#include "ui/window_ids.h"
#include "windows/npc/npc_common.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"
#include "world/mode_entry_state.h"
#include "world/mode_requests.h"

namespace {

constexpr int kActorMsgStop = 8;  // the player stops before talking
constexpr size_t kWarpNameField = 16;

const char* Text(intptr_t arg) { return reinterpret_cast<const char*>(arg); }

int SendFinished(PacketWriter& packet) {
  SendWindowPacket(packet.Finish());
  return 1;
}

using C = CNpcTalkRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kReqContactNpc, &C::OnContact},
    {kReqNpcNext, &C::OnNext},
    {kReqNpcChoice, &C::OnChoice},
    {kReqEmotion, &C::OnEmotion},
    {kReqCloseNpcWindows, &C::OnCloseWindows},
    {kReqWarpChoice, &C::OnWarpChoice},
    {kReqNpcEnd, &C::OnEnd},
    {kReqNpcNumber, &C::OnNumber},
    {kReqNpcText, &C::OnText},
    {kReqSpellChoice, &C::OnSpellChoice},
    {kReqSpellLevelChoice, &C::OnSpellLevelChoice},
    {kReqCollectionDraw, &C::OnCollectionDraw},
};

}  // namespace

std::span<const RequestRoute<C>> CNpcTalkRequests::Routes() { return kRoutes; }

int CNpcTalkRequests::OnContact(const RequestArgs& r) {
  const auto* npc = reinterpret_cast<const NpcContactRecord*>(r.a1);
  if (!npc) return 0;
  if (m_state.m_world) {
    if (CGameObject* player = m_state.m_world->GetPlayer<CGameObject>()) {
      player->SendMsg(nullptr, kActorMsgStop, 0, 0, 0, 0);
    }
  }
  if (npc->job == kWarpNpcJob) {
    // Walking into a warp leaves the map once: a second contact waits.
    if (m_state.EntryState().m_bLeaving) return 0;
    m_state.EntryState().m_bLeaving = 1;
    m_state.EntryState().m_leaveTime = plat::GetTickMs();
  }
  PacketWriter packet(0x0090);
  packet.U32(npc->id).U8(npc->kind);
  return SendFinished(packet);
}

int CNpcTalkRequests::OnNext(const RequestArgs& r) {
  PacketWriter packet(0x00B9);
  packet.U32(static_cast<uint32_t>(r.a1));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnChoice(const RequestArgs& r) {
  // Cancel's -1 goes out as 255.
  PacketWriter packet(0x00B8);
  packet.U32(static_cast<uint32_t>(r.a2)).U8(static_cast<uint32_t>(r.a1));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnEmotion(const RequestArgs& r) {
  const intptr_t emotion = r.a1;
  const uint32_t now = plat::GetTickMs();
  if (emotion < 0 || emotion >= kEmotionCount || m_state.PendingRequests().m_bEmotionPending ||
      !m_state.PendingRequests().m_lastRequest31Time.PassedMoreThan(now, kEmotionGuardMs)) {
    return 0;
  }
  m_state.PendingRequests().m_lastRequest31Time.Set(now);
  m_state.PendingRequests().m_bEmotionPending = 1;
  PacketWriter packet(0x00BF);
  packet.U8(static_cast<uint32_t>(emotion));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnCloseWindows(const RequestArgs&) {
  m_state.EntryState().m_bNpcTalk = 0;
  for (int id : kNpcDealWindows) CloseNpcWindow(id);
  m_state.SendRequest(kReqIllustration, reinterpret_cast<intptr_t>(""), -1);
  return 0;
}

int CNpcTalkRequests::OnWarpChoice(const RequestArgs& r) {
  const char* mapName = Text(r.a1);
  PacketWriter packet(0x011B);
  packet.U16(static_cast<uint32_t>(r.a2))
      .Fixed(mapName ? std::string_view(mapName) : std::string_view(), kWarpNameField);
  return SendFinished(packet);
}

int CNpcTalkRequests::OnEnd(const RequestArgs& r) {
  m_state.EntryState().m_bNpcTalk = 0;
  CloseNpcWindow(kWndSayDialog);
  CloseNpcWindow(kWndNpcMenu);
  PacketWriter packet(0x0146);
  packet.U32(static_cast<uint32_t>(r.a1));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnNumber(const RequestArgs& r) {
  if (!IsActorOnMap(m_state.m_world, static_cast<int>(r.a1))) return 0;
  PacketWriter packet(0x0143);
  packet.U32(static_cast<uint32_t>(r.a1)).U32(static_cast<uint32_t>(r.a2));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnText(const RequestArgs& r) {
  const int npcId = static_cast<int>(r.a1);
  if (npcId != 0 && !IsActorOnMap(m_state.m_world, npcId)) return 0;
  const char* text = Text(r.a3) ? Text(r.a3) : Text(r.a2);
  std::string_view answer = text ? std::string_view(text) : std::string_view();
  answer = answer.substr(0, kNpcTextAnswerMax);
  PacketWriter packet = PacketWriter::Variable(0x01D5);
  packet.U32(static_cast<uint32_t>(npcId)).Text(answer);
  return SendFinished(packet);
}

int CNpcTalkRequests::OnSpellChoice(const RequestArgs& r) {
  PacketWriter packet(0x01CE);
  packet.U32(static_cast<uint32_t>(r.a1));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnSpellLevelChoice(const RequestArgs& r) {
  PacketWriter packet(0x0443);
  packet.U32(static_cast<uint32_t>(r.a2)).U16(static_cast<uint32_t>(r.a1));
  return SendFinished(packet);
}

int CNpcTalkRequests::OnCollectionDraw(const RequestArgs& r) {
  PacketWriter packet(0x08B5);
  packet.U32(static_cast<uint32_t>(r.a1));
  return SendFinished(packet);
}
