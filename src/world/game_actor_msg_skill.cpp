// Messages 37 and 38 of the actors: a skill the actor used on a target and a
// skill it cast at a ground cell. Each puts the caster into the skill's
// motion, shows the skill's effects and sounds and, for a hit, queues the
// hit records on the target (which shows them when their time comes).

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_records.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "sound/sound_mgr.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/msg_effect.h"
#include "world/skill_effects.h"
#include "world/world_spawn.h"

namespace {

constexpr uint32_t kFrameMs = 24;
constexpr int kMaxHits = 36;
// Messages that deliver a hit record to its target.
constexpr int kMsgHitDelayed = 130;
constexpr int kMsgHitFollowUp = 133;
// Hit-record codes.
constexpr int kCodeHit = 96;
constexpr int kCodeSelfHit = 108;
// The pose some ground skills freeze on (its last frame).
constexpr int kFrozenCastAction = 88;
// The level word that asks for no use effect.
constexpr int kNoUseEffectLevel = -2;

bool OneOf(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

CGameModeState* Mode() { return GetGameModeState(); }

CWorld* World() {
  CGameModeState* mode = Mode();
  return mode ? mode->m_world : nullptr;
}

float GroundHeightAt(float x, float z) {
  const CWorld* world = World();
  return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

void PlayAtListener(const char* wave, float dy = 0.0f) { CSoundMgr::PlayWave(wave, 0.0f, dy, 0.0f, 250, 40, 1.0f); }

bool NewEffects() { return SessionOptions().GetMinEffectWord() != 0; }

int GroundFrames(int effectId) {
  IEffectRouter* router = GetEffectRouter();
  return (router ? router->GetTableLifetime(effectId) : 0) + 10;
}

void Ground(const C3dVector& at, int effectId, int framesOf = -1) {
  if (CWorld* world = RunningWorld())
    LaunchEffectAt(*world, at, effectId, GroundFrames(framesOf < 0 ? effectId : framesOf), 0.0f);
}

void Pooled(const C3dVector& at, int effectId) {
  if (IEffectRouter* router = GetEffectRouter()) router->LaunchPooled(0, effectId, at.x, at.y, at.z, 0, -1, 0);
}

CGameObject* AsObject(CTolvEffect* effect) {
  IEffectRouter* router = GetEffectRouter();
  return effect && router ? router->AsGameObject(effect) : nullptr;
}

void Aim(CGameObject* effect, const C3dVector& at) {
  if (effect) effect->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
}

// The ground skills without a Lua entry: an effect placed at the cell, a
// pooled one there (the new-effects switch picks some), or one on the caster.
struct GroundRule {
  int skillId;
  int groundEffect;   // -1 none
  int pooledWhenNew;  // with the switch on, this pooled effect instead (-1: none)
};
constexpr GroundRule kGroundRules[] = {
    {21, 30, -1},  {69, 91, -1},  {694, 91, -1},  {70, 83, -1},   {79, 113, -1},  {83, 92, 1163},  {85, 90, 1162},
    {87, 74, -1},  {91, 142, -1}, {92, 95, 1161}, {110, 102, -1}, {733, 102, -1}, {5006, 102, -1}, {111, 98, -1},
    {459, 98, -1}, {115, 69, -1}, {140, 124, -1}, {285, 225, -1}, {286, 236, -1}, {287, 237, -1},  {288, 238, -1},
};

}  // namespace

void CGameActor::SendOverlayTo(int slot, const C3dVector& at) {
  if (CGameObject* overlay = m_overlays[static_cast<size_t>(slot)])
    overlay->SendMsg(this, CMsgEffect::kMsgMoveTo, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
}

void CGameActor::CastGroundSkill(const GroundSkillRecord* record) {
  if (!record) return;
  const int skill = record->skillId;
  int useEffect = -1, motion = -1;
  SessionQueries().GetSkillUseMotion(skill, &useEffect, &motion);
  C3dVector at;
  if (CGameModeState* mode = Mode()) mode->CellToWorld(record->cellX, record->cellY, &at.x, &at.z);
  at.y = GroundHeightAt(at.x, at.z);
  m_targetId = 0;
  if (OneOf(skill, {83, 5028, 5042})) {
    m_curAction = kFrozenCastAction;
    m_curMotion = GetFrameCount(kFrozenCastAction) - 1;
  } else {
    SetDirectionTo(at.x, at.z);
    SetState(motion, false);
  }
  if (LaunchSkillGroundEffects(skill, at.x, at.y, at.z)) return;
  for (const GroundRule& r : kGroundRules) {
    if (r.skillId != skill) continue;
    if (r.pooledWhenNew != -1 && NewEffects())
      Pooled(at, r.pooledWhenNew);
    else
      Ground(at, r.groundEffect);
    return;
  }
  switch (skill) {
    case 89:
    case 723:
      Ground(at, NewEffects() ? 708 : 89, 89);
      break;
    case 130:
      Ground(at, 119);
      SendOverlayTo(kSlotBird, at);  // the bird flies to the cell
      break;
    case 478:
      PlayAtListener("assulter_attack.wav", -150.0f);
      Ground(at, record->level <= 5 ? 497 : record->level <= 9 ? 498 : 499);
      break;
    case 483:
      PlayAtListener("effect\\EF_FireWall.wav");
      Ground(at, 223);
      break;
    case 484:
      PlayAtListener("effect\\wizard_earthspike.wav");
      break;
    case 521:
      PlayAtListener("effect\\\xB1\xD7\xB6\xF3\xBF\xEE\xB5\xE5.wav");
      break;
    case 538:
      PlayAtListener("effect\\\xBC\xF6\xB5\xD0.wav");
      break;
    case 491:
      LaunchEffect(58);
      break;
    case 710:
      LaunchEffect(135);
      PlayAtListener("effect\\ef_frostdiver.wav");
      break;
    case 717:
      LaunchEffect(1032);
      break;
    case 737:
    case 2321:
      Ground(at, 885);
      Ground(at, 377);
      Ground(at, 377);
      PlayAtListener("effect\\LG_RAYOFGENESIS.wav");
      break;
    case 2260:
      Aim(AsObject(LaunchEffect(791)), at);
      break;
    case 2447:
      PlayAtListener("effect\\wl_jackfrost.wav");
      for (int i = 0; i < 10; ++i) {
        C3dVector spot = at;
        spot.x += static_cast<float>(std::rand() % 21 - 10);
        spot.z += static_cast<float>(std::rand() % 21 - 10);
        Aim(AsObject(LaunchEffect(928)), spot);
      }
      break;
    case 2571:
      Pooled(at, 1062);
      break;
    case 5028:
      Pooled(at, 1106);
      break;
    case 5042:
      Pooled(at, 1112);
      break;
    default:
      break;
  }
}

void CGameActor::UseSkillOnTarget(const SkillHitRecord* record) {
  if (!record) return;
  const int skill = record->skillId;
  int hits = record->hitCount < 1 || record->hitCount > kMaxHits ? 1 : record->hitCount;
  const int perHit = record->damage / hits;
  const int level = skill == 56 ? hits : record->level;
  int actionType = record->actionType;
  m_targetId = record->targetId;
  // The target: the player, an actor, or a ground skill unit.
  CWorld* world = World();
  CGameActor* target = nullptr;
  if (world) {
    if (SessionStatus().m_accountId == record->targetId)
      target = world->GetPlayer<CGameActor>();
    else if (CGameActor* actor = world->GetGameActor(static_cast<uint32_t>(record->targetId)))
      target = actor;
    else
      target = world->GetSkill<CGameActor>(static_cast<uint32_t>(record->targetId));
  }
  // The bird (and for two skills the mount in the cart slot) flies to the target.
  if (target) {
    if (OneOf(skill, {129, 381}))
      SendOverlayTo(kSlotBird, target->GetPos());
    else if (OneOf(skill, {2243, 2244}))
      SendOverlayTo(kSlotCart, target->GetPos());
  }
  // Without a target the aim is the point mirrored from the player through this actor.
  C3dVector aim;
  if (target) {
    aim = target->GetPos();
  } else {
    const CGameObject* player = world ? world->m_player : nullptr;
    const C3dVector from = player ? player->GetPos() : m_pos;
    aim = C3dVector(2 * m_pos.x - from.x, 2 * m_pos.y - from.y, 2 * m_pos.z - from.z);
  }
  if (actionType != 8 && actionType != 9 && actionType != 13) hits = 1;
  if (actionType < 4 || actionType > 13 || OneOf(actionType, {7, 10, 11, 12})) return;

  const uint32_t now = plat::GetTickMs();
  const float motionFactor = static_cast<float>(record->hurtMotionMs) / 288.0f;
  auto makeRecord = [&](int code, uint32_t showTime, int hitEffect, int secondEffect) {
    HitRecord r;
    r.targetId = record->targetId;
    r.msgCode = code;
    r.damage = perHit;
    r.showTime = showTime;
    r.attackerId = m_gid;
    r.cellX = record->cellX;
    r.cellY = record->cellY;
    r.effectId = hitEffect;
    r.secondEffectId = secondEffect;
    r.secondDamage = level;
    r.motionFactor = motionFactor;
    return r;
  };
  if (actionType == 5) {
    LaunchSkillHitEffects(skill, hits, this, target);
    if (!OneOf(skill, {11, 47, 273, 413, 732, 2258, 2284, 2328, 2329, 2332, 2337, 2476, 3006, 3007})) {
      if (target) {
        const auto show = now + static_cast<uint32_t>(m_attackMotion * m_motionDelay * kFrameMs);
        const HitRecord r = makeRecord(kCodeHit, show, -1, -1);
        target->SendMsg(this, kActorMsgQueueHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
        return;
      }
      if (skill == 739 || skill == 2450) return;
    }
  }
  int useEffect = -1, motion = -1;
  SessionQueries().GetSkillUseMotion(skill, &useEffect, &motion);
  SetMoveSpeed(record->attackMotionMs);
  if (!OneOf(skill, {143, 263, 271, 272, 273, 371, 2326, 2328, 2329})) SetState(motion, false);
  if (NeedsSkillUseMessage(skill) && level != kNoUseEffectLevel) {
    if (CGameObject* effect = AsObject(LaunchEffect(useEffect)))
      effect->SendMsg(nullptr, kActorMsgEffectParam, hits, 0, 0, 0);
  }
  if (actionType != 5) LaunchSkillHitEffects(skill, hits, this, target);
  if (target && target != this) SetDirectionTo(aim.x, aim.z);
  float delayMs = m_attackMotion * m_motionDelay * static_cast<float>(kFrameMs);
  uint32_t delay = static_cast<uint32_t>(static_cast<int>(delayMs));
  const int job = GetDisplayJob();
  if (job == 1016 || job == 1420) delay += 192;
  if (!target) return;

  if (CGameObject* effect = AsObject(LaunchEffect(SessionSkills().GetSkillFirstEffect(skill)))) {
    effect->SendMsg(nullptr, kActorMsgEffectParam, hits, 0, 0, 0);
    Aim(effect, aim);
  }
  int second = SessionSkills().GetSkillSecondEffect(skill);
  if (second == 186 && level >= 2 && level <= 5) second = 186 + level - 1;
  int hitEffect = (skill >= 411 && skill <= 472) || skill >= 493 ? -1 : 0;
  if (OneOf(skill, {7, 17, 19}))
    hitEffect = 49;
  else if (OneOf(skill, {14, 15}))
    hitEffect = 51;
  else if (skill == 20)
    hitEffect = 52;
  else if (skill == 54) {
    hitEffect = 152;
    if (perHit != 0) second = -1;
  } else if ((skill >= 56 && skill <= 59) || skill == 129 || (skill >= 184 && skill <= 189) ||
             OneOf(skill, {347, 397, 654}))
    hitEffect = -1;
  else if (OneOf(skill, {90, 91}))
    hitEffect = 147;
  else if (OneOf(skill, {136, 2022}))
    hitEffect = 0;
  else if (skill == 190)
    hitEffect = 180;
  else if (OneOf(skill, {467, 468}))
    hitEffect = 549;
  if (skill == 170) actionType = 10;
  const int code = OneOf(actionType, {4, 9}) ? 39
                   : actionType == 6         ? 97
                   : actionType == 10        ? 93
                   : actionType == 13        ? 148
                                             : kCodeHit;

  uint32_t show = now + delay;
  if (OneOf(skill, {77, 2219}))
    show += 500;
  else if (skill == 2220)
    show += 1000;
  else if (skill == 2221)
    show += 1500;
  HitRecord first = makeRecord(code, show, hitEffect, second);
  if (OneOf(skill, {413, 419, 421, 2332, 2336, 2342, 415, 417})) {
    if (OneOf(skill, {415, 417})) first.showTime += 300;
    target->SendMsg(this, kMsgHitDelayed, reinterpret_cast<intptr_t>(&first), perHit, 0, 0);
  } else {
    const bool fullShown = OneOf(skill, {273, 371, 2218, 2219, 2220, 2221, 2328, 2329, 2330});
    target->SendMsg(this, kActorMsgQueueHit, reinterpret_cast<intptr_t>(&first), fullShown || hits > 1 ? perHit : 0, 0,
                    0);
  }
  // The record may have been removed with the target meanwhile: look it up again.
  target = nullptr;
  if (world) {
    if (SessionStatus().m_accountId == record->targetId)
      target = world->GetPlayer<CGameActor>();
    else if (CGameActor* actor = world->GetGameActor(static_cast<uint32_t>(record->targetId)))
      target = actor;
    else
      target = world->GetSkill<CGameActor>(static_cast<uint32_t>(record->targetId));
  }
  first.secondEffectId = -1;

  // Extras of some skills: timed poses, camera requests, sounds and effects.
  // Several poses last as long as the server said the caster's state lasts
  // (the value the session keeps for the caster's id).
  const auto actorValue = static_cast<uint32_t>(SessionRecords().GetKeyValue(m_gid));
  auto pose = [this](int ticks, int action, int start, int end, uint32_t ms) {
    if (ticks) SetSeqTicksPerStep(ticks);
    SetTimedAction(action, start, end, action, end, 1, ms, 0);
  };
  auto quake = [] {
    if (CGameModeState* mode = Mode()) mode->SendRequest(kRequestQuake);
  };
  auto on = [](CGameActor* owner, int id) { return owner ? owner->LaunchEffect(id) : nullptr; };
  switch (skill) {
    case 263:
      pose(4, 88, 0, 7, actorValue);
      break;
    case 266:
    case 267:
    case 2518:
      if (CSessionIds::IsDoramJob(job))
        pose(10, 88, 4, 5, 1100);
      else
        pose(10, 96, 3, 4, 1100);
      break;
    case 271:
    case 2564:
      pose(4, 88, 0, 7, 3500);
      if (skill == 271) m_keepPoseWhileMoving = 1;
      break;
    case 272:
      pose(0, 96, 5, 5, actorValue);
      on(target, 262);
      LaunchEffect(263);
      on(target, 273);
      break;
    case 273:
      pose(6, 96, 1, 2, actorValue);
      quake();
      PlayAtListener("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav");
      LaunchEffect(263);
      LaunchEffect(330);
      break;
    case 370:
      pose(0, 96, 3, 4, 1);
      quake();
      PlayAtListener("effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav");
      on(target, 376);
      break;
    case 371:
      pose(6, 96, 4, 4, actorValue);
      quake();
      LaunchEffect(377);
      LaunchEffect(263);
      break;
    case 372:
      LaunchEffect(263);
      Aim(AsObject(LaunchEffect(512)), aim);
      break;
    case 2326:
      pose(6, 96, 4, 4, actorValue);
      break;
    case 2327:
    case 2330:
      pose(6, 96, 5, 5, actorValue);
      break;
    case 2328:
      pose(6, 96, 1, 2, actorValue);
      if (!HasEffect(888)) {
        quake();
        PlayAtListener("effect\\SR_EARTHSHAKER.wav");
        LaunchEffect(886);
        LaunchEffect(888);
      }
      break;
    case 2329:
      pose(6, 96, 3, 3, actorValue);
      quake();
      PlayAtListener("effect\\SR_FALLENEMPIRE.wav");
      LaunchEffect(886);
      LaunchEffect(887);
      break;
    case 2332:
      if (target != this) {
        on(target, 549);
        on(target, 550);
        Aim(AsObject(LaunchEffect(891)), aim);
      }
      break;
    case 2559:
      on(target, 262);
      on(target, 273);
      break;
    default:
      break;
  }

  // The further hits of a multi-hit skill, 200 ms apart (280 ms for skill 56).
  if (!target || !OneOf(actionType, {6, 8, 9, 13}) || hits < 2) return;
  HitRecord next = first;
  int total = perHit;
  for (int i = 1; i < hits; ++i) {
    next.showTime += skill == 56 ? 280 : 200;
    total += perHit;
    next.secondEffectId = -1;
    CGameActor* receiver = target;
    // The caster's own record replays the attack motion in place: it is
    // queued without a running total, which would turn it into a hit that
    // shows numbers on the caster.
    if (OneOf(skill, {136, 2022})) {
      next.msgCode = kCodeSelfHit;
      next.secondEffectId = 122;
      if (i == 6) next.effectId = 1;
      SendMsg(this, kActorMsgQueueHit, reinterpret_cast<intptr_t>(&next), 0, 0, 0);
    } else if (skill == 272) {
      next.secondEffectId = 122;
    } else if (OneOf(skill, {372, 394})) {
      next.msgCode = kCodeSelfHit;
      SendMsg(this, kActorMsgQueueHit, reinterpret_cast<intptr_t>(&next), 0, 0, 0);
    }
    next.msgCode = code;
    const int msg = OneOf(skill, {413, 415, 417, 419, 421, 2332, 2336, 2342}) ? kMsgHitFollowUp : kActorMsgQueueHit;
    receiver->SendMsg(this, msg, reinterpret_cast<intptr_t>(&next), total, 0, 0);
  }
}
