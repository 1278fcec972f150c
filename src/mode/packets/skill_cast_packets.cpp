#include "mode/packets/skill_cast_packets.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "3dlib/world.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/session_ids.h"
#include "session/session_queries.h"
#include "session/session_social.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/ground_scope.h"
#include "world/mode_names.h"
#include "world/world_spawn.h"

namespace {

using namespace mappk;

constexpr size_t kCastLength = 24;
constexpr size_t kQuietCastLength = 25;
constexpr size_t kCancelLength = 6;

// Message texts of the cast line: someone unnamed, "<party member> ",
// "on <target> ", "<skill>".
constexpr int kMsgNobody = 1604;
constexpr int kMsgPartyCaster = 1612;
constexpr int kMsgCastTarget = 1624;
constexpr int kMsgCastSkill = 1625;
constexpr int kKindOwnCast = 15;
constexpr int kKindPartyCast = 16;
// Each piece of the line is at most this many bytes.
constexpr size_t kLinePieceBytes = 255;

// Effects.
constexpr int kEffectAimedMark = 60;
constexpr int kEffectWarningArea = 1114;
constexpr int kEffectInstantCast = 1140;
constexpr int kEffectToTarget490 = 539;
// Orb effects of skill 2217 (message 143 takes each with the value 1).
constexpr int kOrbEffects[] = {735, 737, 736, 738};

constexpr int kCompanionKindMerc = 9;
// Casting circles and marks count their time in 16 ms units.
constexpr uint32_t kEffectUnitMs = 16;

// Messages of the casting visuals (the cast-circle slot, the aimed-at slot
// and the gauge) and of an orb effect.
constexpr int kMsgCastCircle = CAbleToMakeEffect::kMsgHoldA;
constexpr int kMsgAimedMark = CAbleToMakeEffect::kMsgHoldB;
constexpr int kMsgCastCircleOff = CAbleToMakeEffect::kMsgReleaseHeldA;
constexpr int kMsgAimedMarkOff = CAbleToMakeEffect::kMsgReleaseHeldB;
constexpr int kMsgGaugeOff = CGameActor::kMsgGaugeOff;
constexpr int kMsgOrbValue = CAbleToMakeEffect::kMsgForward143;

// Ground marker messages.
constexpr int kScopeMsgCell = CGroundScope::kMsgCell;
constexpr int kScopeMsgOwner = CGroundScope::kMsgOwner;
constexpr int kScopeMsgEndTime = CGroundScope::kMsgEndTime;
constexpr int kScopeMsgSkill = CGroundScope::kMsgSkill;

void Msg(CGameActor* actor, int msg, intptr_t a = 0, intptr_t b = 0) {
  if (actor) actor->SendMsg(nullptr, msg, a, b, 0, 0);
}

// A message text with its values put in, cut to one line piece.
std::string Piece(int msg, const std::string& value) {
  return CutTextToBytes(FormatTableText(GetMsgStr(msg), {value}), kLinePieceBytes);
}

std::string NameOr1604(const CGameModeState& mode, int32_t id) {
  std::string name = mode.NameCache().GetActorName(id);
  return name.empty() ? GetMsgStr(kMsgNobody) : name;
}

// A target whose mark the caster does not take: a companion under the
// player's own skill that only players may be aimed with, off the
// player-versus-player and guild-war maps.
bool SkipsCastTarget(const CGameModeState& mode, const CGameActor& target, int skill) {
  const bool companion = CSessionIds::IsHomunSJob(target.GetDisplayJob()) || target.m_objectType == kCompanionKindMerc;
  const bool peaceful = mode.m_world && mode.m_world->m_pvpFlag == 0 && mode.m_world->m_guildWarFlag == 0;
  return companion && peaceful && IsPlayerTargetSkill(skill);
}

}  // namespace

std::span<const PacketRoute<CSkillCastPackets>> CSkillCastPackets::Routes() {
  using C = CSkillCastPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x013E, &C::OnSkillCast}, {0x07FB, &C::OnSkillCast}, {0x01B9, &C::OnCastCancel}};
  return kRoutes;
}

