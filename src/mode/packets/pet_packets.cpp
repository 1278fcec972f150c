#include "mode/packets/pet_packets.h"

#include <string>

#include "mode/chat/command_switches.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "session/character_numbers.h"
#include "session/item_data.h"
#include "session/session_companions.h"
#include "session/session_inventory.h"
#include "session/session_queries.h"
#include "session/session_status.h"
#include "session/session_talk_tables.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

using namespace mappk;

constexpr uint16_t kPacketPetState = 0x01A4;
constexpr uint16_t kPacketPetFed = 0x01A3;
constexpr uint16_t kPacketHomunFed = 0x022F;
constexpr uint16_t kPacketPetAct = 0x01AA;
constexpr uint16_t kPacketPetEvolution = 0x09FC;

enum PetChange { kChangeIsPet = 0, kChangeIntimacy = 1, kChangeFullness = 2, kChangeAccessory = 3, kChangeAct = 4 };

constexpr int kMsgHungryWarning = 1188;
constexpr int kMsgPetFed = 2578;
constexpr int kMsgHomunFed = 3281;
constexpr int kMsgFeedFailed = 591;
constexpr int kMsgFirstEvolution = 2571;
constexpr int kEvolutionResults = 6;  // results 0..5 have a line; 6 resets the pet
constexpr int kEvolutionReset = 6;
constexpr int kKindPublic = 1;
constexpr int kEmotionHomunFeedFailed = 4;
constexpr int kPetSituationFeeding = 0;
// A player of these jobs hears the pet's hunger warning.
constexpr int kWarnedJobFirst = 4050, kWarnedJobLast = 4052;
constexpr int kWarnIntimacyBelow = 100, kWarnFullnessBelow = 30;

int32_t& PetWord(size_t word) { return SessionCompanions().PetStateWords()[word]; }

void InvalidatePetWindow() {
  if (UIWindow* wnd = GetWnd(kWndPetInfo)) wnd->Invalidate();
}

}  // namespace

std::span<const PacketRoute<CPetPackets>> CPetPackets::Routes() {
  using C = CPetPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{kPacketPetState, &C::OnPetState},
                                               {kPacketPetFed, &C::OnFed},
                                               {kPacketHomunFed, &C::OnFed},
                                               {kPacketPetAct, &C::OnPetAct},
                                               {kPacketPetEvolution, &C::OnPetEvolution}};
  return kRoutes;
}

void CPetPackets::OnPetState(const uint8_t* p, size_t) {
  CSessionCompanions& s = SessionCompanions();
  const int kind = static_cast<int8_t>(p[2]);
  const int32_t id = plat::LoadLeI32(p + 3);
  const int32_t value = plat::LoadLeI32(p + 7);
  CGameActor* pet = ActorOnly(m_game, id);
  switch (kind) {
    case kChangeIsPet:
      s.m_petId = id;
      if (pet) {
        s.PetClass() = pet->GetDisplayJob();
        pet->SendMsg(nullptr, kActorMsgHpGauge, 0, 0, 0, 0);
        pet->m_objectType = CGameActor::kKindPet;
      }
      break;
    case kChangeIntimacy:
      PetWord(kPetIntimacyWord) = value;
      if (pet) s.PetClass() = pet->GetDisplayJob();
      InvalidatePetWindow();
      if (const int job = SessionStatus().GetDisplayJob(); job >= kWarnedJobFirst && job <= kWarnedJobLast &&
                                                           value < kWarnIntimacyBelow &&
                                                           PetWord(kPetFullnessWord) < kWarnFullnessBelow)
        ShowChatLine(GetMsgStr(kMsgHungryWarning), kChatSoftRed, kKindNotice);
      break;
    case kChangeFullness:
      PetWord(kPetPrevFullnessWord) = PetWord(kPetFullnessWord);
      PetWord(kPetFullnessWord) = value;
      if (pet) {
        s.PetClass() = pet->GetDisplayJob();
        pet->SendMsg(nullptr, kActorMsgHpGauge, 0, 0, 0, 0);
      }
      InvalidatePetWindow();
      break;
    case kChangeAccessory:
      if (!pet) break;
      if (value != 0) {
        pet->SetAct(SessionQueries().GetPetAccActName(value));
        s.m_petAccessory = value;
      } else {
        s.m_petAccessory = 0;
        pet->SetJob(pet->GetDisplayJob());
      }
      if (id == s.m_petId) InvalidatePetWindow();
      break;
    case kChangeAct:
      if (!pet) break;
      pet->SetPetActValue(value);
      pet->SetState(CGameActor::kStateStand, true);
      break;
    default:
      break;
  }
}

