// The shield dome and the flapping wings. 61 draws per ring record a curved
// shield of tiles in front of the owner, three rows by five columns of a
// band of the sphere, each tile on three nested shells; it turns with the
// owner's facing (or spins by itself) and its outer shell swells as it
// fades. 76 draws a pair of wings at the owner, fans of ten feathers, each
// feather as four fading afterimages and one solid copy.

#include <algorithm>
#include <cstdlib>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "world/render_object.h"

using prim::Mod;
using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// Colour code 1 spins the shield by itself after its first step.
constexpr uint8_t kSpinningShield = 1;

struct ShellColours {
  int code;
  uint8_t shell[3][3];
};
constexpr ShellColours kShellColours[] = {
    {2, {{255, 155, 0}, {255, 155, 0}, {255, 155, 0}}},
    {3, {{255, 100, 0}, {255, 100, 0}, {255, 100, 0}}},
    {4, {{255, 150, 255}, {255, 150, 255}, {255, 150, 255}}},
};
constexpr ShellColours kGreenShells = {-1, {{205, 255, 205}, {155, 255, 155}, {225, 255, 225}}};

const ShellColours& ShellsOf(int code) {
  for (const ShellColours& s : kShellColours)
    if (s.code == code) return s;
  return kGreenShells;
}

// The facing of the local player's actor, when there is one.
const CRenderObject* LocalPlayer() {
  CWorld* world = EffectWorld();
  return world ? dynamic_cast<const CRenderObject*>(world->m_player) : nullptr;
}

}  // namespace

namespace prim {

bool Step61(CEffectPrim& p) {
  p.FollowOwner();
  const CRenderObject* owner = p.m_ownerEffect ? p.m_ownerEffect->GetEffectOwner() : nullptr;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    int centre = r.startAngle;
    if (r.frame < 2 || r.grown[0] != kSpinningShield) {
      if (owner) centre = Trunc(owner->m_angle + 270);  // without an owner the shield keeps its angle
    } else {
      centre += 10;
    }
    r.startAngle = static_cast<int16_t>(Mod(centre, 360));
    if (r.frame < 10 && r.alpha < 100) SetRingAlpha(r, r.alpha + 20);
    if (r.frame > 26) {
      r.heights[0] += 0.1f;
      if (r.alpha > 0) SetRingAlpha(r, r.alpha - 6);
      if (r.alpha < 0) r.alpha = 0;
    }
  }
  return true;
}

void Render61(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const ShellColours& colours = ShellsOf(r.grown[0]);
    const float radius = r.height;
    const float shells[3] = {radius, radius + 0.2f, radius + 0.4f + r.heights[0]};
    // The table values of the five columns, shared by the rows and shells.
    float colCos[5], colSin[5], acrossCos[5], acrossSin[5];
    for (int j = 0; j < 5; ++j) {
      const int a = Mod(r.startAngle - 90 + 45 * j, 360);
      colCos[j] = C(a);
      colSin[j] = S(a);
      acrossCos[j] = C(a - 90);
      acrossSin[j] = S(a - 90);
    }
    // The corners of all 45 tiles first, then projected in one go: the
    // projections' divisions overlap when nothing waits on each one.
    constexpr int kTiles = 3 * 5 * 3;
    C3dVector corners[4 * kTiles];
    C3dVector* c = corners;
    for (int i = 0; i < 3; ++i) {
      const int pitch = -45 + 45 * i;
      const float cp = C(pitch), sp = S(pitch), upCos = C(pitch + 90), upSin = S(pitch + 90);
      const float t = static_cast<float>(3 - std::abs(i - 1));
      r.radius = t;
      for (int j = 0; j < 5; ++j) {
        const float ca = colCos[j], sa = colSin[j];
        const C3dVector across = C3dVector(acrossCos[j], 0, acrossSin[j]) * t;
        const C3dVector up = (C3dVector(ca, 0, sa) * upCos + C3dVector(0, upSin, 0)) * t;
        for (int s = 0; s < 3; ++s) {
          const float rr = shells[s];
          // The inner shell sits 2 higher, the shield standing around the upper body.
          const float lift = s == 0 ? radius + 2 : radius;
          const C3dVector centre(rr * cp * ca, rr * sp - lift, rr * cp * sa);
          *c++ = centre + across + up;
          *c++ = centre - across + up;
          *c++ = centre - across - up;
          *c++ = centre + across - up;
        }
      }
    }
    CEffectPrim::ProjectedCorner projected[4 * kTiles];
    p.ProjectCorners(corners, 4 * kTiles, view, 0, 0, projected);
    // The two inner shells additive with the first texture, the outer one
    // blended with the second.
    CEffectPrim::QuadStyle styles[3];
    for (int s = 0; s < 3; ++s) {
      const uint8_t* rgb = colours.shell[s];
      styles[s] = p.StyleOf(r.alpha, s == 2 ? kBlended : kAdditive, s == 2 ? 1 : 0, rgb[0], rgb[1], rgb[2]);
    }
    for (int k = 0; k < kTiles; ++k) {
      const CEffectPrim::ProjectedCorner* q = &projected[4 * k];
      p.AddStyledQuad(&count, styles[k % 3], q[0], q[1], q[2], q[3], view);
    }
  }
}

bool Step76(CEffectPrim& p) {
  p.FollowOwner();
  const CRenderObject* player = LocalPlayer();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    ++r.frame;
    r.tilt = static_cast<int16_t>(r.tilt + 1 > 359 ? r.tilt + 1 - 360 : r.tilt + 1);
    r.heights[0] = -9.0f - static_cast<float>(p.BillboardPitch() - 115) * 0.17f;
    r.arc = static_cast<int16_t>(Trunc(20 * S(r.tilt) + 20));
    // The wings reach out at 135 (rings 0 and 2) and 45 degrees (1 and 3) from the player's facing.
    if (player) r.startAngle = static_cast<int16_t>(Trunc(player->m_angle + (i % 2 == 0 ? 135.0f : 45.0f)));
  }
  return true;
}

void Render76(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (int i = 0; i < 2; ++i) {
    const EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    const int a = Mod(r.startAngle, 360);
    const float y0 = r.heights[0], w = r.radius;
    const C3dVector e1(w * C(a - 65), y0, w * S(a - 65)), e2(w * C(a + 65), y0, w * S(a + 65));
    for (int k = 0; k < 10; ++k) {
      const float length = k < 5 ? r.height : r.height + 0.5f + 0.5f * S(r.tilt);
      const int theta = k < 5 ? 3 * k + r.arc : 3 * (k + 10);
      const C3dVector tip(C(a) * length * C(theta), y0 - length * S(theta), S(a) * length * C(theta));
      const C3dVector q1 = tip + C3dVector(e1.x, 0, e1.z), q2 = tip + C3dVector(e2.x, 0, e2.z);
      // Afterimages fade by 0.7 a copy (truncated each time); the fifth copy is solid.
      const int n = k % 5;
      int alpha = r.alpha;
      for (int m = n; m < 4; ++m) alpha = Trunc(static_cast<float>(alpha) * 0.7f);
      const bool solid = n == 4;
      const uint8_t rg = solid ? 205 : 105;
      const int16_t blend = solid ? kBlended : kAdditive;
      if (i == 1)
        p.AddQuad(&count, alpha, e1, q1, q2, e2, view, blend, 0, 0, rg, rg, 255, 0, 1, 0, 1, 0);
      else
        p.AddQuad(&count, alpha, e2, q2, q1, e1, view, blend, 0, 0, rg, rg, 255, 0, 1, 0, 1, 0);
    }
  }
}

}  // namespace prim
