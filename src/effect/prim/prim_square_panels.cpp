// Squares, boxes and panels: flat quads in fixed places around m_pos. 103
// stacks turning squares into a spinning layered pattern, 114 is a turning,
// bobbing and pulsing box, 132 a standing square that swells, fades and
// reappears at a random angle, 142 a small booth of animated panels (two
// walls, a roof and a front panel) and 143 a flat turning square whose
// texture is animated. Each ring record holds one shape.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::Mod;
using prim::Trunc;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// An angle above 359 loses 360.
int Reduced(int a) { return a > 359 ? a - 360 : a; }

constexpr int16_t kBlended = 1, kAdditive = 0;

// A quad showing the whole texture, offsets from m_pos.
void Quad(CEffectPrim& p, int* count, int alpha, const C3dVector& c1, const C3dVector& c2, const C3dVector& c3,
          const C3dVector& c4, const C3dMatrix& view, int16_t blend, int texture, uint8_t red, uint8_t green,
          uint8_t blue, uint8_t depthMode = 0) {
  p.AddQuad(count, alpha, c1, c2, c3, c4, view, blend, static_cast<int8_t>(std::clamp(texture, -1, 127)), 0, red, green,
            blue, 0, 1, 0, 1, depthMode);
}

// The four corners of a square of half-diagonal r turned by a, at height y,
// written into the ring's points 2, 0, 1, 3 as the drawing leaves them.
void SquareCorners(EffectRing& r, float half, int a, float y, C3dVector (&c)[4]) {
  static constexpr int kSlots[4] = {2, 0, 1, 3};
  for (int k = 0; k < 4; ++k) {
    const int x = Mod(a + 90 * k, 360);
    c[k] = C3dVector(half * C(x), y, half * S(x));
    r.vectors[kSlots[k]] = c[k];
  }
}

// The pulse between 0.8 and 1.0 of a size.
float Pulsed(float size, int pulse) { return 0.8f * size + 0.1f * size * (S(pulse) + 1); }

struct Rgb {
  uint8_t red, green, blue;
};

// The colour schemes of the layered squares.
struct LayerLook {
  Rgb colour;
  int16_t blend;
  int alphaDivisor;
};
constexpr LayerLook kLayerLooks[] = {
    {{50, 50, 255}, kAdditive, 1},   {{164, 136, 55}, kBlended, 1},  {{155, 255, 155}, kBlended, 1},
    {{130, 130, 255}, kBlended, 1},  {{255, 50, 50}, kBlended, 1},   {{5, 5, 5}, kBlended, 1},
    {{255, 255, 255}, kBlended, 1},  {{255, 125, 255}, kBlended, 1}, {{225, 225, 255}, kBlended, 10},
    {{0, 0, 0}, kBlended, 0},  // 9: nothing
    {{125, 125, 255}, kAdditive, 1},
};
// Scheme 11 draws every layer twice: a faint white blended one under a red
// additive one.
constexpr int kTwoLayerScheme = 11;
constexpr LayerLook kTwoLayers[2] = {{{255, 255, 255}, kBlended, 3}, {{255, 55, 55}, kAdditive, 1}};

}  // namespace

namespace prim {

bool Step103(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    int b = r.startAngle + 3 + plat::Rand() % 3;
    r.startAngle = static_cast<int16_t>(b >= 360 ? b - 360 : b);
    const int fadeMode = r.grown[5];
    const bool fading = fadeMode == 1 ? r.frame > 120 : fadeMode == 10 ? false : r.frame > 60;
    if (fading) SetRingAlpha(r, r.alpha - 1);
    if (r.frame <= 40) SetRingAlpha(r, r.alpha + 1);
    if (r.alpha < 0) r.alpha = 0;
  }
  return true;
}

void Render103(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int scheme = r.grown[4];
    if (scheme > kTwoLayerScheme || (scheme < kTwoLayerScheme && kLayerLooks[scheme].alphaDivisor == 0)) continue;
    const int layers = static_cast<int8_t>(r.grown[0]);
    float y = -r.heights[0], radius = r.height;
    for (int j = 0; j < layers; ++j) {
      if (j > 0) {
        y += r.heights[1];
        radius -= (2.2f - 0.2f * static_cast<float>(j)) * r.radius;
      }
      const int a = Mod(45 * j + r.startAngle, 360);
      auto at = [&](int turn, float height) {
        const int x = Reduced(Reduced(a + turn));
        return C3dVector(radius * C(x), height, radius * S(x));
      };
      const C3dVector c1 = at(0, y - 1), c2 = at(90, y - 1), c3 = at(180, y), c4 = at(270, y);
      if (scheme == kTwoLayerScheme) {
        for (const LayerLook& l : kTwoLayers)
          Quad(p, &count, r.alpha / l.alphaDivisor, c1, c2, c3, c4, view, l.blend, 0, l.colour.red, l.colour.green,
               l.colour.blue);
      } else {
        const LayerLook& l = kLayerLooks[scheme];
        Quad(p, &count, r.alpha / l.alphaDivisor, c1, c2, c3, c4, view, l.blend, 0, l.colour.red, l.colour.green,
             l.colour.blue);
      }
    }
  }
}

bool Step114(CEffectPrim& p) {
  p.FollowOwner();
  // The box turns whether or not its first ring is drawn.
  EffectRing& r = p.m_rings[0];
  if (r.alpha < 140) SetRingAlpha(r, r.alpha + 2);
  r.tilt = static_cast<int16_t>(Reduced(r.tilt + 1));
  r.startAngle = static_cast<int16_t>(Reduced(r.startAngle + 1));
  return true;
}

