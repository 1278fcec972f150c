// Outward-flying squares and sparks. 43 and 44 make up to four textured
// squares fly straight out from a centre, one per ring record, along a
// horizontal angle and an elevation, fading in and out (43 spins them in a
// turning vertical plane or facing the camera, 44 keeps them upright beside
// their path). 52 is a small firework: coloured camera-facing sparks that
// climb, burst into flight, twinkle and after 2000 steps start over.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::Mod;
using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;

void LowerAlpha(EffectRing& r, int by) {
  SetRingAlpha(r, r.alpha - by);
  if (r.alpha < 1) r.alpha = 0;
}
bool Drawn(const EffectRing& r) { return r.active == 1 && r.alpha >= 1; }

struct Look {
  int code;
  uint8_t red, green, blue;
  int16_t blend;
  uint8_t depthMode;
};

// 43 by colour code (always additive); other codes fly unseen.
constexpr Look kFlyingLooks[] = {
    {0, 100, 150, 255, kAdditive, 0}, {1, 250, 250, 155, kAdditive, 0}, {2, 250, 100, 100, kAdditive, 0},
    {3, 50, 50, 255, kAdditive, 0},   {4, 255, 50, 50, kAdditive, 0},   {5, 50, 255, 50, kAdditive, 0},
    {6, 250, 100, 100, kAdditive, 1}, {7, 5, 5, 255, kAdditive, 1},
};
// 44 by colour code; other codes pale blue, blended.
constexpr Look kUprightLooks[] = {
    {0, 225, 225, 80, kAdditive, 0}, {1, 255, 255, 255, kAdditive, 0}, {2, 55, 55, 255, kAdditive, 1}};
constexpr Look kUprightOther = {-1, 200, 200, 255, kBlended, 0};
// 52's spark colours by code; other codes violet.
constexpr Look kSparkLooks[] = {{0, 70, 70, 255, kAdditive, 0},
                                {1, 255, 70, 70, kAdditive, 0},
                                {2, 70, 255, 70, kAdditive, 0},
                                {3, 255, 255, 90, kAdditive, 0}};
constexpr Look kSparkOther = {-1, 255, 70, 255, kAdditive, 0};

template <size_t N>
const Look* Find(const Look (&looks)[N], int code) {
  for (const Look& l : looks)
    if (l.code == code) return &l;
  return nullptr;
}

// 43 brings its colour code 2 squares round to face the camera.
constexpr uint8_t kFacingCode = 2;

// The sparks' states in grown[1].
constexpr uint8_t kClimbing = 0, kFlying = 1;
constexpr int kBurstStep = 154, kRespawnStep = 2000;

// A camera-facing square of half-diagonal r turned by spin, at pos.
void FacingSquare(const CEffectPrim& p, int spin, float r, const C3dVector& pos, C3dVector c[4]) {
  for (int k = 0; k < 4; ++k) {
    int b = spin + 90 * k;
    if (b >= 360) b -= 360;
    c[k] = C3dVector(r * GetCosDeg(b), 0, r * GetSinDeg(b));
  }
  RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
  for (int k = 0; k < 4; ++k) c[k] += pos;
}

}  // namespace

namespace prim {

bool Step43(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int old = r.frame++;
    const int code = r.grown[0];
    if (r.frame > 0) r.radius += r.heights[0];
    if (old >= 0 && old <= 9)
      SetRingAlpha(r, r.alpha + (code != 0 ? 25 : 15));
    else if (r.frame > 25)
      LowerAlpha(r, 7);
    if (code == kFacingCode) r.startAngle = static_cast<int16_t>(r.startAngle + 3);
    r.startAngle = static_cast<int16_t>(Mod(r.startAngle, 360));
    float& plane = r.heights[2];
    plane += code == kFacingCode ? 3.0f : 5.0f;
    if (plane >= 360) plane -= 360;
  }
  return true;
}

void Render43(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const Look* look = Find(kFlyingLooks, r.grown[0]);
    if (!look) continue;
    const float d = r.radius, q = r.heights[1];
    const float ce = GetCosDeg(r.arc);
    const C3dVector flown(d * ce * GetCosDeg(r.tilt), d * GetSinDeg(r.arc), d * ce * GetSinDeg(r.tilt));
    const C3dVector at = flown + r.vectors[0];
    C3dVector c[4];
    if (r.grown[0] == kFacingCode) {
      FacingSquare(p, r.startAngle, q, at, c);
    } else {
      // Standing in the vertical plane through the plane angle.
      const int phi = Trunc(r.heights[2]);
      for (int k = 0; k < 4; ++k) {
        int b = r.startAngle + 90 * k;
        if (b >= 360) b -= 360;
        const float h = q * GetCosDeg(b), v = q * GetSinDeg(b);
        c[k] = C3dVector(h * GetCosDeg(phi), v, h * GetSinDeg(phi)) + at;
      }
    }
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, look->blend, 0, 1, look->red, look->green, look->blue, 0,
              1, 0, 1, look->depthMode);
  }
}

