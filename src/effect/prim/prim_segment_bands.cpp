// The segmented bands: a ribbon of strip segments standing on an arc around
// the primitive, each edge with its own height, leaning by a tilt. Three
// drawings (tall, short and high bands) serve five ids; 110 shares the step
// of the edge-height bands' 60.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;

namespace {

constexpr int kEdges = 21;
// A record's vectors entry 0 with this y carries a camera-turned offset.
constexpr float kCameraTurnedMark = 1234.5f;

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// The breathing hump of 36 and 169: grows outward while leaning out, fades,
// and starts again small.
void StepHump(CEffectPrim& p, int rise, int cap, bool fromVectors) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    ++r.frame;
    r.tilt = static_cast<int16_t>(r.tilt - 1);
    r.radius += 0.04f;
    if (r.tilt < 10) {
      r.tilt = 10;
      r.alpha = 0;
    }
    const float threshold = fromVectors ? r.vectors[1].x + 1.0f : 2.5f;
    if (r.radius < threshold) {
      SetRingAlpha(r, std::min(r.alpha + rise, cap));
    } else {
      SetRingAlpha(r, r.alpha - 2);
      if (r.alpha < 1) {
        r.alpha = 0;
        r.radius = fromVectors ? r.vectors[1].x : 2.14f;
        r.tilt = 74;
      }
    }
    const int w = i < 2 ? r.frame + 90 * i : 2 * (r.frame + 45 * i);
    for (int k = 0; k < kEdges; ++k) r.heights[k] = r.height + r.height * 0.3f * S(9 * k) * S(Mod(w, 360));
  }
}

// The edge angles of a band: calls edge(index, angle) for each edge while
// the offset stays below (or, inclusive, at most) the arc. The walk goes on
// to the end of the arc when the step leaves more edges than the last index:
// the index (heights and segment number) stays at the last one. A step of 0
// draws nothing.
template <class Edge>
void WalkEdges(const EffectRing& r, int divisions, int lastIndex, bool inclusive, Edge edge) {
  const int step = r.arc / divisions;
  if (step <= 0) return;
  for (int t = 0, j = 0; inclusive ? t <= r.arc : t < r.arc; t += step, j = std::min(j + 1, lastIndex)) {
    const int a = r.arc == 360 && j == lastIndex ? r.startAngle : Mod(r.startAngle + t, 360);
    edge(j, a);
  }
}

}  // namespace

namespace prim {

bool Step34(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    r.radius -= 0.01f;
    if (r.frame < 10) {
      SetRingAlpha(r, r.alpha + 10);
    } else {
      SetRingAlpha(r, r.alpha - 1);
      if (r.alpha < 1) {
        r.alpha = 0;
        r.radius = 20;
        r.tilt = 90;
        if (r.frame > 30) r.active = 0;
      }
    }
    std::fill(std::begin(r.heights), std::end(r.heights), S(r.frame) * r.height);
  }
  return true;
}

bool Step36(CEffectPrim& p) {
  StepHump(p, 20, 32767, false);
  return true;
}

bool Step169(CEffectPrim& p) {
  StepHump(p, 10, 200, true);
  return true;
}

bool Step62(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int f = ++r.frame;
    if (f <= 0) continue;
    const int mode = r.aux;
    r.startAngle = static_cast<int16_t>(Mod(r.startAngle + 5, 360));
    r.arc = static_cast<int16_t>(std::min(r.arc + 3, mode == 2 ? 180 : 120));
    if (mode == 1 && f > 20) {
      SetRingAlpha(r, std::max(r.alpha - 2, 0));
      r.radius += 0.1f;
    }
    if (mode == 2) {
      if (f > 50) SetRingAlpha(r, std::max(r.alpha - 1, 0));
      if (f > 12) r.radius += 0.1f;
    }
    if (f > 1400 && mode != 3) SetRingAlpha(r, std::max(r.alpha - 3, 0));
    if (f < 12) SetRingAlpha(r, mode == 2 ? r.alpha + 1 : std::min(r.alpha + 10, 250));
  }
  return true;
}

// Tall band (34): the arc cut in ninths, leaning sideways by record, shifted
// by the signed bytes of grown entries 0 and 1; not closed.
void Render34(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const EffectRing& r = p.m_rings[i];
    if (r.active != 1 || r.arc < 1) continue;
    const C3dVector shift(static_cast<float>(static_cast<int8_t>(r.grown[0])), 0,
                          static_cast<float>(static_cast<int8_t>(r.grown[1])));
    prim::BandStrip strip(p, view, &count, r.alpha);
    WalkEdges(r, 9, 20, false, [&](int j, int e) {
      const float h = r.heights[j];
      const int lean = Mod((i % 2 == 0 ? 90 : 270) - e, 360);
      const C3dVector foot = C3dVector(r.radius * C(e), 0, r.radius * S(e)) + shift;
      const C3dVector top = foot + C3dVector(h * C(r.tilt) * C(lean), -h * S(r.tilt), h * C(r.tilt) * S(lean));
      strip.Edge(j, foot, top);
    });
  }
}

// Short band (36, 110, 169): the arc cut in tenths, leaning out from the
// centre; closed rings end at their first edge. A camera-turned offset may
// move the whole band.
void Render36(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  const int phi = p.m_rings[2].aux;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.arc < 0) continue;
    C3dVector offset;
    if (r.vectors[0].y == kCameraTurnedMark) {
      const float x = r.vectors[0].x, z = r.vectors[0].z;
      offset = C3dVector(x * C(phi) - z * S(phi), 0, x * S(phi) + z * C(phi));
    }
    prim::BandStrip strip(p, view, &count, r.alpha);
    WalkEdges(r, 10, 10, true, [&](int j, int e) {
      const float h = r.heights[j];
      const C3dVector foot = C3dVector(r.radius * C(e), 0, r.radius * S(e)) + offset;
      const C3dVector top = foot + C3dVector(h * C(r.tilt) * C(e), -h * S(r.tilt), h * C(r.tilt) * S(e));
      strip.Edge(j, foot, top);
    });
  }
}

// High band (62): the arc cut in 21sts, its foot height above the primitive.
void Render62(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.arc < 1) continue;
    prim::BandStrip strip(p, view, &count, r.alpha);
    WalkEdges(r, 21, 20, false, [&](int j, int e) {
      const float h = r.heights[j];
      const C3dVector foot(r.radius * C(e), -r.height, r.radius * S(e));
      const C3dVector top = foot + C3dVector(h * C(r.tilt) * C(e), -h * S(r.tilt), h * C(r.tilt) * S(e));
      strip.Edge(j, foot, top);
    });
  }
}

}  // namespace prim
