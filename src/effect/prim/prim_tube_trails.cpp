// Tube trails: glowing tubes along a path of world points. 69 is a straight
// five-sided beam in an inner and an outer skin; 70 traces a ball bouncing
// away along a heading, each bounce 0.7 of the one before, as a trail of its
// last 20 positions; 100 the trail of a single leap; 101 a crackling arc laid
// out at once whose points shake at every drawing. Each ring record holds
// one tube. Also the ring-tube and shaking-path helpers the wavy tubes use.

#include <algorithm>
#include <cmath>

#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::Mod;
using prim::SinDeg;
using prim::Trunc;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

void LowerAlpha(EffectRing& r, int by) { SetRingAlpha(r, std::max(r.alpha - by, 0)); }

constexpr int16_t kBlended = 1, kAdditive = 0;
constexpr int kFiveFaces = 72, kThreeFaces = 120;
constexpr int kHistory = 21;

// Every face of these tubes shows the whole texture, in world points.
void Face(CEffectPrim& p, int* count, int alpha, const C3dVector& c1, const C3dVector& c2, const C3dVector& c3,
          const C3dVector& c4, const C3dMatrix& view, int16_t blend, uint8_t red, uint8_t green, uint8_t blue,
          uint8_t depthMode = 0) {
  p.AddQuad(count, alpha, c1, c2, c3, c4, view, blend, 0, 1, red, green, blue, 0, 1, 0, 1, depthMode);
}

// Both histories move one slot up, entries n down to 1.
void ShiftHistory(EffectRing& r, int n) {
  for (int i = std::min(n, kHistory - 1); i >= 1; --i) {
    r.heights[i] = r.heights[i - 1];
    r.grown[i] = r.grown[i - 1];
  }
}

// How far along its heading a leap of length L has come at phase p (0..180).
float LeapDistance(float phase, float length) { return phase > 0.0f ? phase / 90.0f * length : 0.0f; }

// The point of a bouncing ball after n bounces at phase p of the next one.
C3dVector BouncePoint(const EffectRing& r, int bounces, float phase) {
  const float length = r.radius;
  float d = 0, scale = 1;
  for (int i = 0; i < bounces; ++i) {
    d += 2 * length * scale;
    scale *= 0.7f;
  }
  d += LeapDistance(phase, length * scale);
  const int a = r.tilt;
  return r.vectors[0] + C3dVector(d * C(a), -1.5f * length * scale * SinDeg(phase), d * S(a));
}

struct Rgb {
  uint8_t red, green, blue;
};

}  // namespace

namespace prim {

C3dVector TubeOffset(int cross, int t, float w) { return TubeOffset(GetCosDeg(cross), GetSinDeg(cross), t, w); }

int TubeCross(const C3dVector& a, const C3dVector& b) {
  const int c = GetDirectionDeg(a.x - b.x, a.z - b.z) + 90;
  return c > 359 ? c - 360 : c;
}

void DrawJitter(PathJitter* jitter, int n, int span, float half, bool yFirst) {
  n = std::clamp(n, 0, 20);
  // The whole path's values in one draw: three per point, in order.
  int values[3 * 20];
  plat::RandFill(values, 3 * n);
  const int* next = values;
  auto draw = [&] { return static_cast<float>(*next++ % span) * 0.1f - half; };
  for (int i = 0; i < n; ++i) {
    if (yFirst) {
      jitter->y[i] = draw();
      jitter->x[i] = draw();
    } else {
      jitter->x[i] = draw();
      jitter->y[i] = draw();
    }
    jitter->z[i] = draw();
  }
  for (int i = n; i < 21; ++i) jitter->x[i] = jitter->y[i] = jitter->z[i] = 0;
}

int PathCount(const EffectRing& r) { return std::clamp(Trunc(r.vectors[1].y), 0, 20); }

bool Step69(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active == 0) continue;
    if (++r.frame <= 0) continue;
    const float mode = r.heights[4];
    if (mode == 5) {
      if (r.frame < 21)
        SetRingAlpha(r, r.alpha + 8);
      else
        LowerAlpha(r, 2);
    } else if (r.frame <= 5) {
      SetRingAlpha(r, r.alpha + (mode == 2 ? 2 : 8));
    } else {
      LowerAlpha(r, mode == 2 ? 1 : 4);
    }
    const int a = r.startAngle;
    r.vectors[1].x = r.vectors[0].x + r.radius * C(a);
    r.vectors[1].z = r.vectors[0].z + r.radius * S(a);
  }
  return true;
}

