// Beam and light column: tubes of light between two points. 38 is a beam
// from its owner to a target actor, two coaxial ten-sided tubes that shoot
// out over 15 steps and then stay attached to both ends while the target
// moves; it switches off for good once the target is gone. 66 is a
// five-sided column between two fixed points, one per ring record.

#include <algorithm>
#include <cstdint>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "session/session_status.h"

using prim::Mod;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;

struct Tube {
  uint8_t red, green, blue;
  int16_t blend;
};
struct BeamLook {
  Tube inner, outer;
  bool halfAlpha;  // both tubes at half the alpha; otherwise the outer at twice it
};

BeamLook LookOf(float mode) {
  if (mode == 2) return {{0, 100, 150, kAdditive}, {255, 50, 0, kAdditive}, false};
  if (mode == 3) return {{255, 89, 182, kAdditive}, {255, 89, 182, kAdditive}, false};
  if (mode == 4) return {{50, 50, 50, kBlended}, {50, 50, 50, kBlended}, true};
  return {{255, 255, 0, kAdditive}, {0, 0, 255, kAdditive}, false};
}

}  // namespace

namespace prim {

CGameObject* ActorOfId(float id) {
  CWorld* world = EffectWorld();
  if (!world || !(id > 0.0f) || !(id < 4294967296.0f)) return nullptr;
  if (id == static_cast<float>(SessionStatus().m_accountId)) return world->m_player;
  return world->FindActor(static_cast<uint32_t>(id));
}

bool Step38(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  p.FollowOwner();
  ++r.frame;
  r.vectors[1] = p.m_pos - C3dVector(0, 8, 0);
  const float mode = r.heights[4];
  if (mode == 2) {
    if (r.frame < 20) SetRingAlpha(r, r.alpha + 6);
    if (r.frame >= 41) SetRingAlpha(r, std::max(r.alpha - 3, 0));
  } else if (mode == 3) {
    if (r.frame < 81) SetRingAlpha(r, r.alpha + 1);
    r.height += GetSinDeg(Mod(r.frame, 360)) * 0.005f;
  } else {
    SetRingAlpha(r, r.alpha + (Mod(r.frame, 10) < 5 ? 2 : -2));  // a flicker
  }
  if (const CGameObject* target = ActorOfId(r.heights[0])) {
    r.vectors[3] = target->GetPos() - C3dVector(0, 8, 0);
    return true;
  }
  r.alpha = 0;
  r.active = 0;
  return true;
}

void Render38(CEffectPrim& p, const C3dMatrix& view) {
  const EffectRing& r = p.m_rings[0];
  if (r.active != 1 || r.alpha < 1) return;
  const C3dVector& a = r.vectors[1];
  const C3dVector& b = r.vectors[3];
  int across = GetDirectionDeg(a.x - b.x, a.z - b.z) + 90;
  if (across > 359) across -= 360;
  // The beam shoots out from the owner over its first 15 steps.
  const C3dVector end = r.frame < 15 ? a + (b - a) * GetSinDeg(6 * r.frame) : b;
  const BeamLook look = LookOf(r.heights[4]);
  int count = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const float radius = pass == 0 ? r.height : 2 * r.height;
    const Tube& tube = pass == 0 ? look.inner : look.outer;
    const int alpha = look.halfAlpha ? r.alpha / 2 : pass == 0 ? r.alpha : 2 * r.alpha;
    C3dVector prev;
    for (int j = 0; j <= 10; ++j) {
      const float c = radius * GetCosDeg(36 * j);
      const C3dVector o(c * GetCosDeg(across), radius * GetSinDeg(36 * j), c * GetSinDeg(across));
      if (j > 0)
        p.AddQuad(&count, alpha, a + prev, a + o, end + o, end + prev, view, tube.blend, 0, 1, tube.red, tube.green,
                  tube.blue, 0, 1, 0, 1, 0);
      prev = o;
    }
  }
}

bool Step66(CEffectPrim& p) {
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active == 0) continue;
    ++r.frame;
    if (r.startAngle >= 360) r.startAngle = static_cast<int16_t>(r.startAngle - 360);
    const int code = r.grown[0];
    if (code >= 11) {
      if (r.frame < 41) SetRingAlpha(r, r.alpha + 1);
      if (code != 13 && r.frame > 140) SetRingAlpha(r, r.alpha - 1);
      if (r.alpha < 1) r.alpha = 0;
    }
    // Records 1 and 3 swell slowly, once every 720 steps.
    if (i == 1 || i == 3) r.height = r.heights[0] + 0.5f * GetSinDeg(Mod(r.frame, 720) / 2);
  }
  return true;
}

void Render66(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha < 1) continue;
    const bool blue = r.grown[0] == 13;
    C3dVector prev;
    for (int k = 0; k <= 5; ++k) {
      int c = r.startAngle + 72 * k;
      if (c >= 360) c -= 360;
      const C3dVector o(r.height * GetCosDeg(c), 0, r.height * GetSinDeg(c));
      if (k > 0)
        p.AddQuad(&count, r.alpha, r.vectors[1] + prev, r.vectors[1] + o, r.vectors[3] + o, r.vectors[3] + prev, view,
                  kAdditive, 0, 1, blue ? 80 : 230, blue ? 80 : 255, blue ? 255 : 230, 0, 1, 0, 1, 0);
      prev = o;
    }
  }
}

}  // namespace prim