namespace {

// The food's base name and how many of it the inventory still holds.
std::string FedLine(int msg, int foodId) {
  CItemData food;
  food.SetItemId(foodId);
  char name[128] = {};
  food.GetBaseName(name, sizeof name);
  const int left = SessionInventory().GetInventoryItemById(foodId, false).m_count;
  return FormatTableText(GetMsgStr(msg), {name, std::to_string(left)});
}

}  // namespace

void CPetPackets::OnFed(const uint8_t* p, size_t) {
  CSessionCompanions& s = SessionCompanions();
  const uint16_t id = plat::LoadLeU16(p);
  const bool fed = p[2] != 0;
  const int foodId = plat::LoadLeU16(p + 3);
  if (id != kPacketPetFed && id != kPacketHomunFed) return;
  if (!fed) {
    CItemData food;
    food.SetItemId(foodId);
    const std::string line = FormatTableText(GetMsgStr(kMsgFeedFailed), {food.GetItemName()});
    ShowChatLine(line, kChatCrimson);
    SendWndMgrMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(line.c_str()), kChatCrimson);
    if (id == kPacketHomunFed)
      if (CGameActor* homun = ActorOnly(m_game, s.m_homunId))
        homun->SendMsg(nullptr, kActorMsgEmotion, kEmotionHomunFeedFailed, 0, 0, 0);
    return;
  }
  if (id == kPacketHomunFed) {
    ShowChatLine(FedLine(kMsgHomunFed, foodId), kChatLightCyan, kKindNotice);
    return;
  }
  // The pet's remark on being fed, by the fullness it had before.
  const int band = CSessionCompanions::GetPetFullnessBand(static_cast<uint32_t>(PetWord(kPetPrevFullnessWord)));
  const int emotion =
      s.GetPetTalkEntry(band, CSessionCompanions::GetPetIntimacyBand(PetWord(kPetIntimacyWord)), kPetSituationFeeding);
  m_game.SendRequest(kReqPetTalk, s.GetPetTalkRecord(s.PetClass(), kPetSituationFeeding, band));
  m_game.SendRequest(kReqPetTalk, emotion);
  ShowChatLine(FedLine(kMsgPetFed, foodId), kChatLightCyan, kKindNotice);
}

void CPetPackets::OnPetAct(const uint8_t* p, size_t) {
  const int32_t id = plat::LoadLeI32(p + 2);
  const int32_t code = plat::LoadLeI32(p + 6);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  if (code % 10 == 2) {
    actor->SendMsg(nullptr, kActorMsgEmotion, code / 10, 0, 0, 0);
    return;
  }
  std::string text;
  SessionTalkTables().GetPetTalkText(code / 1000, code / 10 % 10, code / 100 % 10, text);
  if (text.empty()) return;
  std::string line;
  SessionTalkTables().FormatTalkText(text.c_str(), line, id, 1 - code % 10 != 0);
  if (line.empty()) return;
  actor->SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(line.c_str()), 0, 0, 0);
  if (g_commandSwitches.noTalkMsg != 1 && g_commandSwitches.noTalkMsg2 != 1)
    ShowChatLine(line, kChatOffWhite, kKindPublic);
}

void CPetPackets::OnPetEvolution(const uint8_t* p, size_t) {
  const uint32_t result = plat::LoadLeU32(p + 2);
  if (result < kEvolutionResults) {
    ShowChatLine(GetMsgStr(kMsgFirstEvolution + static_cast<int>(result)), kChatRed, kKindNotice);
  } else if (result == kEvolutionReset) {
    // The pet is gone: no class, no egg out, and automatic feeding told off.
    SessionCompanions().ResetPetClass();
  }
}