void CSkillCastPackets::OnSkillCast(const uint8_t* packet, size_t length) {
  if (length < kCastLength) return;
  const bool quietLayout = plat::LoadLeU16(packet) == 0x07FB;
  if (quietLayout && length < kQuietCastLength) return;
  const int32_t sourceId = plat::LoadLeI32(packet + 2);
  const int32_t targetId = plat::LoadLeI32(packet + 6);
  const int cellX = plat::LoadLeI16(packet + 10);
  const int cellY = plat::LoadLeI16(packet + 12);
  const int skill = plat::LoadLeU16(packet + 14);
  const int32_t property = plat::LoadLeI32(packet + 16);
  const uint32_t castMs = plat::LoadLeU32(packet + 20);
  const bool quiet = quietLayout && packet[24] != 0;

  CGameActor* source = PlayerOrActor(m_game, sourceId);
  if (!source) return;
  CGameActor* target = targetId != 0 ? PlayerOrActor(m_game, targetId) : nullptr;
  const bool fromPlayer = IsPlayerId(sourceId);

  // The line for the player's own casts and for a party member's.
  const bool party = !fromPlayer && SessionSocial().IsPartyMember(sourceId, true);
  if (!quiet && (fromPlayer || party)) {
    std::string line;
    if (party) line += Piece(kMsgPartyCaster, NameOr1604(m_game, sourceId));
    if (target) line += Piece(kMsgCastTarget, NameOr1604(m_game, targetId));
    line += Piece(kMsgCastSkill, GetSkillName(skill));
    if (!line.empty()) ShowChatLine(line, kChatYellow, party ? kKindPartyCast : kKindOwnCast);
  }

  IEffectRouter* router = GetEffectRouter();
  const C3dVector at = source->GetPos();
  if (castMs == 0) {
    // An instant cast shows its effect anew (restarted when it still runs).
    if (skill == 2564 && router && !router->RestartPooled(sourceId, kEffectInstantCast))
      router->LaunchPooled(sourceId, kEffectInstantCast, at.x, at.y, at.z, 0, -1, 0);
    return;
  }
  // Times in ms are kept inside the 32-bit range the actor messages carry.
  const auto ms = static_cast<intptr_t>(std::min<uint32_t>(castMs, INT32_MAX));
  const auto units = static_cast<intptr_t>(castMs / kEffectUnitMs);
  const uint32_t now = plat::GetTickMs();

  int castEffect = -1, castState = -1;
  SessionQueries().GetSkillCastMotion(skill, &castEffect, &castState, property, source->GetDisplayJob());
  source->SetState(castState, true);

  if (skill == 62 || skill == 57) {
    // Held still for the cast: no circle, no gauge, no shout.
    source->m_holdMotion = true;
    source->m_holdUntil = now + castMs;
  } else {
    if (router && router->IsRegistered(castEffect))
      router->LaunchPooled(sourceId, castEffect, at.x, at.y, at.z, 0, -1, 0);
    else
      Msg(source, kMsgCastCircle, castEffect, units);
    Msg(source, kActorMsgChargeBar, ms);
    switch (skill) {
      case 2032:
        Launch(source, 768);
        break;
      case 2206:
        Launch(source, 803);
        break;
      case 2464:
        Sound("_heal_effect.wav");
        Aim(Launch(source, 216), source->GetPos());
        break;
      default:
        break;
    }
    if (CSessionIds::IsMonsterActor(source)) {
      if (MonsterSkillAction(*source, skill, true) != -1 && skill == 193)
        source->SetMotionSpeed(static_cast<float>(castMs / 300));
    } else {
      const intptr_t shoutValue = skill == 334 || skill == 335 ? targetId : 0;
      m_game.SendRequest(kReqSkillShout, skill, reinterpret_cast<intptr_t>(source), shoutValue, 0);
    }
  }

  if (skill == 2217) {
    // This skill aims at actors of the list only: the player is no target.
    target = targetId != 0 ? ActorOnly(m_game, targetId) : nullptr;
    for (int orb : kOrbEffects) Msg(source, kMsgOrbValue, orb, 1);
  }

  if (targetId != 0) {
    if (target && target != source) {
      if (!SkipsCastTarget(m_game, *target, skill)) Msg(source, kActorMsgSetTarget, targetId);
      const C3dVector aim = target->GetPos();
      source->SetDirectionTo(aim.x, aim.z);
      Msg(target, kMsgAimedMark, kEffectAimedMark, units);
      if (skill == 490) LaunchEffectToTarget(kEffectToTarget490, source, target, -1);
      if (skill == 2259) Aim(Launch(source, 787), aim);
    }
  } else if (m_game.m_world) {
    float x = 0, z = 0;
    m_game.CellToWorld(cellX, cellY, &x, &z);
    source->SetDirectionTo(x, z);
    auto* scope = new CGroundScope;
    m_game.m_world->AddGameObject(scope);
    scope->SendMsg(nullptr, kScopeMsgOwner, sourceId, 0, 0, 0);
    scope->SendMsg(nullptr, kScopeMsgCell, cellX, cellY, 0, 0);
    scope->SendMsg(nullptr, kScopeMsgEndTime, static_cast<intptr_t>(now + castMs), 0, 0, 0);
    scope->SendMsg(nullptr, kScopeMsgSkill, skill, 0, 0, 0);
  }

  switch (skill) {
    case 401:
      source->SetTimedAction(96, 0, 0, 96, 0, 0, 0, 0);
      Launch(source, 402);
      break;
    case 261:
    case 1015:
      source->SetTimedAction(96, 0, 0, 96, 0, 0, 0, 0);
      break;
    case 268:
      source->SetTimedAction(96, 0, 0, 96, 0, 1, static_cast<int>(std::min<uint32_t>(castMs, INT32_MAX - 1000) + 1000),
                             0);
      break;
    default:
      break;
  }
}

void CSkillCastPackets::OnCastCancel(const uint8_t* packet, size_t length) {
  if (length < kCancelLength) return;
  const int32_t id = plat::LoadLeI32(packet + 2);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  Msg(actor, kMsgCastCircleOff);
  Msg(actor, kMsgAimedMarkOff);
  Msg(actor, kMsgGaugeOff);
  // The warning area of a skill about to strike ends with the cast; the
  // player never owns one.
  if (!IsPlayerId(id))
    if (IEffectRouter* router = GetEffectRouter()) router->StopPooled(id, kEffectWarningArea);
}
