// Wavy tubes: thin glowing three-faced tubes around a shaking path. 102 draws
// up to four blue-violet tubes that run from a point along a heading and wave
// up and down, brightest in their middle; 135 one red tube arching out of a
// point above the owner, plus up to three strands that swing away sideways,
// each joined to the first tube by a red membrane. Drawn in world points.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::SinDeg;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

constexpr int kThreeFaces = 120;
using Corner = CEffectPrim::ProjectedCorner;
// Only these segments of a path are drawn.
constexpr int kFirstDrawn = 1, kLastDrawn = 18;

bool Drawn(const EffectRing& r, int n) { return r.active == 1 && r.alpha > 0 && r.frame > 0 && n > 0; }

// A face of these tubes: corners a, b (one edge along the segment), c, d,
// additive, the whole texture, in world points.
void Face(CEffectPrim& p, int* count, int alpha, const C3dVector& a, const C3dVector& b, const C3dVector& c,
          const C3dVector& d, const C3dMatrix& view, uint8_t red, uint8_t green, uint8_t blue) {
  p.AddQuad(count, alpha, a, b, c, d, view, CEffectPrim::kBlendAdditive, 0, 1, red, green, blue, 0, 1, 0, 1, 0);
}

}  // namespace

namespace prim {

bool Step102(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    r.radius += 0.6f;
    if (r.frame <= 10) SetRingAlpha(r, r.alpha + 15 + plat::Rand() % 6);
    if (r.frame > 20) SetRingAlpha(r, r.alpha - 5);
    if (r.alpha < 0) r.alpha = 0;
    const int n = PathCount(r);
    if (r.frame == 1) {
      // The phases 18 apart along the tube; the pass that comes round to
      // 360 moves none.
      for (int pass = 0; pass < 21; ++pass) {
        r.heights[0] += 18;
        if (r.heights[0] >= 360) {
          r.heights[0] -= 360;
          continue;
        }
        for (int k = n; k >= 1; --k) r.heights[k] = r.heights[k - 1];
      }
      continue;
    }
    for (int k = 0; k <= n; ++k) r.heights[k] = WrapDegrees(r.heights[k] + 8);
  }
  return true;
}

void Render102(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  PathJitter jitter;
  for (const EffectRing& r : p.m_rings) {
    const int n = PathCount(r);
    DrawJitter(&jitter, n, 11, 0.5f, false);
    if (!Drawn(r, n)) continue;
    const int h = r.tilt;
    auto point = [&](int i) {
      const float d = static_cast<float>(i) * r.radius / 5;
      return r.vectors[0] + C3dVector(jitter.x[i] + C(h) * d,
                                      jitter.y[i] - 8 - 15 * r.vectors[1].x * SinDeg(r.heights[i]),
                                      jitter.z[i] + S(h) * d);
    };
    // A segment's end point starts the next segment.
    C3dVector to = point(kFirstDrawn);
    for (int i = kFirstDrawn; i < n && i <= kLastDrawn; ++i) {
      const C3dVector from = to;
      to = point(i + 1);
      // Brightest in the middle of the tube.
      const int alpha = r.alpha + 15 * (i <= 9 ? i - 9 : 10 - i);
      if (alpha <= 0) continue;
      // Each face draws its green and then its red: the segment's six
      // values in one draw.
      int values[2 * 360 / kThreeFaces];
      plat::RandFill(values, 2 * 360 / kThreeFaces);
      const int* next = values;
      ForProjectedTubeFaces<kThreeFaces>(
          p, view, from, to, TubeCross(from, to), r.height,
          [&](const Corner& fromPrev, const Corner& fromCur, const Corner& toCur, const Corner& toPrev) {
            const int green = next[0] % 121;
            const int red = next[1] % 121;
            next += 2;
            p.AddProjectedQuad(&count, alpha, fromCur, toCur, toPrev, fromPrev, view, CEffectPrim::kBlendAdditive, 0,
                               static_cast<uint8_t>(red), static_cast<uint8_t>(green), 255, 0, 1, 0, 1, 0);
          });
    }
  }
}

// Ring 0 is the arch; rings 1..3 are strands that hang a membrane from their
// own path to the arch's last ring points.
void Render135(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  PathJitter jitter;
  C3dVector archFrom[21] = {}, archTo[21] = {};
  for (int k = 0; k < 4; ++k) {
    const EffectRing& r = p.m_rings[k];
    const int n = PathCount(r);
    DrawJitter(&jitter, n, 7, 0.3f, false);
    if (!Drawn(r, n)) continue;
    const int h = r.tilt;
    auto point = [&](int i) {
      const float phase = r.heights[i];
      const float len = phase > 0 ? phase / 90 * r.radius : 0.0f;
      return r.vectors[0] + C3dVector(jitter.x[i] + C(h) * len,
                                      jitter.y[i] - 2 - SinDeg(phase) * r.radius * r.vectors[1].x,
                                      jitter.z[i] + S(h) * len);
    };
    const bool randomViolet = p.m_rings[0].arc == 3;
    for (int i = kFirstDrawn; i < n && i <= kLastDrawn; ++i) {
      const C3dVector from = point(i), to = point(i + 1);
      const int cross = TubeCross(from, to);
      const C3dVector rim = TubeOffset(cross, 360, r.height);
      if (k == 0) {
        archFrom[i] = from + rim;
        archTo[i] = to + rim;
        const int alpha = r.alpha - 5 * i;
        if (alpha <= 0) continue;
        ForTubeFaces(
            from, to, cross, r.height, kThreeFaces,
            [&](const C3dVector& fromPrev, const C3dVector& fromCur, const C3dVector& toCur, const C3dVector& toPrev) {
              uint8_t green = static_cast<uint8_t>(3 * i), blue = static_cast<uint8_t>(3 * i);
              if (randomViolet) {
                green = static_cast<uint8_t>(plat::Rand() % 51);
                blue = static_cast<uint8_t>(100 + plat::Rand() % 26);
              }
              Face(p, &count, alpha, fromCur, toCur, toPrev, fromPrev, view, 255, green, blue);
            });
        continue;
      }
      const int alpha = k == 1 ? r.alpha / 3 : k == 2 ? r.alpha / 2 : r.alpha;
      Face(p, &count, alpha, from + rim, to + rim, archTo[i], archFrom[i], view, 255, 0, 0);
    }
  }
}

}  // namespace prim
