// The visuals of a skill used on a target (the skill-use packet with a
// non-zero result), fixed per skill id: object effects launched on the
// source or the target and sometimes aimed at the other, pooled effects at
// positions, sounds, floating numbers, actor messages, timed actions and
// camera shakes. The rows are in skill_use_rows.cpp; here they are played.
// A skill id without a row goes to the scripted skill-effect table. Every
// step that acts on an actor is skipped when that actor is not in view; a
// row that needs an actor does nothing without it.

#include "mode/packets/skill_use_effects.h"

#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/skill_use_rows.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/skill_effects.h"
#include "world/world_spawn.h"

namespace skill_rows {

// Floating numbers of skill visuals.
constexpr int kNumberKind = 114;

void Remove(CGameActor* actor, int effectId) {
  if (actor) actor->SendMsg(nullptr, kActorMsgRemoveEffect, effectId, 0, 0, 0);
}
// Every copy goes; bounded by the copies there are, in case a removal fails.
void RemoveAll(CGameActor* actor, int effectId) {
  if (!actor) return;
  for (size_t n = actor->m_effects.size() + 1; n > 0 && actor->HasEffect(effectId); --n) Remove(actor, effectId);
}
void AimAt(CTolvEffect* effect, const CGameActor* at) {
  if (at) mappk::Aim(effect, at->GetPos());
}
void PooledAt(int effectId, const C3dVector& at, int ownerId, int lastFrame) {
  if (IEffectRouter* router = GetEffectRouter())
    router->LaunchPooled(ownerId, effectId, at.x, at.y, at.z, 0, lastFrame, 0);
}
void FloatNumber(CGameActor* actor, int value, uint32_t colour) {
  if (actor) actor->SendMsg(nullptr, kActorMsgFloatNumber, value, colour, kNumberKind, 0);
}
void SendTo(CGameActor* actor, int msg, intptr_t p1) {
  if (actor) actor->SendMsg(nullptr, msg, p1, 0, 0, 0);
}

namespace {

CGameActor* ActorOf(const SkillUseVisuals& u, Who who) {
  switch (who) {
    case Who::kSource:
      return u.source;
    case Who::kTarget:
      return u.target;
    case Who::kGround:
      return u.ground;
    case Who::kPlayer:
      return u.player;
    case Who::kNone:
      break;
  }
  return nullptr;
}
int ValueOf(const SkillUseVisuals& u, Value value) { return value == Value::kLevel ? u.level : u.amount; }

void PlayRow(const Row& row, const SkillUseVisuals& u) {
  CTolvEffect* last = nullptr;  // the effect of the last launching step
  for (const Step& step : row.steps) {
    CGameActor* actor = ActorOf(u, step.who);
    CGameActor* other = ActorOf(u, step.other);
    switch (step.op) {
      case Op::kEnd:
        return;
      case Op::kNeed:
        if (!actor || (step.other != Who::kNone && !other)) return;
        break;
      case Op::kLaunch:
        last = mappk::Launch(actor, step.effect);
        break;
      case Op::kRenew:
        Remove(actor, step.effect);
        last = mappk::Launch(actor, step.effect);
        break;
      case Op::kRemove:
        Remove(actor, step.effect);
        break;
      case Op::kRemoveAll:
        RemoveAll(actor, step.effect);
        break;
      case Op::kOnce:
        if (actor && !actor->HasEffect(step.effect)) last = mappk::Launch(actor, step.effect);
        break;
      case Op::kIfPlayer:
        if (actor && actor == u.player) last = mappk::Launch(actor, step.effect);
        break;
      case Op::kAimed:
        last = mappk::Launch(actor, step.effect);
        AimAt(last, other);
        break;
      case Op::kAimedId:
        last = mappk::Launch(actor, step.effect);
        if (other) mappk::Aim(last, C3dVector(0.0f, static_cast<float>(other->m_gid), 0.0f));
        break;
      case Op::kMade:
        if (!last) return;
        break;
      case Op::kSound:
        mappk::Sound(step.wave, step.dx, step.dy, step.dz);
        break;
      case Op::kSoundFrom:
        if (actor && other)
          mappk::Sound(step.wave, actor->GetPos().x - other->GetPos().x, 0.0f, actor->GetPos().z - other->GetPos().z);
        else
          mappk::Sound(step.wave);
        break;
      case Op::kQuake:
        u.mode.SendMsg(CGameActor::kRequestQuake, 0);
        break;
      case Op::kTimed:
        if (actor)
          actor->SetTimedAction(step.action, step.first, step.last, step.action, step.next, 1, step.ms, step.loop);
        break;
      case Op::kNumber:
        FloatNumber(actor, ValueOf(u, step.value), step.colour);
        break;
      case Op::kMessage:
        SendTo(actor, step.msg, step.p1);
        break;
      case Op::kPool:
        if (actor)
          PooledAt(step.effect, actor->GetPos(), step.owned ? actor->m_gid : 0,
                   step.value == Value::kAmount ? u.amount : -1);
        break;
      case Op::kToTarget:
        if (u.source && u.target)
          LaunchEffectToTarget(step.effect, u.source, u.target,
                               step.value == Value::kNone ? static_cast<int>(step.p1) : ValueOf(u, step.value));
        break;
      case Op::kCustom:
        step.custom(u);
        break;
    }
  }
}

}  // namespace
}  // namespace skill_rows

bool PlaySkillUseRow(const SkillUseVisuals& u) {
  const skill_rows::Row* row = skill_rows::FindSkillUseRow(u.skillId);
  if (!row) return false;
  skill_rows::PlayRow(*row, u);
  return true;
}

void PlaySkillUseVisuals(const SkillUseVisuals& u) {
  if (!PlaySkillUseRow(u)) LaunchSkillUseEffects(u.skillId, u.source, u.target);
}
