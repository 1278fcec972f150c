#include "mode/packets/skill_damage_packets.h"

#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "session/session_ids.h"
#include "ui/game_requests.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

using namespace mappk;

constexpr uint16_t kPacketShort = 0x0114;
constexpr uint16_t kPacketAtCell = 0x0115;
constexpr uint16_t kPacketLong = 0x01DE;

// A hit of this skill aimed at the player is not shown at all.
constexpr int kSkillIgnoredOnPlayer = 2242;
constexpr const char* kWaveBlast = "effect\\\xC6\xF8\xBF\xB0\xB7\xE6.wav";  // "effect\폭염룡.wav" (code page 949)

// The fields the three versions share, the damage and cell read per version.
SkillHitRecord ReadHit(const uint8_t* p, int32_t damage, int32_t cellX, int32_t cellY, size_t levelAt) {
  SkillHitRecord r;
  r.skillId = plat::LoadLeU16(p + 2);
  r.damage = damage;
  r.actionType = p[levelAt + 4];
  r.targetId = plat::LoadLeI32(p + 8);
  r.unused1 = plat::LoadLeI32(p + 12);  // the start tick
  r.level = plat::LoadLeI16(p + levelAt);
  r.hitCount = plat::LoadLeI16(p + levelAt + 2);
  r.cellX = cellX;
  r.cellY = cellY;
  r.attackMotionMs = plat::LoadLeI32(p + 16);
  r.hurtMotionMs = plat::LoadLeI32(p + 20);
  return r;
}

// The monster action of a monster source (never on the player's own actor),
// else the shout of the skill's name. A ground unit is no monster and shouts
// with no actor, which shows nothing.
void ActionOrShout(CGameModeState& mode, CGameActor* source, bool isUnit, const SkillHitRecord& r, int32_t sourceId) {
  CGameActor* actor = isUnit ? nullptr : source;
  if (actor && CSessionIds::IsMonsterActor(actor)) {
    MonsterSkillAction(*actor, r.skillId, !IsPlayerId(sourceId));
    return;
  }
  mode.SendRequest(kReqSkillShout, r.skillId, reinterpret_cast<intptr_t>(actor), r.level, 0);
}

}  // namespace

std::span<const PacketRoute<CSkillDamagePackets>> CSkillDamagePackets::Routes() {
  using C = CSkillDamagePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{kPacketShort, &C::OnSkillDamageShort},
                                               {kPacketAtCell, &C::OnSkillDamageAtCell},
                                               {kPacketLong, &C::OnSkillDamage}};
  return kRoutes;
}

void CSkillDamagePackets::OnSkillDamageShort(const uint8_t* p, size_t) {
  const SkillHitRecord r = ReadHit(p, plat::LoadLeI16(p + 24), -1, -1, 26);
  const int32_t sourceId = plat::LoadLeI32(p + 4);
  bool isUnit = false;
  CGameActor* source = SkillSource(m_game, sourceId, &isUnit);
  if (source) source->SendMsg(nullptr, kActorMsgSkillHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  ActionOrShout(m_game, source, isUnit, r, sourceId);
}

void CSkillDamagePackets::OnSkillDamageAtCell(const uint8_t* p, size_t) {
  const SkillHitRecord r = ReadHit(p, plat::LoadLeI16(p + 28), plat::LoadLeI16(p + 24), plat::LoadLeI16(p + 26), 30);
  const int32_t sourceId = plat::LoadLeI32(p + 4);
  bool isUnit = false;
  CGameActor* source = SkillSource(m_game, sourceId, &isUnit);
  if (source) source->SendMsg(nullptr, kActorMsgSkillHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  ActionOrShout(m_game, source, isUnit, r, sourceId);
}

void CSkillDamagePackets::OnSkillDamage(const uint8_t* p, size_t) {
  const SkillHitRecord r = ReadHit(p, plat::LoadLeI32(p + 24), -1, -1, 28);
  const int skill = r.skillId;
  if (skill == kSkillIgnoredOnPlayer && IsPlayerId(r.targetId)) return;
  CGameActor* target = PlayerOrActor(m_game, r.targetId);
  const int32_t sourceId = plat::LoadLeI32(p + 4);
  bool isUnit = false;
  CGameActor* source = SkillSource(m_game, sourceId, &isUnit);
  if (source) source->SendMsg(nullptr, kActorMsgSkillHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  CGameActor* s = isUnit ? nullptr : source;
  CGameActor* t = target;

  if (s && t) {
    switch (skill) {
      case 141:
        if (r.level == -1) Launch(t, 129);
        break;
      case 662:
        if (t != s) Launch(t, 372);
        break;
      case 749:
        if (s == PlayerActor(m_game)) Launch(s, 1121);
        if (t == PlayerActor(m_game)) Launch(t, 1121);
        break;
      case 2003:
        s->SetState(CGameActor::kStateAttack, true);
        Launch(t, 183);
        break;
      case 2304:
        Launch(t, 183);
        break;
      case 2259:
        Launch(t, 583);
        Launch(t, 49);
        Sound(kWaveBlast);
        break;
      case 2261:
        Launch(t, 585);
        Sound(kWaveBlast);
        break;
      case 2454:
        Launch(s, 886);
        Launch(t, 886);
        Launch(t, 894);
        Launch(t, 930);
        break;
      case 2481:
        Sound(kWaveBlast);
        Launch(t, 901);
        break;
      default:
        break;
    }
  }
  if (s) {
    switch (skill) {
      case 708:
      case 2213:
        Launch(t, 92);
        s->SetState(CGameActor::kStateAttack2, true);
        break;
      case 731:
      case 2008:
        Launch(t, 587);
        Sound(kWaveBlast);
        break;
      case 2203:
        if (!s->HasEffect(726)) Launch(s, 726);
        s->SetState(CGameActor::kStateAttack2, true);
        break;
      case 2239:
        Launch(t, 585);
        Sound("effect\\hunter_landmine.wav");
        break;
      case 2253:
        Launch(t, 583);
        Sound(kWaveBlast);
        break;
      case 2254:
        Launch(t, 135);
        Sound("effect\\ef_frostdiver.wav");
        break;
      case 5004:
        Launch(t, 1041);
        Sound(kWaveBlast);
        break;
      default:
        break;
    }
  }
  if (skill == 2238) {
    Sound("effect\\hunter_shockwavetrap.wav");
    Launch(t, 146);
  }
  ActionOrShout(m_game, source, isUnit, r, sourceId);
}