void Render114(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const float size = r.radius;
    const float y0 = r.heights[0] + 2 * S(r.startAngle);
    C3dVector c[4];
    SquareCorners(r, Pulsed(size, r.tilt), r.startAngle, y0, c);
    C3dVector top[4];
    for (int k = 0; k < 4; ++k) top[k] = c[k] - C3dVector(0, size, 0);
    const uint8_t level = r.grown[0];
    auto face = [&](const C3dVector& a, const C3dVector& b, const C3dVector& d, const C3dVector& e, uint8_t blue) {
      Quad(p, &count, r.alpha, a, b, d, e, view, kAdditive, 0, level, level, blue);
    };
    face(c[0], c[1], c[2], c[3], 250);
    face(c[0], c[1], top[1], top[0], 220);
    face(c[1], c[2], top[2], top[1], 190);
    face(c[2], c[3], top[3], top[2], 130);
    face(c[3], c[0], top[0], top[3], 160);
    face(top[0], top[1], top[2], top[3], 250);
  }
}

bool Step132(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    r.arc = static_cast<int16_t>(Reduced(r.arc + 1));
    float& growth = r.height;
    growth *= 1.02f;
    if (growth > 20) {
      SetRingAlpha(r, r.alpha - 3);
      if (r.alpha < 1) {
        // Starts over at a new angle: for good in the first two colour
        // families, until step 300 in the others.
        if (r.heights[5] < 2 || r.frame <= 300) {
          growth = 10;
          r.startAngle = static_cast<int16_t>(plat::Rand() % 360);
          r.alpha = r.heights[5] < 2 ? 200 : 100;
        } else {
          r.alpha = 0;
          r.active = 0;
        }
      }
    }
    r.heights[2] = std::max(0.1f * growth * S(r.arc) + 0.9f * growth, 0.0f);
  }
  return true;
}

void Render132(CEffectPrim& p, const C3dMatrix& view) {
  struct Family {
    int family;
    bool redFull, greenFull, blueFull;
  };
  // Which channels are full in each colour family; the others take the
  // brightness level's value.
  static constexpr Family kFamilies[] = {{2, false, true, false}, {3, false, false, true}, {4, true, true, false},
                                         {5, true, false, false}, {6, true, false, true},  {7, false, true, true},
                                         {8, false, false, false}};
  static constexpr int kLevels[4] = {105, 5, 55, 155};
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0 || r.frame <= 0) continue;
    const float side = r.heights[2], half = side / 2, lift = r.heights[4];
    const int o = r.startAngle;
    const C3dVector c1(half * C(o), half - lift, half * S(o));
    const int back = Reduced(o + 180);
    const C3dVector c2(half * C(back), half - lift, half * S(back));
    r.vectors[2] = c1;
    r.vectors[0] = c2;
    if (!(side > 0)) continue;
    // A level outside 0..3 shows as level 0.
    const int b = Trunc(r.heights[3]);
    const int v = b >= 0 && b <= 3 ? kLevels[b] : kLevels[0];
    const int family = Trunc(r.heights[5]);
    Rgb colour{static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255};
    uint8_t depthMode = 0;
    for (const Family& f : kFamilies) {
      if (f.family != family) continue;
      colour = {static_cast<uint8_t>(f.redFull ? 255 : v), static_cast<uint8_t>(f.greenFull ? 255 : v),
                static_cast<uint8_t>(f.blueFull ? 255 : v)};
      if (family == 8 && b == 3) colour = {255, 255, 255};
      depthMode = 1;
    }
    const C3dVector up(0, side, 0);
    Quad(p, &count, r.alpha, c1, c2, c2 - up, c1 - up, view, kAdditive, 0, colour.red, colour.green, colour.blue,
         depthMode);
  }
}

// Two walls one above the other, a roof and a front panel, each with its own
// run of animation frames in the texture list.
void Render142(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int f = Mod(r.frame, 30), a = r.startAngle;
    const float size = r.radius;
    const C3dVector right(size / 2 * C(a), 0, size / 2 * S(a));
    const C3dVector back(-size * S(a), 0, size * C(a));
    auto at = [](const C3dVector& v, float y) { return C3dVector(v.x, y, v.z); };
    auto wall = [&](const C3dVector& c1, const C3dVector& c2, const C3dVector& c3, const C3dVector& c4, int texture) {
      Quad(p, &count, r.alpha, c1, c2, c3, c4, view, kBlended, texture, 255, 255, 255);
    };
    const C3dVector left = right * -1.0f;
    wall(at(right, -2 * size), at(left, -2 * size), at(left + back, -2 * size), at(right + back, -2 * size), f + 87);
    wall(at(right, 0), at(left, 0), at(left, -size), at(right, -size), f);
    wall(at(right, -size), at(left, -size), at(left, -2 * size), at(right, -2 * size), f + 30);
    const C3dVector along(C(a), 0, S(a)), out(S(a), 0, -C(a));
    const C3dVector frontRight = along * (0.47f * size) + out, frontLeft = along * (-0.47f * size) + out;
    wall(at(frontRight, 0), at(frontLeft, 0), at(frontLeft, -0.6f * size), at(frontRight, -0.6f * size),
         Mod(r.frame, 27) + 60);
  }
}

void Render143(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    C3dVector c[4];
    SquareCorners(r, Pulsed(r.radius, r.tilt), r.startAngle, r.heights[0], c);
    const int16_t blend = r.heights[2] == 1.0f ? kBlended : kAdditive;
    Quad(p, &count, r.alpha, c[0], c[1], c[2], c[3], view, blend, Trunc(r.heights[1]), 255, 255, 255);
  }
}

}  // namespace prim