void Render69(CEffectPrim& p, const C3dMatrix& view) {
  struct Look {
    float mode;
    Rgb inner, outer;
    uint8_t depthMode;
  };
  static constexpr Look kLooks[] = {{2, {255, 255, 255}, {255, 255, 255}, 0},
                                    {3, {255, 89, 182}, {255, 89, 182}, 0},
                                    {4, {55, 55, 255}, {55, 55, 255}, 1},
                                    {5, {55, 55, 55}, {55, 55, 55}, 1}};
  static constexpr Look kOther = {0, {255, 255, 55}, {255, 255, 200}, 0};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float mode = r.heights[4];
    Look look = kOther;
    for (const Look& l : kLooks)
      if (l.mode == mode) look = l;
    const int cross = Mod(r.startAngle + 90, 360);
    const C3dVector lift(0, r.heights[0], 0);
    const C3dVector from = r.vectors[0] - lift, to = r.vectors[1] - lift;
    const float outerRadius = mode == 3 ? 2 * r.height : r.height + 0.25f;
    for (int skin = 0; skin < 2; ++skin) {
      const Rgb& c = skin == 0 ? look.inner : look.outer;
      ForTubeFaces(from, to, cross, skin == 0 ? r.height : outerRadius, kFiveFaces,
                   [&](const C3dVector& a, const C3dVector& b, const C3dVector& d, const C3dVector& e) {
                     Face(p, &count, r.alpha, a, b, d, e, view, skin == 0 ? kBlended : kAdditive, c.red, c.green,
                          c.blue, look.depthMode);
                   });
    }
  }
}

bool Step70(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    if (r.frame > 35) LowerAlpha(r, 5);
    r.heights[0] += 8;
    if (r.heights[0] > 180) {
      if (r.grown[0] < 255) ++r.grown[0];  // the count stays at its last bounce
      r.heights[0] -= 180;
    }
    ShiftHistory(r, kHistory - 1);
  }
  return true;
}

void Render70(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0 || r.frame <= 0) continue;
    C3dVector from = BouncePoint(r, r.grown[0], r.heights[0]);
    for (int j = 0; j < 20; ++j) {
      const C3dVector to = BouncePoint(r, r.grown[j + 1], r.heights[j + 1]);
      const int alpha = r.alpha - 5 * j;
      const int fade = 7 * j;
      Rgb c{255, 200, static_cast<uint8_t>(10 + fade)};
      if (r.aux == 2) c = {255, static_cast<uint8_t>(60 + fade), static_cast<uint8_t>(60 + fade)};
      if (r.aux == 8) c = {static_cast<uint8_t>(10 + fade), static_cast<uint8_t>(10 + fade), 255};
      if (alpha > 0)
        ForTubeFaces(from, to, TubeCross(from, to), r.height, kThreeFaces,
                     [&](const C3dVector& a, const C3dVector& b, const C3dVector& d, const C3dVector& e) {
                       Face(p, &count, alpha, a, b, d, e, view, kAdditive, c.red, c.green, c.blue);
                     });
      from = to;
    }
  }
}

bool Step100(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    if (r.frame > 35) LowerAlpha(r, 5);
    r.heights[0] = std::min(r.heights[0] + 6, 180.0f);
    ShiftHistory(r, PathCount(r));
    if (p.m_ownerEffect) r.vectors[0] = p.m_ownerEffect->GetEffectPos();
  }
  return true;
}

// The point of a leap at phase p: out along the heading, up by sin p times
// the length and the height factor.
C3dVector LeapPoint(const EffectRing& r, float phase) {
  const float d = LeapDistance(phase, r.radius);
  const int a = r.tilt;
  return C3dVector(d * C(a), -SinDeg(phase) * r.radius * r.vectors[1].x, d * S(a));
}

