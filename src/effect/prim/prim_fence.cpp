// Square fence: a glowing fence around the owner. Rings 0 and 1 each draw the
// four walls on the sides of a rectangle, rings 2 and 3 each a brighter wall
// segment running round it. The walls rise in a quarter sine over 90 steps,
// stand, and sink again once their end step has passed; from mode 20 on the
// fence ends early when the owner walks away. The fence follows the owner.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_routines.h"

namespace {

constexpr int kMaxAge = 29000;
// An end step above this may be replaced by the step the owner moved at.
constexpr int kOpenEnd = 2000;

float Mode(const EffectRing& r) { return r.heights[4]; }

// The wall height of a ring at its age: rising over 90 steps, then standing;
// once the end step has passed, sinking by the mode's clock.
float WallHeight(const EffectRing& r, int end) {
  const int f = r.frame;
  const float mode = Mode(r);
  if (end < f) {
    int k = 0;
    if (mode == 0)
      k = 2505 - f;
    else if (mode < 10)
      k = 2475 - f;
    else if (mode < 20)
      k = end - f + 90;
    else
      k = (end - f + 18) * 5;
    return r.height * GetSinDeg(std::clamp(k, 0, 90));
  }
  return f < 90 ? r.height * GetSinDeg(f) : r.height;
}

// The corners of a ring's rectangle at y = -1.
struct Corners {
  C3dVector a, b, c, d;
};
Corners CornersOf(const EffectRing& r) {
  const float hx = r.heights[0], hz = r.heights[1];
  return {{hx, -1, hz}, {hx, -1, -hz}, {-hx, -1, -hz}, {-hx, -1, hz}};
}

struct Wall {
  CEffectPrim& p;
  const C3dMatrix& view;
  int* count;
  int alpha;
  float height;
  uint8_t red, green, blue;
  // The wall from x to y: the quad (x, y, y raised, x raised).
  void operator()(const C3dVector& x, const C3dVector& y) const {
    const C3dVector up(0, -height, 0);
    p.AddQuad(count, alpha, x, y, y + up, x + up, view, CEffectPrim::kBlendAdditive, 0, 0, red, green, blue, 0, 1, 0, 1,
              0);
  }
};

}  // namespace

namespace prim {

bool Step90(CEffectPrim& p) {
  const C3dVector ownerPos = p.m_ownerEffect ? p.m_ownerEffect->GetEffectPos() : p.m_pos;
  const bool ownerMoved = ownerPos.x != p.m_pos.x || ownerPos.z != p.m_pos.z;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    r.frame = std::min(r.frame + 1, kMaxAge);
    if (r.frame <= 0) continue;
    if (i >= 2) {
      const float lap = 8 * r.heights[0];
      r.radius += 0.5f;
      if (r.radius > lap) r.radius -= lap;
    }
    if (Mode(r) >= 20 && r.frame > 200 && ownerMoved && r.aux > kOpenEnd) r.aux = static_cast<int16_t>(r.frame);
    r.heights[2] = WallHeight(r, r.aux);
  }
  p.m_pos = ownerPos;
  return true;
}

void Render90(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const EffectRing& r = p.m_rings[i];
    if (r.active != 1 || r.alpha <= 0) continue;
    const bool blue = Mode(r) >= 10;
    Corners k = CornersOf(r);
    if (i < 2) {
      const Wall wall{p,
                      view,
                      &count,
                      r.alpha,
                      r.heights[2],
                      static_cast<uint8_t>(blue ? 100 : 200),
                      static_cast<uint8_t>(blue ? 100 : 250),
                      static_cast<uint8_t>(blue ? 250 : 200)};
      wall(k.a, k.b);
      wall(k.b, k.c);
      wall(k.c, k.d);
      wall(k.d, k.a);
      continue;
    }
    // The runner covers the perimeter from P to P + Ls, counted from A; every
    // edge is taken as 2 hx long. What runs past a corner is carried onto the
    // next edge only.
    const Wall wall{p,
                    view,
                    &count,
                    r.alpha,
                    r.heights[2],
                    static_cast<uint8_t>(blue ? 50 : 150),
                    static_cast<uint8_t>(blue ? 50 : 250),
                    static_cast<uint8_t>(blue ? 250 : 150)};
    const float hx = r.heights[0], hz = r.heights[1], run = r.radius, length = r.heights[3];
    float over = 0;
    if (run < 2 * hx) {
      k.a.z = hz - run;
      k.b.z = k.a.z - length;
      if (k.b.z < -hz) {
        over = -hz - k.b.z;
        k.b.z = -hz;
        k.c.x = k.b.x - over;
      }
      wall(k.a, k.b);
      if (over > 0) wall(k.b, k.c);
    } else if (run < 4 * hx) {
      k.b.x = hx - (run - 2 * hx);
      k.c.x = k.b.x - length;
      if (k.c.x < -hx) {
        over = -hx - k.c.x;
        k.c.x = -hx;
        k.d.z = k.c.z + over;
      }
      wall(k.b, k.c);
      if (over > 0) wall(k.c, k.d);
    } else if (run < 6 * hx) {
      k.c.z = run - 4 * hx - hz;
      k.d.z = k.c.z + length;
      if (k.d.z > hz) {
        over = k.d.z - hz;
        k.d.z = hz;
        k.a.x = k.d.x + over;
      }
      wall(k.c, k.d);
      if (over > 0) wall(k.d, k.a);
    } else {
      k.d.x = run - 6 * hx - hx;
      k.a.x = k.d.x + length;
      if (k.a.x > hx) {
        over = k.a.x - hx;
        k.a.x = hx;
        k.b.z = k.a.z - over;
      }
      wall(k.d, k.a);
      if (over > 0) wall(k.a, k.b);
    }
  }
}

}  // namespace prim
