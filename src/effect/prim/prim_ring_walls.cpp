// Ring walls and the funnel: a wall of light whose columns grow along a ring
// (121), a delayed red wall of two layers (137), a leaning band with an
// animated texture (144) and a funnel joining two rings (129). 137 and 144
// step with the layer steps.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::Trunc;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// Foot and head of a column at azimuth z on a ring of radius rho around c.
void Column(const C3dVector& c, float rho, int z, float h, int tilt, C3dVector* foot, C3dVector* head) {
  *foot = c + C3dVector(rho * C(z), 0, rho * S(z));
  *head = *foot + C3dVector(h * C(tilt) * C(z), -h * S(tilt), h * C(tilt) * S(z));
}

// Walks a span: calls point(i, z) at theta = 0, S/n, ... while theta <= S,
// the index i counting up to n and then staying there, so a span the step
// does not divide is still covered to its end; a closed span's last point is
// its first. A step of 0 walks nothing.
template <class Point>
void WalkSpan(int span, int start, int n, Point point) {
  const int step = span / n;
  if (step <= 0) return;
  for (int theta = 0, i = 0; theta <= span; theta += step, i = std::min(i + 1, n)) {
    const int z = span == 360 && i == n ? Mod(start, 360) : Mod(start + theta, 360);
    point(i, z);
  }
}

}  // namespace

namespace prim {

bool Step121(CEffectPrim& p) {
  // Beyond 50 the owner offset's x dims the wall: 5 alpha a unit, the bound
  // cut to a whole number.
  const float capX = p.m_ownerOffset.x;
  const int cap = capX > 50 ? std::max(Trunc(200 - (capX - 50) * 5), 0) : -1;
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = p.m_rings[k];
    if (r.active != 1) continue;
    r.startAngle = static_cast<int16_t>(r.startAngle + k + 3);
    if (r.startAngle > 359) r.startAngle = static_cast<int16_t>(r.startAngle - 360);
    const int f = ++r.frame;
    if (f < p.m_lifetime - 40) {
      if (f < 40) SetRingAlpha(r, std::min(r.alpha + 5, 180));
    } else {
      SetRingAlpha(r, std::max(r.alpha - 5, 0));
    }
    if (cap >= 0) SetRingAlpha(r, std::min<int>(r.alpha, cap));
    for (int i = 0; i < 21; ++i) {
      if (r.grown[i]) continue;
      const float profile = r.height * S(9 * i);
      float& h = r.heights[i];
      if (f < 91) h = profile * S(f);
      if (h > profile) {
        h = profile;
        r.grown[i] = 1;
      }
      if (h < 0) h = 0;
    }
  }
  return true;
}

bool Step129(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active == 0) continue;
    const int f = ++r.frame;
    r.startAngle = static_cast<int16_t>(Mod(r.startAngle, 360));
    if (r.grown[0] == 11) {
      if (f < 41) SetRingAlpha(r, r.alpha + 1);
      if (f > 140) SetRingAlpha(r, r.alpha - 1);
      if (r.alpha < 1) r.alpha = 0;
    }
    r.height = r.heights[0] + 0.1f * S(Mod(f, 360));
  }
  return true;
}

// The wall of light around m_offset (absolute), one quad a segment, its
// picture upright (v 1 at the feet, 0 at the heads) like the strip bands'.
void Render121(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    C3dVector prevFoot, prevHead;
    WalkSpan(r.arc, r.startAngle, 20, [&](int i, int z) {
      C3dVector foot, head;
      Column(p.m_offset, r.radius, z, r.heights[i], r.tilt, &foot, &head);
      if (i > 0)
        p.AddQuad(&count, r.alpha, prevFoot, foot, head, prevHead, view, 0, 0, 1, 90, 90, 255, 0, 1,
                  static_cast<float>(i - 1) / 21.0f, static_cast<float>(i) / 21.0f, 0);
      prevFoot = foot;
      prevHead = head;
    });
  }
}

// The delayed wall: a faint inner band and a coloured outer band turned by
// 45, both walked in quarters of the span (closed, they stand as two square
// walls, the outer one turned by 45).
void Render137(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const C3dVector centre = r.vectors[0] + r.vectors[3];
    C3dVector prevFoot, prevHead;
    WalkSpan(r.arc, r.startAngle, 4, [&](int i, int z) {
      C3dVector foot, head;
      Column(centre, r.radius, z, r.heights[i], r.tilt, &foot, &head);
      if (i > 0)
        p.AddQuad(&count, r.alpha / 5, prevFoot, foot, head, prevHead, view, 1, 0, 0, 255, 10, 10, 0, 1, 0, 1, 0);
      prevFoot = foot;
      prevHead = head;
    });
    BandStrip outer(p, view, &count, r.alpha);
    WalkSpan(r.arc, r.startAngle + 45, 4, [&](int i, int z) {
      C3dVector foot, head;
      Column(centre, 1.5f * r.radius, z, r.heights[i], r.tilt, &foot, &head);
      outer.Edge(i, foot, head);
    });
  }
}

// The leaning band around m_pos; its texture moves on one image a step.
void Render144(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const float lift = r.height == 6.001f ? 2.0f : r.height == 24.001f ? 1.0f : 0.0f;
    const C3dVector centre(0, -lift, 0);
    const auto texture = static_cast<int8_t>(Mod(r.frame, std::max(p.m_textureCount, 1)));
    BandStrip strip(p, view, &count, r.alpha, texture);
    WalkSpan(r.arc, r.startAngle, 20, [&](int i, int z) {
      C3dVector foot, head;
      Column(centre, r.radius, z, r.heights[i], r.tilt, &foot, &head);
      strip.Edge(i, foot, head);
    });
  }
}

// The funnel: a ring of radius 4r around C1 joined to one of radius r around C2.
void Render129(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    C3dVector prevP, prevQ;
    for (int k = 0; k <= 10; ++k) {
      int x = 36 * k + r.startAngle;
      if (x > 359) x -= 360;
      const C3dVector pt = r.vectors[1] + C3dVector(4 * r.height * C(x), 0, 4 * r.height * S(x));
      const C3dVector q = r.vectors[3] + C3dVector(r.height * C(x), 0, r.height * S(x));
      if (k > 0) p.AddQuad(&count, r.alpha, prevP, pt, q, prevQ, view, 0, 0, 1, 230, 255, 230, 0, 1, 0, 1, 0);
      prevP = pt;
      prevQ = q;
    }
  }
}

}  // namespace prim
