// Ground strips, needles and wave walls: flat shapes laid out around the
// primitive's position, one per ring record. 48 is an upright panel between
// two points whose height waves, 54 two thin light rays in the plane facing
// the camera, 55 a long strip on the ground beside a direction, 56 streaks
// gliding along a direction that start again behind once past the end.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;

bool Drawn(const EffectRing& r) { return r.active == 1 && r.alpha >= 1; }

// The horizontal unit vector at whole-degree angle a, times a length.
C3dVector Along(int a, float length) { return C3dVector(GetCosDeg(a) * length, 0, GetSinDeg(a) * length); }

struct Look {
  float key;
  uint8_t red, green, blue;
  int16_t blend;
  uint8_t depthMode;
};

// The wave wall's look by its wall type; other types: white, additive.
constexpr Look kWallLooks[] = {{1.0f, 255, 155, 155, kBlended, 0},
                               {2.0f, 155, 255, 155, kBlended, 0},
                               {3.0f, 255, 255, 100, kAdditive, 0},
                               {4.0f, 255, 150, 150, kAdditive, 0}};
// The streaks' look by colour code; other codes draw nothing.
constexpr Look kStreakLooks[] = {
    {0, 225, 225, 255, kBlended, 0},   {1, 205, 205, 255, kBlended, 0},  {2, 185, 185, 255, kBlended, 0},
    {10, 255, 255, 225, kBlended, 0},  {11, 255, 255, 205, kBlended, 0}, {12, 255, 255, 185, kBlended, 0},
    {20, 225, 255, 225, kBlended, 0},  {21, 205, 255, 205, kBlended, 0}, {22, 185, 255, 185, kBlended, 0},
    {30, 105, 105, 255, kAdditive, 1}, {31, 65, 65, 255, kAdditive, 1},  {32, 25, 25, 255, kAdditive, 1},
};

const Look* Find(const Look* begin, const Look* end, float key) {
  const Look* l = std::find_if(begin, end, [key](const Look& x) { return x.key == key; });
  return l == end ? nullptr : l;
}

// The two long edges of a strip of half-width w whose middle lies L to the
// side of the line through m_pos along a.
void StripSides(const EffectRing& r, C3dVector* e1, C3dVector* e2) {
  const float w = r.height, l = r.heights[0];
  *e1 = Along(r.tilt - 90, l + w);
  *e2 = Along(r.tilt - 90, l) + Along(r.tilt + 90, w);
}

// Where a streak end at travel value t lies: behind the centre below 100,
// ahead of it from 100 on.
C3dVector StreakEnd(int a, float c, float t) { return t < 100 ? Along(a - 180, c - t) : Along(a, t - c); }

void Quad(CEffectPrim& p, int* count, int alpha, const C3dVector q[4], const C3dMatrix& view, const Look& look) {
  p.AddQuad(count, alpha, q[0], q[1], q[2], q[3], view, look.blend, 0, 0, look.red, look.green, look.blue, 0, 1, 0, 1,
            look.depthMode);
}

}  // namespace

namespace prim {

bool Step48(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    r.arc = static_cast<int16_t>(Mod(r.arc + (r.heights[0] == 1.0f ? 4 : 2), 360));
    r.height = 10 * GetSinDeg(r.arc) + 20;
  }
  return true;
}

void Render48(CEffectPrim& p, const C3dMatrix& view) {
  static constexpr Look kPlain = {0, 255, 255, 255, kAdditive, 0};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const C3dVector& a = r.vectors[0];
    const C3dVector& b = r.vectors[2];
    const C3dVector q[4] = {{a.x, 0, a.z}, {b.x, 0, b.z}, {b.x, -r.height, b.z}, {a.x, -r.height, a.z}};
    const Look* look = Find(std::begin(kWallLooks), std::end(kWallLooks), r.heights[0]);
    Quad(p, &count, r.alpha, q, view, look ? *look : kPlain);
  }
}

bool Step54(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 11) SetRingAlpha(r, r.alpha + 18);
    if (r.frame > 20) SetRingAlpha(r, std::max(r.alpha - 15, 0));
  }
  return true;
}

// Two rays from the position out along a, each a thin triangle-shaped quad
// laid flat and then turned to face the camera.
void Render54(CEffectPrim& p, const C3dMatrix& view) {
  static constexpr Look kNarrow = {0, 255, 255, 255, kAdditive, 0};
  static constexpr Look kWide = {0, 130, 130, 255, kAdditive, 0};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    for (int ray = 0; ray < 2; ++ray) {
      const int spread = ray == 0 ? 3 : 5;
      C3dVector q[4] = {{}, Along(r.tilt - spread, r.radius), Along(r.tilt + spread, r.radius), {}};
      RotateQuad(&q[0], &q[1], &q[2], &q[3], p.BillboardYaw(), p.BillboardPitch());
      const int alpha = ray == 0 ? Trunc(static_cast<float>(r.alpha) * 0.5f) : r.alpha;
      Quad(p, &count, alpha, q, view, ray == 0 ? kNarrow : kWide);
    }
  }
}

bool Step55(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 21) SetRingAlpha(r, r.alpha + 4);
    if (r.frame > 50) SetRingAlpha(r, std::max(r.alpha - 2, 0));
  }
  return true;
}

void Render55(CEffectPrim& p, const C3dMatrix& view) {
  static constexpr Look kStrip = {0, 255, 255, 255, kBlended, 0};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    C3dVector e1, e2;
    StripSides(r, &e1, &e2);
    const C3dVector ahead = Along(r.tilt, r.radius), behind = Along(r.tilt - 180, r.radius);
    const C3dVector q[4] = {ahead + e2, behind + e2, behind + e1, ahead + e1};
    Quad(p, &count, r.alpha, q, view, kStrip);
  }
}

bool Step56(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const bool bright = r.grown[0] >= 10;
    ++r.frame;
    if (r.frame < 11) SetRingAlpha(r, r.alpha + (bright ? 20 : 12));
    float& speed = r.heights[3];
    float& d = r.heights[1];
    if (bright) speed += 0.05f;
    d += speed;
    if (d >= 200) d -= 200;
    if (r.frame > 20) SetRingAlpha(r, std::max(r.alpha - (bright ? 2 : 4), 0));
  }
  return true;
}

void Render56(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const Look* look = Find(std::begin(kStreakLooks), std::end(kStreakLooks), r.grown[0]);
    if (!look) continue;
    C3dVector e1, e2;
    StripSides(r, &e1, &e2);
    const float d = r.heights[1], n = r.heights[2];
    const C3dVector lift(0, -6, 0);  // the streaks glide 6 units above the position
    const C3dVector near = StreakEnd(r.tilt, r.radius, d) + lift, far = StreakEnd(r.tilt, r.radius, d + n) + lift;
    const C3dVector q[4] = {far + e2, near + e2, near + e1, far + e1};
    Quad(p, &count, r.alpha, q, view, *look);
  }
}

}  // namespace prim