bool Step44(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int old = r.frame++;
    if (r.frame > 0) r.radius += r.heights[0];
    if (old >= 10 && old <= 19)
      SetRingAlpha(r, r.alpha + 15);
    else
      LowerAlpha(r, 5);
  }
  return true;
}

void Render44(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const Look* found = Find(kUprightLooks, r.grown[0]);
    const Look& look = found ? *found : kUprightOther;
    const float w = r.heights[1], side = static_cast<float>(static_cast<int8_t>(r.grown[1])) * w;
    const float u1 = r.radius + side, u2 = r.radius - side;
    const float along[4][2] = {{u1, -w}, {u1, w}, {u2, w}, {u2, -w}};
    const float ce = GetCosDeg(r.arc), se = GetSinDeg(r.arc);
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const float u = along[k][0], v = along[k][1];
      const float x = u * ce - v * se;
      c[k] = C3dVector(x * GetCosDeg(r.tilt), u * se + v * ce, x * GetSinDeg(r.tilt));
    }
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, look.blend, 0, 0, look.red, look.green, look.blue, 0, 1, 0,
              1, look.depthMode);
  }
}

bool Step52(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    C3dVector& at = r.vectors[0];
    if (r.frame % 3 == 0) {  // the afterimage's history, newest first
      r.vectors[3] = r.vectors[1];
      r.vectors[1] = r.vectors[2];
      r.vectors[2] = at;
    }
    const int offset = static_cast<int8_t>(r.grown[2]);
    uint8_t twinkle = 0;
    if (r.frame >= offset + 160 && r.frame <= offset + 180) {
      const int m = r.frame % 20;
      twinkle = m == 15 || m == 19 ? 1 : m == 17 ? 2 : 0;
    }
    r.grown[3] = twinkle;
    r.startAngle = static_cast<int16_t>(Mod(r.startAngle + 5, 360));
    if (r.grown[1] == kClimbing) {
      at.y -= 0.25f;
      if (r.frame > kBurstStep) {
        r.grown[1] = kFlying;
        r.alpha = 250;
      }
    } else {
      const float v = r.radius, ce = GetCosDeg(r.arc);
      at.y += v * GetSinDeg(r.arc) + 0.02f;
      at.x += v * ce * GetCosDeg(r.tilt);
      at.z += v * ce * GetSinDeg(r.tilt);
      r.radius = v * 0.98f;
      int fall = 1 + (plat::Rand() % 2 == 0 ? 1 : 0);
      SetRingAlpha(r, std::max(r.alpha - fall, 0));
    }
    if (r.frame > kRespawnStep) {
      r.frame = 0;
      r.grown[1] = kClimbing;
      r.tilt = static_cast<int16_t>(plat::Rand() % 360);
      at = p.m_pos - C3dVector(15, 0, 0);
      r.radius = static_cast<float>(plat::Rand() % 100) * 0.004f + 0.4f;
    }
  }
  return true;
}

void Render52(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const Look* found = Find(kSparkLooks, r.grown[0]);
    const Look& look = found ? *found : kSparkOther;
    // The spark, then its fainter, smaller afterimage a few steps behind.
    for (int pass = 0; pass < 2; ++pass) {
      const float size = pass == 0 ? r.height : r.height - 0.5f;
      int alpha = pass == 0 ? r.alpha : r.alpha / 2;
      C3dVector c[4];
      FacingSquare(p, r.startAngle, size, pass == 0 ? r.vectors[0] : r.vectors[2], c);
      const uint8_t twinkle = r.grown[3];
      if (twinkle != 0) {
        alpha /= 4;
        p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, kAdditive, static_cast<int8_t>(twinkle), 1, 255, 255,
                  255, 0, 1, 0, 1, 0);
      } else {
        p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, kAdditive, 0, 1, look.red, look.green, look.blue, 0, 1,
                  0, 1, 0);
      }
    }
  }
}

}  // namespace prim
