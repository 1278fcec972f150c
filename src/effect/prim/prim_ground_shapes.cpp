// Flat ground shapes: shapes lying in a horizontal plane near the ground,
// relative to m_pos. 148 is a square cross-fading slowly between two
// pictures; 154 two flat blades in a V pointing at a target, drawn over all
// scenery; 166 a wide band sweeping round in three sections that bend by 20
// degrees each, its picture streaming across it.
//
// Ring fields. 148: frame the age, startAngle the square's angle, heights[0]
// the plane's height, tilt the size pulse angle, radius the size; vectors
// 0, 1, 3, 2 take the corners at a + 90, + 180, + 270 and a. 154: alpha,
// height the blade width, heights[0] the length, grown[0] the colour scheme,
// tilt the heading. 166: alpha, heights 0 the plane's height, 1 the texture
// frame, 3 the dark colour (exactly 1.0), 9 the scroll phase; tilt the
// heading, radius the band's half-length.

#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::SinDeg;
using prim::Trunc;

namespace {

C3dVector Along(int a, float d) { return C3dVector(d * GetCosDeg(Mod(a, 360)), 0, d * GetSinDeg(Mod(a, 360))); }

}  // namespace

namespace prim {

// Picture 0 fades in over 128 steps while picture 1 fades out, and back.
void Render148(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const float s = 0.8f * r.radius + (SinDeg(r.tilt) + 1.0f) * r.radius * 0.1f;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      c[k] = Along(r.startAngle + 90 * k, s);
      c[k].y = r.heights[0];
    }
    r.vectors[0] = c[1];
    r.vectors[1] = c[2];
    r.vectors[3] = c[3];
    r.vectors[2] = c[0];
    int f = 2 * Mod(r.frame, 256);
    if (f > 255) f = 511 - f;
    p.AddQuad(&count, f, c[0], c[1], c[2], c[3], view, 1, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
    p.AddQuad(&count, 255 - f, c[0], c[1], c[2], c[3], view, 1, 1, 0, 255, 255, 255, 0, 1, 0, 1, 0);
  }
}

// Per side (25 degrees either side of the heading) one triangle 6 units up:
// a blended glow at a quarter of the alpha, then the additive body.
void Render154(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const uint8_t scheme = r.grown[0];
    for (int side : {-25, 25}) {
      const int a = Mod(r.tilt + side, 360);
      const C3dVector tip = Along(a, r.heights[0]) + C3dVector(0, -6, 0);
      const C3dVector base = tip + Along(a - 90, r.height);
      const C3dVector origin(0, -6, 0);
      const bool pink = scheme == 1;
      p.AddQuad(&count, r.alpha / 4, origin, base, tip, origin, view, 1, 0, 0, 255, pink ? 89 : 255, pink ? 182 : 255,
                0, 1, 0, 1, 1);
      const uint8_t red = scheme == 1 || scheme == 2 ? 255 : 25;
      const uint8_t gb = scheme == 2 ? 255 : 25;
      p.AddQuad(&count, r.alpha, origin, base, tip, origin, view, CEffectPrim::kBlendAdditive, 0, 0, red, gb,
                scheme == 1 ? 25 : 255, 0, 1, 0, 1, 1);
    }
  }
}

// Three sections of the band, each in two quads split where the picture
// wraps: the scroll phase moves the seam across the band.
void Render166(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int a = r.tilt;
    const float len = r.radius, y0 = r.heights[0], phase = r.heights[9];
    const uint8_t c = r.heights[3] == 1.0f ? 30 : 155;
    const auto texture = static_cast<int8_t>(Trunc(r.heights[1]));
    const auto band = [&](float u, float v) {
      const float ca = GetCosDeg(Mod(a, 360)), sa = GetSinDeg(Mod(a, 360));
      return C3dVector(u * ca - (v + 12.0f) * sa, y0, u * sa + (v + 12.0f) * ca);
    };
    // Quad A runs from the start edge to the seam (u from the phase to 1),
    // quad B from the seam to the end edge (u from 0 to the phase).
    const auto pair = [&](const C3dVector& s1, const C3dVector& s2, const C3dVector& m1, const C3dVector& m2,
                          const C3dVector& e1, const C3dVector& e2) {
      p.AddQuad(&count, r.alpha, s1, m1, m2, s2, view, CEffectPrim::kBlendAdditive, texture, 0, c, c, 255, 0, 1, phase,
                1, 0);
      p.AddQuad(&count, r.alpha, m1, e1, e2, m2, view, CEffectPrim::kBlendAdditive, texture, 0, c, c, 255, 0, 1, 0,
                phase, 0);
    };
    const float m = 12.0f - 24.0f * phase;
    pair(band(len, -12), band(-len, -12), band(len, m), band(-len, m), band(len, 12), band(-len, 12));
    C3dVector plus = band(len, 12), minus = band(-len, 12);
    for (int turn : {70, 50}) {
      const C3dVector d = Along(a + turn, 1.0f);
      pair(plus, minus, plus + d * ((1.0f - phase) * 32.0f), minus + d * ((1.0f - phase) * 40.0f), plus + d * 32.0f,
           minus + d * 40.0f);
      plus += d * 32.0f;
      minus += d * 40.0f;
    }
  }
}

}  // namespace prim