void Render100(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  const C3dVector raise(0, 5, 0);
  for (const EffectRing& r : p.m_rings) {
    const int n = PathCount(r);
    if (r.active != 1 || r.alpha <= 0 || r.frame <= 0 || n <= 0 || r.aux < 0) continue;
    const int type = r.aux & 0xFF;
    C3dVector from = r.vectors[0] + LeapPoint(r, r.heights[0]) - raise;
    for (int j = 0; j < n; ++j) {
      const C3dVector to = r.vectors[0] + LeapPoint(r, r.heights[j + 1]) - raise;
      const int alpha = r.alpha - 10 * j;
      if (alpha > 0) {
        Rgb c{};
        if (type == 0) c = {255, 200, static_cast<uint8_t>(30 * j)};
        if (type == 1) c = {static_cast<uint8_t>(10 + 22 * j), static_cast<uint8_t>(10 + 22 * j), 255};
        if (type == 2) c = {255, 200, static_cast<uint8_t>(50 * j)};
        if (type >= 3)
          c = Rgb{static_cast<uint8_t>(105 + 30 * j), static_cast<uint8_t>(105 + 30 * j),
                  static_cast<uint8_t>(105 + 30 * j)};
        const int cross = TubeCross(from, to);
        ForTubeFaces(from, to, cross, r.height, kThreeFaces,
                     [&](const C3dVector& a, const C3dVector& b, const C3dVector& d, const C3dVector& e) {
                       Face(p, &count, alpha, a, b, d, e, view, kAdditive, c.red, c.green, c.blue);
                     });
        // A faint wide glow around the leap of type 3.
        if (type == 3 && alpha / 2 > 0)
          ForTubeFaces(from, to, cross, 4 * r.height, kThreeFaces,
                       [&](const C3dVector& a, const C3dVector& b, const C3dVector& d, const C3dVector& e) {
                         Face(p, &count, alpha / 2, a, b, d, e, view, kAdditive, 0, 0, 255);
                       });
      }
      from = to;
    }
  }
}

bool Step101(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    r.radius += 0.4f;
    if (r.radius > 15) SetRingAlpha(r, r.alpha - 2);
    if (r.frame < 26) SetRingAlpha(r, r.alpha + 5 + plat::Rand() % 4);
    if (r.alpha < 0) r.alpha = 0;
    if (r.frame != 1) continue;
    // The whole arc at once: the phases 9 apart, the newest at the top.
    const int n = PathCount(r);
    for (int pass = 0; pass < 21; ++pass) {
      r.heights[0] += 9;
      if (r.heights[0] > 180) {
        r.heights[0] = 180;
        continue;
      }
      ShiftHistory(r, n);
    }
  }
  return true;
}

void Render101(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  PathJitter jitter;
  for (const EffectRing& r : p.m_rings) {
    const int n = PathCount(r);
    DrawJitter(&jitter, n, 7, 0.3f, true);
    if (r.active != 1 || r.alpha <= 0 || r.frame <= 0 || n <= 0) continue;
    const int a = r.tilt;
    auto point = [&](int j) {
      const float phase = r.heights[j];
      const float d = LeapDistance(phase, r.radius);
      return r.vectors[0] + C3dVector(jitter.x[j] + d * C(a),
                                      jitter.y[j] - 2 - SinDeg(phase) * r.radius * r.vectors[1].x,
                                      jitter.z[j] + d * S(a));
    };
    for (int j = 1; j < n && j <= 18; ++j) {
      const int alpha = r.alpha - 5 * j;
      if (alpha <= 0) continue;
      const C3dVector from = point(j), to = point(j + 1);
      ForTubeFaces(from, to, TubeCross(from, to), r.height, kThreeFaces,
                   [&](const C3dVector& c1, const C3dVector& c2, const C3dVector& c3, const C3dVector& c4) {
                     Rgb c{static_cast<uint8_t>(6 * j), static_cast<uint8_t>(6 * j), 255};
                     if (r.arc == 3) {
                       const int green = plat::Rand() % 100;
                       c = {static_cast<uint8_t>(200 + plat::Rand() % 50), static_cast<uint8_t>(green), 255};
                     }
                     Face(p, &count, alpha, c1, c2, c3, c4, view, kAdditive, c.red, c.green, c.blue);
                   });
    }
  }
}

}  // namespace prim
