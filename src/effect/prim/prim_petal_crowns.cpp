// Petal arc crowns: each active ring is an arc around the primitive's
// position along which a band of petals rises outwards at a tilt, its outer
// edge shaped by 21 edge lengths, drawn by the strip writer (colour and
// blend from the scheme in m_size). 146 is four staggered crowns that open,
// drift away and re-open lower; 149 four turning crowns with rippling
// petals in two layers, a white one and one coloured by kind; 158 crowns
// rising out of the ground, flatter and wider each step.
//
// Ring fields: alpha; aux 149's kind; arc the arc length A; frame the age
// (it picks the picture); startAngle the start angle; heights[0..20] the
// edge lengths; tilt the petals' tilt; radius the inner radius. 146: ring
// 0's vectors[1] x and z the drift of every ring, each ring's vectors[3].x
// its colour scheme.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;

namespace {

struct Edge {
  C3dVector inner, outer;
};

// The inner and outer point of an edge: the outer one rises at the tilt from
// the inner radius r by the edge length, at height y.
Edge CrownEdge(const EffectRing& r, int n, int az, float radius, float y) {
  const float h = r.heights[n];
  const int t = Mod(r.tilt, 360);
  const float out = radius + h * GetCosDeg(t);
  const float c = GetCosDeg(az), s = GetSinDeg(az);
  return {C3dVector(radius * c, y, radius * s), C3dVector(out * c, y - h * GetSinDeg(t), out * s)};
}

// The texture index of a ring whose picture changes every `per` steps.
int8_t Picture(const CEffectPrim& p, const EffectRing& r, int per) {
  return static_cast<int8_t>(Mod(r.frame / per, std::max(p.m_textureCount, 1)));
}

// 149's second layer by kind: the strip scheme and the alpha factor.
bool SecondLayer(int kind, int* scheme, int* factor) {
  static constexpr int kByKind[9][2] = {{17, 3}, {17, 3}, {17, 3}, {18, 3}, {19, 2}, {20, 2}, {5, 2}, {21, 2}, {22, 2}};
  if (kind >= 0 && kind <= 8) {
    *scheme = kByKind[kind][0];
    *factor = kByKind[kind][1];
    return true;
  }
  if (kind == 10) {
    *scheme = 6;
    *factor = 3;
    return true;
  }
  return false;  // never launched: no colour of its own
}

template <typename EdgeFn>
void WalkCrownArc(const EffectRing& r, EdgeFn&& edge) {
  const int arc = r.arc;
  const int step = arc / 20;
  // A step of 0 would never end the walk; such arcs draw nothing.
  if (step <= 0) return;
  for (int theta = 0, n = 0; theta <= arc; theta += step, n = std::min(n + 1, 20)) {
    const int az = arc == 360 && n == 20 ? Mod(r.startAngle, 360) : Mod(r.startAngle + theta, 360);
    edge(n, az);
  }
}

// Draws one layer of the crown with the strip writer; edge gives the points.
template <typename EdgeAt>
void DrawCrown(CEffectPrim& p, const EffectRing& r, const C3dMatrix& view, int* count, int alpha, int8_t texture,
               EdgeAt&& edgeAt) {
  Edge prev;
  int index = 0;
  WalkCrownArc(r, [&](int n, int az) {
    const Edge e = edgeAt(n, az);
    if (index > 0)
      p.AddStripQuad(count, n - 1, static_cast<int16_t>(alpha), prev.inner, e.inner, e.outer, prev.outer, view,
                     texture);
    prev = e;
    ++index;
  });
}

}  // namespace

namespace prim {

void Render146(CEffectPrim& p, const C3dMatrix& view) {
  const float dx = p.m_rings[0].vectors[1].x, dz = p.m_rings[0].vectors[1].z;
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.frame <= 0) continue;
    p.m_size = r.vectors[3].x;
    // The crown slides with ring 0's drift, its inner edge lagging by a quarter.
    DrawCrown(p, r, view, &count, r.alpha, Picture(p, r, 1), [&](int n, int az) {
      Edge e = CrownEdge(r, n, az, r.radius, 0);
      e.inner -= C3dVector(0.75f * dx, 0, 0.75f * dz);
      e.outer -= C3dVector(dx, 0, dz);
      return e;
    });
  }
}

void Render149(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    // The inner radius breathes by a unit as the start angle turns.
    const float radius = r.radius + GetSinDeg(r.startAngle);
    const auto edge = [&](int n, int az) { return CrownEdge(r, n, az, radius, 0); };
    const bool flames = r.aux == 10;
    const int8_t texture = Picture(p, r, flames ? 3 : 1);
    if (!flames) {
      p.m_size = 0;
      DrawCrown(p, r, view, &count, r.alpha, texture, edge);
    }
    int scheme = 0, factor = 0;
    if (!SecondLayer(r.aux, &scheme, &factor)) continue;
    p.m_size = static_cast<float>(scheme);
    DrawCrown(p, r, view, &count, std::min(r.alpha * factor, 255), texture, edge);
  }
}

// The inner edge lies 5 units below the position, so the petals come up out
// of the ground.
void Render158(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.frame <= 0) continue;
    DrawCrown(p, r, view, &count, r.alpha, Picture(p, r, 1),
              [&](int n, int az) { return CrownEdge(r, n, az, r.radius, 5.0f); });
  }
}

}  // namespace prim
