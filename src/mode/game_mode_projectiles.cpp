// The game mode hands the projectiles of attacks and skills to the world,
// which makes them (world/world_spawn.h).

#include "mode/game_mode.h"
#include "world/item_use_effects.h"
#include "world/world_spawn.h"

void CGameMode::CreateArrowEffect(const C3dVector& from, const C3dVector& to, float delay) {
  if (m_world) SpawnArrow(*m_world, from, to, delay);
}

void CGameMode::CreateProjectile(const C3dVector& from, int targetId, float speed, int job) {
  if (m_world) SpawnProjectile(*m_world, from, targetId, speed, job);
}

void CGameMode::CreateMandraAttackEffect(int targetId, int job) {
  if (m_world) SpawnMandraAttack(*m_world, targetId, job);
}

CGameObject* CGameMode::CreateMsgMarker(const C3dVector& pos, uint32_t colour, int actorId) {
  return m_world ? SpawnMsgMarker(*m_world, pos, colour, actorId) : nullptr;
}

void CGameMode::PlayItemUseEffect(int itemId, int actorId) { ::PlayItemUseEffect(m_world, itemId, actorId); }
