// The attack notice (0x008a and its later forms 0x02e1 and 0x08c8, read
// into one record by the dispatcher): an actor attacked another. Before the
// attacker gets its attack action (actor message 11), an attack on a new
// target makes the player's pet remark on the player's attack now and then,
// and lets an attacking monster say its attack line.

#include <cstdlib>
#include <string>

#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "session/session.h"
#include "world/actor_msgs.h"
#include "world/combat_records.h"
#include "world/game_actor.h"

namespace {

using namespace mappk;

constexpr int32_t kIgnoredDamage = -30000;
// A motion the server leaves at 0 plays this long (ms).
constexpr int32_t kDefaultMotionMs = 1440;
// Action types 1 to 3 are sitting and standing, not attacks: nobody talks.
constexpr int kActionSit = 1, kActionStand = 3;
constexpr int kPetSituationAttack = 1;
// One attack in four gets the pet's remark.
constexpr int kPetRemarkPercent = 25;
constexpr int kMonsterTalkAttack = 0;
constexpr uint32_t kTalkColour = 0xFAFAFA;
constexpr int kKindPublic = 1;

void OnAttackNoticePacket(CGameMode& mode, const uint8_t* packet, size_t) {
  mode.OnAttackNotice(CGameMode::ReadAttackNotice(packet));
}

}  // namespace

void CGameMode::RegisterAttackNoticePackets(GamePacketTable& table) {
  for (uint16_t id : {0x008a, 0x02e1, 0x08c8}) table.Add(static_cast<uint16_t>(id), &OnAttackNoticePacket);
}

void CGameMode::OnAttackNotice(const AttackNotice& n) {
  if (n.damage == kIgnoredDamage) return;
  ActionRecord action;
  action.totalDamage = n.damage;
  action.leftDamage = n.secondDamage;
  action.actionType = n.action;
  action.targetId = n.targetId;
  action.unused = static_cast<int32_t>(n.serverTime);
  action.hitCount = n.count;
  action.cellX = action.cellY = -1;
  action.attackMotionMs = n.attackMotion != 0 ? n.attackMotion : kDefaultMotionMs;
  action.hurtMotionMs = n.damageMotion != 0 || CSession::IsType0Or4(n.action) ? n.damageMotion : kDefaultMotionMs;
  action.highlight = n.flag ? 1 : 0;

  bool isUnit = false;
  CGameActor* source = SkillSource(*this, n.sourceId, &isUnit);
  if (!source) return;

  const bool talks = source->m_stateValue4 == 0 && source->m_targetId != n.targetId &&
                     (n.action < kActionSit || n.action > kActionStand);
  if (talks && g_session) {
    if (IsPlayerId(n.sourceId)) {
      if (PetOnMap(*this) && std::rand() % 100 < kPetRemarkPercent) PetRemark(*this, kPetSituationAttack);
    } else {
      std::string line;
      g_session->GetMonsterTalkText(source->GetDisplayJob(), kMonsterTalkAttack, 0, line, n.sourceId);
      if (!line.empty()) {
        source->SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(line.c_str()), 0, 0, 0);
        if (g_commandSwitches.noTalkMsg != 1 && g_commandSwitches.noTalkMsg2 != 1)
          ChatLine(line, kTalkColour, kKindPublic);
      }
    }
  }
  source->SendMsg(nullptr, kActorMsgHitRecord, reinterpret_cast<intptr_t>(&action), 0, 0, 0);
}
