#include "world/world_spawn.h"

#include "3dlib/world.h"
#include "world/able_to_make_effect.h"
#include "world/actor_msgs.h"
#include "world/arrow_effect.h"
#include "world/corpse.h"
#include "world/dummy_effect_launcher.h"
#include "world/effect_router.h"
#include "world/granny_actor.h"
#include "world/mandra_attack_effect.h"
#include "world/msg_effect.h"

namespace {

constexpr int kEffectWithFollower = 539;  // also launches 980
constexpr int kFollowerEffect = 980;
constexpr int kMsgEffectTarget = 14;
constexpr int kMsgEffectParam = 44;

// "이팩트\msg" (code page 949): the marks, one action each.
constexpr const char* kMarkSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr";
constexpr const char* kMarkAct = "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act";
constexpr int kRisingMarkKind = 13;

}  // namespace

CRenderObject* SpawnCorpse(CWorld& world, const C3dVector& pos, const std::string& actName, const std::string& sprName,
                           int baseAction, int motion, float angle, int job) {
  auto* corpse = new CCorpse;
  // The body keeps the dead actor's class: a champion's corpse keeps its size.
  if (job > 0) corpse->m_job = job;
  corpse->m_pos = pos;
  corpse->SetAct(actName.c_str());
  corpse->SetSpr(sprName.c_str());
  corpse->m_baseAction = corpse->m_curAction = baseAction;
  corpse->m_curMotion = motion;
  corpse->m_angle = angle;
  world.AddGameObject(corpse);
  return corpse;
}

void SpawnModelCorpse(CWorld& world, const C3dVector& pos, float yaw, const std::string& modelName) {
  auto* corpse = new CGrannyCorpse3d(modelName.c_str());
  corpse->m_pos = pos;
  corpse->m_modelYaw = yaw;
  world.AddGameObject(corpse);
}

uint64_t LaunchEffectAt(CWorld& world, const C3dVector& pos, int effectId, int lifetime, float parameter) {
  auto* launcher = new CDummyEffectLauncher;
  // In the list before its effect, so that the world ends the carrier first
  // and the carrier can still tell its effect.
  world.AddGameObject(launcher);
  launcher->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&pos), effectId, lifetime,
                    static_cast<intptr_t>(parameter));
  return launcher->GetObjectId();
}

bool LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target, int parameter) {
  if (!source || !target) return false;
  IEffectRouter* router = GetEffectRouter();
  if (router && router->IsRegistered(effectId)) {
    const C3dVector at = source->GetPos();
    const auto owner = static_cast<int>(source->GetServerId());
    const auto aimed = static_cast<int>(target->GetServerId());
    CEffect* effect = router->LaunchPooled(owner, effectId, at.x, at.y, at.z, aimed, -1, 0);
    if (!effect) return false;
    if (parameter != -1) router->SetEffectParam(effect, parameter);
    if (effectId == kEffectWithFollower) router->LaunchPooled(owner, kFollowerEffect, at.x, at.y, at.z, aimed, -1, 0);
    return true;
  }
  CTolvEffect* effect = source->LaunchEffect(effectId, 0, 0, 0, 0);
  CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr;
  if (!object) return false;
  const C3dVector aim = target->GetPos();
  object->SendMsg(source, kMsgEffectTarget, reinterpret_cast<intptr_t>(&aim), 0, 0, 0);
  if (parameter != -1) object->SendMsg(source, kMsgEffectParam, parameter, 0, 0, 0);
  return true;
}

void SpawnArrow(CWorld& world, const C3dVector& from, const C3dVector& to, float delay) {
  auto* arrow = new CArrowEffect;
  world.AddGameObject(arrow);
  arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtPoint, reinterpret_cast<intptr_t>(&from),
                 reinterpret_cast<intptr_t>(&to), reinterpret_cast<intptr_t>(&delay), 0);
}

void SpawnProjectile(CWorld& world, const C3dVector& from, int targetId, float speed, int job) {
  // Without a target there is nothing to fly to.
  if (targetId == 0) return;
  auto* arrow = new CArrowEffect;
  world.AddGameObject(arrow);
  arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtActor, reinterpret_cast<intptr_t>(&from), targetId,
                 reinterpret_cast<intptr_t>(&speed), job);
}

void SpawnMandraAttack(CWorld& world, int targetId, int job) {
  auto* effect = new CMandraAttackEffect;
  world.AddGameObject(effect);
  effect->SendMsg(nullptr, CMandraAttackEffect::kMsgPlaceAtTarget, targetId, 0, job, 0);
}

CGameObject* SpawnMsgMarker(CWorld& world, const C3dVector& pos, uint32_t colour, int actorId) {
  auto* marker = new CMsgEffect;
  world.AddGameObject(marker);
  marker->SendMsg(nullptr, CMsgEffect::kMsgSetKind, actorId, kRisingMarkKind, 0, 0);
  const char* const files[2] = {kMarkSprite, kMarkAct};
  marker->SendMsg(nullptr, CMsgEffect::kMsgSetPos, reinterpret_cast<intptr_t>(&pos), reinterpret_cast<intptr_t>(files),
                  0, 0);
  marker->m_argb = colour;
  return marker;
}
