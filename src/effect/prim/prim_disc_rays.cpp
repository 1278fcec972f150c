// Tilted-disc rays and chains: thin flat shapes laid out on a disc that can
// be tilted out of the ground plane about the z axis: a spinning double
// streak flying in from afar (159), a blue ray from the centre to the rim
// (162), a blade-shaped petal (163), a dashed line streaming in towards the
// centre (164) and two interleaved chains of diamonds streaming in along a
// gently bending path (165). All are additive quads of the ring's alpha,
// relative to m_pos.
//
// Ring fields: alpha; startAngle the disc tilt t; tilt the shape's direction
// a; heights[0] the disc's height y0; heights[1] the texture frame (163..165).
// 159: radius the streak's half-length, grown[2] the colour scheme,
// vectors[0] its centre. 162 and 163: radius the length. 164: height the dash
// size and spacing, radius the scroll offset. 165: height the diamond size
// and spacing, radius and heights[10] the scroll offsets of the two chains.

#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::Trunc;

namespace {

// The point at angle b and distance d on the ring's disc.
C3dVector Disc(const EffectRing& r, int b, float d) {
  const float cb = GetCosDeg(Mod(b, 360)) * d;
  return C3dVector(GetCosDeg(r.startAngle) * cb, GetSinDeg(r.startAngle) * cb + r.heights[0],
                   GetSinDeg(Mod(b, 360)) * d);
}

void Quad(CEffectPrim& p, int* count, const EffectRing& r, const C3dVector& c1, const C3dVector& c2,
          const C3dVector& c3, const C3dVector& c4, const C3dMatrix& view, uint8_t red, uint8_t green, uint8_t blue,
          int texture, uint8_t depth) {
  p.AddQuad(count, r.alpha, c1, c2, c3, c4, view, CEffectPrim::kBlendAdditive, static_cast<int8_t>(texture), 0, red,
            green, blue, 0, 1, 0, 1, depth);
}

int Frame(const EffectRing& r) { return Trunc(r.heights[1]); }

bool Drawn(const EffectRing& r) { return r.active == 1 && r.alpha > 0; }

// The ground-plane offset d along the angle a.
C3dVector Along(int a, float d) { return C3dVector(d * GetCosDeg(a), 0, d * GetSinDeg(a)); }

// 165's path: sections ending at these distances, each 5 degrees further
// round than the one before; past the last it goes on 30 degrees round.
constexpr float kSectionEnds[6] = {20, 33, 46, 59, 71, 84};

C3dVector ChainPoint(int heading, float d, int* turned) {
  C3dVector at;
  float from = 0.0f;
  int k = 0;
  for (; k < 6 && d > kSectionEnds[k]; ++k) {
    at += Along(Mod(heading + 5 * k, 360), kSectionEnds[k] - from);
    from = kSectionEnds[k];
  }
  *turned = Mod(heading + 5 * k, 360);
  return at + Along(*turned, d - from);
}

}  // namespace

namespace prim {

void Render159(CEffectPrim& p, const C3dMatrix& view) {
  struct Rgb {
    uint8_t red, green, blue;
  };
  static constexpr Rgb kLooks[4][2] = {{{0, 250, 250}, {250, 0, 0}},
                                       {{250, 250, 250}, {250, 250, 0}},
                                       {{250, 100, 100}, {255, 166, 210}},
                                       {{200, 200, 255}, {5, 5, 255}}};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r) || r.grown[2] > 3) continue;
    const auto at = [&r](int b) { return r.vectors[0] + Disc(r, b, r.radius); };
    const int a = r.tilt;
    // A streak two degrees wide through the centre, then its glow, eight wide.
    for (int layer = 0; layer < 2; ++layer) {
      const int w = layer == 0 ? 2 : 8;
      const Rgb& c = kLooks[r.grown[2]][layer];
      Quad(p, &count, r, at(a - w), at(a + w), at(a - 180 - w), at(a + 180 + w), view, c.red, c.green, c.blue, 0, 0);
    }
  }
}

// A ten-degree triangle from the disc's centre to its rim, over all scenery.
void Render162(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const C3dVector centre(0, r.heights[0], 0);
    Quad(p, &count, r, Disc(r, r.tilt - 5, r.radius), Disc(r, r.tilt + 5, r.radius), centre, centre, view, 0, 0, 255, 0,
         1);
  }
}

// A petal: base 14 wide across the centre, tip 14 degrees wide at the length.
void Render163(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const int a = r.tilt;
    Quad(p, &count, r, Disc(r, a - 90, 7), Disc(r, a - 7, r.radius), Disc(r, a + 7, r.radius), Disc(r, a + 90, 7), view,
         105, 105, 255, Frame(r), 0);
  }
}

// Up to six dashes along the heading, w apart from the scroll offset; the
// row ends past 100 and a dash at 0 or behind is skipped.
void Render164(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const int a = r.tilt;
    const float w = r.height;
    const C3dVector c0 = Disc(r, a - 20, w), c1 = Disc(r, a + 20, w), c2 = Disc(r, a - 160, w),
                    c3 = Disc(r, a + 160, w);
    for (int i = 0; i <= 5; ++i) {
      const float d = static_cast<float>(i) * w + r.radius;
      if (d > 100.0f) break;
      if (!(d > 0.0f)) continue;
      const C3dVector o = Along(Mod(a, 360), d);
      Quad(p, &count, r, c2 + o, c0 + o, c1 + o, c3 + o, view, 105, 105, 255, Frame(r), 0);
    }
  }
}

void Render165(CEffectPrim& p, const C3dMatrix& view) {
  struct Chain {
    int inner, outer;  // corner angles either side of the heading
    uint8_t red;
  };
  static constexpr Chain kChains[2] = {{15, 165, 65}, {25, 155, 35}};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Drawn(r)) continue;
    const float w = r.height;
    const float offsets[2] = {r.radius, r.heights[10]};
    for (int chain = 0; chain < 2; ++chain) {
      const Chain& look = kChains[chain];
      for (int i = 0; i <= 6; ++i) {
        const float d = static_cast<float>(i) * w + offsets[chain];
        if (d > 100.0f) break;
        if (!(d > 0.0f)) continue;
        int a = 0;
        const C3dVector at = ChainPoint(r.tilt, d, &a);
        Quad(p, &count, r, at + Disc(r, a - look.outer, w), at + Disc(r, a - look.inner, w),
             at + Disc(r, a + look.inner, w), at + Disc(r, a + look.outer, w), view, look.red, look.red, 255, Frame(r),
             0);
      }
    }
  }
}

}  // namespace prim
