// The attack notice (0x008A and its later forms 0x02E1 and 0x08C8, read
// into one record): the attacker gets its attack action (actor message 11).

#include "mode/packets/attack_notice_packets.h"

#include <cstdlib>
#include <string>

#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "session/session_ids.h"
#include "session/session_talk_tables.h"
#include "ui/chat_line.h"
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
constexpr int kKindPublic = 1;

// The attack notice's values, its three forms read into one record.
struct AttackNotice {
  int32_t sourceId = 0, targetId = 0;
  uint32_t serverTime = 0;
  int32_t attackMotion = 0, damageMotion = 0;
  int32_t damage = 0;
  int32_t count = 0;
  int32_t action = 0;
  int32_t secondDamage = 0;
  bool flag = false;
};

// The packet holds the form's length (the dispatcher checked it).
AttackNotice ReadAttackNotice(const uint8_t* p) {
  AttackNotice n;
  n.sourceId = plat::LoadLeI32(p + 2);
  n.targetId = plat::LoadLeI32(p + 6);
  n.serverTime = plat::LoadLeU32(p + 10);
  n.attackMotion = plat::LoadLeI32(p + 14);
  n.damageMotion = plat::LoadLeI32(p + 18);
  switch (plat::LoadLeU16(p)) {
    case 0x02E1:
      n.damage = plat::LoadLeI32(p + 22);
      n.count = plat::LoadLeI16(p + 26);
      n.action = p[28];
      n.secondDamage = plat::LoadLeI32(p + 29);
      break;
    case 0x08C8:
      n.damage = plat::LoadLeI32(p + 22);
      n.flag = p[26] != 0;
      n.count = plat::LoadLeI16(p + 27);
      n.action = p[29];
      n.secondDamage = plat::LoadLeI32(p + 30);
      break;
    default:  // 0x008A
      n.damage = plat::LoadLeI16(p + 22);
      n.count = plat::LoadLeI16(p + 24);
      n.action = p[26];
      n.secondDamage = plat::LoadLeI16(p + 27);
      break;
  }
  return n;
}

}  // namespace

std::span<const PacketRoute<CAttackNoticePackets>> CAttackNoticePackets::Routes() {
  using C = CAttackNoticePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x008A, &C::OnAttackNotice}, {0x02E1, &C::OnAttackNotice}, {0x08C8, &C::OnAttackNotice}};
  return kRoutes;
}

void CAttackNoticePackets::OnAttackNotice(const uint8_t* packet, size_t) {
  const AttackNotice n = ReadAttackNotice(packet);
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
  action.hurtMotionMs = n.damageMotion != 0 || CSessionIds::IsType0Or4(n.action) ? n.damageMotion : kDefaultMotionMs;
  action.highlight = n.flag ? 1 : 0;

  bool isUnit = false;
  CGameActor* source = SkillSource(m_mode, n.sourceId, &isUnit);
  if (!source) return;

  const bool talks = source->m_stateValue4 == 0 && source->m_targetId != n.targetId &&
                     (n.action < kActionSit || n.action > kActionStand);
  if (talks) {
    if (IsPlayerId(n.sourceId)) {
      if (PetOnMap(m_mode) && std::rand() % 100 < kPetRemarkPercent) PetRemark(m_mode, kPetSituationAttack);
    } else {
      std::string line;
      SessionTalkTables().GetMonsterTalkText(source->GetDisplayJob(), kMonsterTalkAttack, 0, line, n.sourceId);
      if (!line.empty()) {
        source->SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(line.c_str()), 0, 0, 0);
        if (g_commandSwitches.noTalkMsg != 1 && g_commandSwitches.noTalkMsg2 != 1)
          ShowChatLine(line, kChatOffWhite, kKindPublic);
      }
    }
  }
  source->SendMsg(nullptr, kActorMsgHitRecord, reinterpret_cast<intptr_t>(&action), 0, 0, 0);
}
