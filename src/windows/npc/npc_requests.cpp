#include "windows/npc/npc_requests.h"

#include <string_view>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "ui/ui_ids.h"
#include "windows/npc/npc_common.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kCodes[] = {kReqContactNpc,       kReqNpcNext,       kReqNpcChoice,  kReqEmotion,
                          kReqCloseNpcWindows,   kReqWarpChoice,    kReqNpcEnd,     kReqNpcNumber,
                          kReqNpcText,           kReqSpellChoice,   kReqSpellLevelChoice, kReqCollectionDraw};

// What request 40 closes: the conversation's windows and the shops an NPC
// opened.
constexpr int kNpcWindows[] = {kWndSayDialog,     kWndNpcMenu,           kWndShopChoice,     kWndItemShop,
                               kWndItemPurchase,  kWndItemSell,         kWndVendShop,      kWndVendPurchase,
                               kWndItemInfo,      kWndItemParam,        kWndBuyingStoreShop,     kWndVendBasket2,
                               kWndMirror3,       kWndParaItemShop,     kWndParaResult,        kWndParaItemPurchase};

constexpr int kActorMsgStop = 8;  // the player stops before talking
constexpr size_t kWarpNameField = 16;


const char* Text(intptr_t arg) { return reinterpret_cast<const char*>(arg); }

int SendFinished(PacketWriter& packet) {
  SendWindowPacket(packet.Finish());
  return 1;
}

int ContactNpc(CGameModeState& state, const NpcContactRecord* npc) {
  if (!npc) return 0;
  if (state.m_world) {
    if (CGameObject* player = state.m_world->GetPlayer<CGameObject>()) {
      player->SendMsg(nullptr, kActorMsgStop, 0, 0, 0, 0);
    }
  }
  if (npc->job == kWarpNpcJob) {
    // Walking into a warp leaves the map once: a second contact waits.
    if (state.m_bLeaving) return 0;
    state.m_bLeaving = 1;
    state.m_leaveTime = plat::GetTickMs();
  }
  PacketWriter packet(0x0090);
  packet.U32(npc->id).U8(npc->kind);
  return SendFinished(packet);
}

int Emotion(CGameModeState& state, intptr_t emotion) {
  const uint32_t now = plat::GetTickMs();
  if (emotion < 0 || emotion >= kEmotionCount || state.m_bEmotionPending ||
      now - state.m_lastRequest31Time <= kEmotionGuardMs) {
    return 0;
  }
  state.m_lastRequest31Time = now;
  state.m_bEmotionPending = 1;
  PacketWriter packet(0x00bf);
  packet.U8(static_cast<uint32_t>(emotion));
  return SendFinished(packet);
}

int TextAnswer(const CGameModeState& state, int npcId, const char* typed, const char* toSend) {
  if (npcId != 0 && !IsActorOnMap(&state, npcId)) return 0;
  const char* text = toSend ? toSend : typed;
  std::string_view answer = text ? std::string_view(text) : std::string_view();
  answer = answer.substr(0, kNpcTextAnswerMax);
  PacketWriter packet = PacketWriter::Variable(0x01d5);
  packet.U32(static_cast<uint32_t>(npcId)).Text(answer);
  return SendFinished(packet);
}

int WarpChoice(const char* mapName, intptr_t skillId) {
  PacketWriter packet(0x011b);
  packet.U16(static_cast<uint32_t>(skillId)).Fixed(mapName ? std::string_view(mapName) : std::string_view(),
                                                    kWarpNameField);
  return SendFinished(packet);
}

}  // namespace

std::span<const int> GetNpcRequestCodes() { return kCodes; }

bool HandleNpcRequest(CGameModeState& state, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                      int* result) {
  int sent = 0;
  switch (code) {
    case kReqContactNpc:
      sent = ContactNpc(state, reinterpret_cast<const NpcContactRecord*>(a1));
      break;
    case kReqNpcNext: {
      PacketWriter packet(0x00b9);
      packet.U32(static_cast<uint32_t>(a1));
      sent = SendFinished(packet);
      break;
    }
    case kReqNpcChoice: {
      // Cancel's -1 goes out as 255.
      PacketWriter packet(0x00b8);
      packet.U32(static_cast<uint32_t>(a2)).U8(static_cast<uint32_t>(a1));
      sent = SendFinished(packet);
      break;
    }
    case kReqEmotion:
      sent = Emotion(state, a1);
      break;
    case kReqCloseNpcWindows:
      state.m_bNpcTalk = 0;
      for (int id : kNpcWindows) CloseNpcWindow(id);
      state.SendRequest(kReqIllustration, reinterpret_cast<intptr_t>(""), -1);
      break;
    case kReqWarpChoice:
      sent = WarpChoice(Text(a1), a2);
      break;
    case kReqNpcEnd: {
      state.m_bNpcTalk = 0;
      CloseNpcWindow(kWndSayDialog);
      CloseNpcWindow(kWndNpcMenu);
      PacketWriter packet(0x0146);
      packet.U32(static_cast<uint32_t>(a1));
      sent = SendFinished(packet);
      break;
    }
    case kReqNpcNumber: {
      if (!IsActorOnMap(&state, static_cast<int>(a1))) break;
      PacketWriter packet(0x0143);
      packet.U32(static_cast<uint32_t>(a1)).U32(static_cast<uint32_t>(a2));
      sent = SendFinished(packet);
      break;
    }
    case kReqNpcText:
      sent = TextAnswer(state, static_cast<int>(a1), Text(a2), Text(a3));
      break;
    case kReqSpellChoice: {
      PacketWriter packet(0x01ce);
      packet.U32(static_cast<uint32_t>(a1));
      sent = SendFinished(packet);
      break;
    }
    case kReqSpellLevelChoice: {
      PacketWriter packet(0x0443);
      packet.U32(static_cast<uint32_t>(a2)).U16(static_cast<uint32_t>(a1));
      sent = SendFinished(packet);
      break;
    }
    case kReqCollectionDraw: {
      PacketWriter packet(0x08b5);
      packet.U32(static_cast<uint32_t>(a1));
      sent = SendFinished(packet);
      break;
    }
    default:
      return false;
  }
  if (result) *result = sent;
  return true;
}
