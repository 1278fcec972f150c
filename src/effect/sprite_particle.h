#pragma once
// CSpriteParticle: a particle that draws the current motion of a sprite and
// action pair, one quad per sprite layer of the motion, turned to the camera
// and scaled like the actors' sprites. The motion advances as it draws.
// Ownership and threads as CParticle's; the held sprite and action are locked
// while held.

#include "effect/particle.h"

class CActRes;
class CSprRes;

class CSpriteParticle : public CParticle {
 public:
  // m_playMode values.
  static constexpr int32_t kPlayLoop = 0, kPlayOnce = 1, kPlayHoldLast = 2, kPlayFrozen = 3;

  CSpriteParticle(float x, float y, float z, int32_t renderFlags);
  ~CSpriteParticle() override;

  // The base reset, and every field below cleared (the resources forgotten,
  // not unlocked: the pools drop their locks on release).
  void Reset();
  // Each unlocks the resource held so far and fetches and locks the named one
  // (none when it cannot be loaded).
  void SetSprite(const char* name);
  void SetAct(const char* name);
  // Unlocks and forgets both resources.
  void DropResources();
  // Advances the motion unless frozen and queues its layers; needs both
  // resources. A play-once motion past its end sets m_lifetime to -1 and draws
  // nothing.
  void Render();

  C3dVector m_auxVec;      // for the effect (often a base position)
  float m_aux0 = 0;        // for the effect (often a spin in degrees per tick)
  float m_frameDelay = 0;  // ticks per motion, truncated when read
  float m_aux1 = 0;
  CSprRes* m_spr = nullptr;
  CActRes* m_act = nullptr;
  int32_t m_action = 0;
  int32_t m_motion = 0;
  int32_t m_playMode = kPlayLoop;
};
