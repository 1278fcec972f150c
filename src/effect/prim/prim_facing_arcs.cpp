// Facing arcs and dome: shapes that stay on the effect's owner and turn with
// the direction that owner faces. 104 is a pale sphere or part of one (a
// shield dome), 105 a curved band standing in the vertical plane of the
// facing (a swing arc), 106 a band cut from a cone that tips forward as it
// ages (a sweeping fan). Points are offsets from m_pos, which follows the
// owner effect. Without an owner actor the shapes keep the heading they had.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "world/render_object.h"

using prim::Trunc;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// An angle above 359 loses 360.
int Reduced(int a) { return a > 359 ? a - 360 : a; }

// The heading behind the owner actor's facing (facing + 180), or the one
// kept when the effect has no owner actor.
int Heading(const CEffectPrim& p, int kept) {
  const CRenderObject* owner = p.m_ownerEffect ? p.m_ownerEffect->GetEffectOwner() : nullptr;
  return owner ? Reduced(Trunc(owner->m_angle) + 180) : kept;
}

// The sideways centre offset, 5 units across the heading.
void Sideways(EffectRing& r, int heading) {
  const int across = Reduced(heading + 90);
  r.vectors[1].x = 5 * C(across);
  r.vectors[1].z = 5 * S(across);
}

// Walks an arc of span from start in steps of span / divisions: point(n, az)
// for n = 0, 1, ... A span too short for one step, or a negative one, walks
// nothing.
template <typename Point>
void WalkSpan(int span, int divisions, int start, Point&& point) {
  const int step = span / divisions;
  if (span < 0 || step <= 0) return;
  int n = 0;
  for (int theta = 0; theta <= span; theta += step, ++n) {
    const int az = span == 360 && theta == 360 ? start : Reduced(start + theta);
    point(n, az);
  }
}

}  // namespace

namespace prim {

bool Step104(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    r.startAngle = static_cast<int16_t>(Heading(p, r.startAngle));
    Sideways(r, r.startAngle);
    if (r.frame < 51 && r.alpha < 120) SetRingAlpha(r, r.alpha + 5);
  }
  return true;
}

// Ten bands from the bottom of the sphere (0) to its top (180), each walked
// round the span; the back stays open when the span is below 360. Each ring
// of points is worked out once and serves the band below it and the one
// above.
void Render104(CEffectPrim& p, const C3dMatrix& view) {
  // A walk of ten divisions has at most 20 points (span 19 in steps of 1).
  constexpr int kMaxPoints = 21;
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    float sinAz[kMaxPoints], cosAz[kMaxPoints];
    int points = 0;
    WalkSpan(r.arc, 10, r.startAngle, [&](int n, int az) {
      if (n >= kMaxPoints) return;
      sinAz[n] = S(az);
      cosAz[n] = C(az);
      points = n + 1;
    });
    if (points == 0) continue;
    const float cx = r.vectors[1].x, cz = r.vectors[1].z, radius = r.radius, lift = r.height;
    // Rows are kept projected: each point is projected once for the quads
    // of both bands it borders.
    CEffectPrim::ProjectedCorner rows[2][kMaxPoints];
    auto fillRow = [&](CEffectPrim::ProjectedCorner* row, int phi) {
      const float sinPhi = S(phi), cosPhi = C(phi);
      C3dVector ring[kMaxPoints];
      for (int n = 0; n < points; ++n)
        ring[n] = C3dVector(cx + radius * sinPhi * cosAz[n], radius * cosPhi - lift, cz + radius * sinPhi * sinAz[n]);
      p.ProjectCorners(ring, points, view, 0, 0, row);
    };
    fillRow(rows[0], 0);
    const CEffectPrim::QuadStyle style = p.StyleOf(r.alpha, 1, 0, 250, 250, 255);
    for (int phi = 0; phi < 180; phi += 18) {
      const CEffectPrim::ProjectedCorner* low = rows[phi / 18 % 2];
      CEffectPrim::ProjectedCorner* high = rows[(phi / 18 + 1) % 2];
      fillRow(high, phi + 18);
      for (int n = 1; n < points; ++n) p.AddStyledQuad(&count, style, low[n - 1], low[n], high[n], high[n - 1], view);
    }
  }
}

bool Step105(CEffectPrim& p) {
  p.FollowOwner();
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = p.m_rings[k];
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    if (k < 2) r.tilt = static_cast<int16_t>(Reduced(r.tilt + 1));  // the first two arcs roll
    r.startAngle = static_cast<int16_t>(Heading(p, r.startAngle));
    Sideways(r, r.startAngle);
    if (r.alpha < 40) SetRingAlpha(r, r.alpha + 5);
  }
  return true;
}

void Render105(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int hd = r.startAngle;
    const float cx = r.vectors[1].x, cz = r.vectors[1].z, radius = r.radius, lift = r.height, spread = r.heights[0];
    const float outer = radius + 0.1f * spread * radius;
    BandStrip band(p, view, &count, r.alpha);
    WalkSpan(r.arc, 20, r.tilt, [&](int n, int az) {
      const C3dVector inner(cx + radius * S(az) * C(hd), radius * C(az) - lift, cz + radius * S(az) * S(hd));
      const C3dVector rim(outer * S(az) * C(hd) - cx * spread, outer * C(az) - lift,
                          outer * S(az) * S(hd) - cz * spread);
      band.Edge(std::min(n, 20), inner, rim);
    });
  }
}

bool Step106(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    float& tip = r.heights[1];
    if (tip >= 90) {  // the fan starts over
      r.alpha = 10;
      tip = 0;
    } else {
      tip += 1;
      SetRingAlpha(r, std::min(r.alpha + 10, 60));
    }
    // Closes between steps 30 and 45.
    const int closing = (45 - r.frame) * 4;
    if (r.frame > 30 && closing <= r.alpha) SetRingAlpha(r, std::max(closing, 0));
    r.tilt = static_cast<int16_t>(Reduced(r.tilt + 1));
    r.startAngle = static_cast<int16_t>(Heading(p, r.startAngle));
    const int ahead = Reduced(r.startAngle + 90);
    r.vectors[1].x = C(ahead);
    r.vectors[1].z = S(ahead);
  }
  return true;
}

// A band between two cone angles of the fan, each segment queued twice,
// which doubles its brightness under the additive schemes.
void Render106(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int hd = r.startAngle;
    const float dx = r.vectors[1].x, dz = r.vectors[1].z, radius = r.radius, reach = r.height;
    const int t1 = Trunc(r.heights[1]), t2 = std::min(Trunc(r.heights[1]) + 10, 90);
    auto edge = [&](int tau, int az) {
      const float rr = radius * S(tau), lat = rr * S(az);
      return C3dVector(dx * C(tau) * reach + 3 * dx + lat * C(hd), rr * C(az) - reach,
                       dz * C(tau) * reach + lat * S(hd) + 3 * dz);
    };
    BandStrip first(p, view, &count, r.alpha), second(p, view, &count, r.alpha);
    WalkSpan(r.arc, 20, r.tilt, [&](int n, int az) {
      const C3dVector low = edge(t1, az), high = edge(t2, az);
      first.Edge(std::min(n, 20), low, high);
      second.Edge(std::min(n, 20), low, high);
    });
  }
}

}  // namespace prim
