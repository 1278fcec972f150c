#pragma once
// CEZ2STRParticle: a particle that plays a .str key-frame animation, one
// screen-space quad per animation layer, anchored at the projected particle
// position. The animation ends by itself (m_lifetime becomes -1) unless it
// loops. Ownership and threads as CParticle's; the held resource is locked
// while held.

#include <string>

#include "effect/particle.h"
#include "effect/str_layer_anim.h"

class CEZeffectRes;

class CEZ2STRParticle : public CParticle {
 public:
  CEZ2STRParticle(float x, float y, float z, int32_t renderFlags);
  ~CEZ2STRParticle() override;

  // The base reset; the resource forgotten (the pools drop its lock on
  // release), the counters, the loop flag and every cursor cleared.
  void Reset();
  // Unlocks the resource held so far, fetches and locks the named one and
  // restarts. The name is given to the resource manager as it stands; its
  // folder part becomes the texture folder of the layers. A name that failed
  // to load is not asked for again in this run (its failure was reported
  // once). False when nothing could be loaded.
  bool Load(const std::string& name);
  // Unlocks and forgets the resource.
  void DropResource();
  void Restart();
  // One tick: the anchor is the projected position moved by (dx, dy, dz) in
  // screen units. False without a resource or when the animation has ended.
  bool Advance(float dx, float dy, float dz);
  void Render(const C3dMatrix& view);

  CEZeffectRes* m_strRes = nullptr;
  StrKeyPlayer m_keys;  // the layers' states, visibility and key cursors
  C3dVector m_anchor;   // screen x, y and depth of the projected position plus the offsets
  bool m_loop = false;
  std::string m_strName;
  std::string m_texFolder;  // the name's folder part with its backslash; empty: none
};

// Forgets which .str names failed to load (tests).
void ForgetFailedStrNames();
