// Free motion and trails: the free-flying primitive 167 (the general mover
// of the act sprites with moving rings) and the sprite
// kinds 152, 153 and 168 that animate their rings (or only their alpha) and
// close with the shared alpha step, the trail shift and the act-frame advance.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::CosDeg;
using prim::SinDeg;

namespace prim {

bool Step167(CEffectPrim& p) {
  // Rings move on the ground plane at speed heights[0] in direction startAngle.
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    r.vectors[0].x += GetCosDeg(r.startAngle) * r.heights[0];
    r.vectors[0].z += GetSinDeg(r.startAngle) * r.heights[0];
  }
  if (!MoveGeneral(p, {true, true})) return false;
  return FinishSpriteStep(p);
}

// A sprite copy following its owner's action, for as long as its rings count.
bool Step168(CEffectPrim& p) {
  p.FollowOwner();
  if (p.m_ownerEffect) p.m_curAction = prim::Mod(p.m_ownerEffect->GetEffectAction(), 8);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    p.m_alpha = 255;
  }
  return FinishSpriteStep(p);
}

// A sprite that fades in over 50 steps and out over its last 50, once per
// active ring.
bool Step153(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 50) p.m_alpha = std::min(p.m_alpha + 5.0f, 150.0f);
    if (r.frame > p.m_lifetime - 50) p.m_alpha = std::max(p.m_alpha - 5.0f, 0.0f);
  }
  return FinishSpriteStep(p);
}

// Three screen offsets wandering on six chasing angles.
bool Step152(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.tilt >= 360) r.tilt = static_cast<int16_t>(r.tilt - 360);
    if (r.startAngle >= 360) r.startAngle = static_cast<int16_t>(r.startAngle - 360);
    if (r.frame < 30) {
      if (r.grown[0] == 2)
        p.m_alpha = std::min(p.m_alpha + 3.0f, 100.0f);
      else
        p.m_alpha = std::min(p.m_alpha + 1.0f, 10.0f);
    }
    if (r.frame > p.m_lifetime - 30) p.m_alpha = std::max(p.m_alpha - 3.0f, 0.0f);
    float* h = r.heights;
    for (int i = 0; i < 6; ++i) {
      float& angle = h[i];
      float& target = h[i + 6];
      if (target <= angle) {
        angle -= 2.0f;
        if (angle <= target) target = static_cast<float>(plat::Rand() % 360);
      } else {
        angle += 2.0f;
        if (angle >= target) target = static_cast<float>(plat::Rand() % 360);
      }
      angle = prim::Wrap360(angle);
    }
    const float s = r.radius;
    r.vectors[2].x += CosDeg(h[0]) * s;
    r.vectors[2].y += SinDeg(h[1]) * s;
    r.vectors[0].x -= CosDeg(h[2]) * s;
    r.vectors[0].y += SinDeg(h[3]) * s;
    r.vectors[3].x -= CosDeg(h[4]) * s;
    r.vectors[3].y -= SinDeg(h[5]) * s;
  }
  return FinishSpriteStep(p);
}

}  // namespace prim
