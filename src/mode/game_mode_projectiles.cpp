// The game mode makes the projectiles of attacks and skills: arrows to a
// point, bullets to an actor and the ground attack sprites of some monsters.
// Each is appended to the world's object list, which owns it.

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "world/arrow_effect.h"
#include "world/mandra_attack_effect.h"

void CGameMode::CreateArrowEffect(const C3dVector& from, const C3dVector& to, float delay) {
  if (!m_world) return;
  auto* arrow = new CArrowEffect;
  m_world->AddGameObject(arrow);
  arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtPoint, reinterpret_cast<intptr_t>(&from),
                 reinterpret_cast<intptr_t>(&to), reinterpret_cast<intptr_t>(&delay), 0);
}

void CGameMode::CreateProjectile(const C3dVector& from, int targetId, float speed, int job) {
  // Without a target there is nothing to fly to.
  if (!m_world || targetId == 0) return;
  auto* arrow = new CArrowEffect;
  m_world->AddGameObject(arrow);
  arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtActor, reinterpret_cast<intptr_t>(&from), targetId,
                 reinterpret_cast<intptr_t>(&speed), job);
}

void CGameMode::CreateMandraAttackEffect(int targetId, int job) {
  if (!m_world) return;
  auto* effect = new CMandraAttackEffect;
  m_world->AddGameObject(effect);
  effect->SendMsg(nullptr, CMandraAttackEffect::kMsgPlaceAtTarget, targetId, 0, job, 0);
}
