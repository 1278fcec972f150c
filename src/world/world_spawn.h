#pragma once
// The world makes its own short-lived objects: the bodies actors leave, the
// invisible carriers of effects placed on the map, effects aimed at a
// target, the projectiles of attacks and skills and the zero-damage marker.
// The actors and the packet handlers call these directly with the running
// map's world. Each object is appended to the world's object list, which
// owns it from then on. The sprites over actors (overlays and emotions) are
// made by world/overlay_maker.h, the look of a used item by
// world/item_use_effects.h. Main thread only.
//
// A new kind of world object gets its maker here (or in a header of its own
// beside it), taking the world it goes into; never a virtual of the game
// mode's state.

#include <cstdint>
#include <string>

struct C3dVector;
class CAbleToMakeEffect;
class CGameObject;
class CRenderObject;
class CWorld;

// A corpse where an actor died: its action and sprite files, action, motion
// and body angle; a job above 0 is kept (a champion's corpse keeps its size).
CRenderObject* SpawnCorpse(CWorld& world, const C3dVector& pos, const std::string& actName, const std::string& sprName,
                           int baseAction, int motion, float angle, int job);
// The corpse of a model actor (its model name) where it died, turned by yaw
// degrees.
void SpawnModelCorpse(CWorld& world, const C3dVector& pos, float yaw, const std::string& modelName);
// An effect at a world position for a lifetime in 24 ms frames (0: 300), on
// an invisible carrier; the carrier's object id.
uint64_t LaunchEffectAt(CWorld& world, const C3dVector& pos, int effectId, int lifetime, float parameter);
// An effect from the source aimed at the target (parameter -1: none): pooled
// when the effect router takes the id, else an object effect of the source
// told its aim. False when none was made (no source, no target, no effect).
bool LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target, int parameter);
// An arrow from a position to a point, starting after the delay (frames).
void SpawnArrow(CWorld& world, const C3dVector& from, const C3dVector& to, float delay);
// A projectile from a position to the actor of that server id (none for id
// 0); the shooter's class picks its sprite.
void SpawnProjectile(CWorld& world, const C3dVector& from, int targetId, float speed, int job);
// The ground attack sprite of some monsters under the target.
void SpawnMandraAttack(CWorld& world, int targetId, int job);
// The rising zero-damage mark over an actor (its position and server id) in
// the ARGB colour.
CGameObject* SpawnMsgMarker(CWorld& world, const C3dVector& pos, uint32_t colour, int actorId);
