// Ring bands along a circle or an arc of one, the texture stretched along the
// band in up to 21 slices: 73 a short flash of a cone-shaped crown, 74 a crown
// whose height varies around the circle, 77 and 91 spinning rings tilted out
// of the ground plane, 93 a seven-coloured arc that turns through a full
// circle. Each ring record holds one band; points are offsets from m_pos.
// 73, 74, 77 and 91 take colour and blend from the primitive's colour scheme,
// 93 gives each of its bands its own colour.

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

// Adds to the alpha, not above cap (an alpha already above stays).
void RaiseAlpha(EffectRing& r, int by, int cap) {
  if (r.alpha < cap) SetRingAlpha(r, std::min(r.alpha + by, cap));
}

// The slice index of a band point is capped at the texture's last slice.
constexpr int kLastSlice = 20;

// Walks the band's points at t = 0, step, 2 step, ... while t <= arc, calling
// point(i, theta) with the slice index i (capped at 20) and theta = a0 + t (a
// full circle ends at a0 + 360, the same table entry as a0). A step that does
// not advance (an arc too short for one step, or a negative one) walks
// nothing, so no walk is endless.
template <typename Point>
void WalkArc(int arc, int step, int a0, int* index, Point&& point) {
  if (step <= 0 || arc < 0) return;
  for (int t = 0; t <= arc; t += step) {
    point(*index, a0 + t);
    *index = std::min(*index + 1, kLastSlice);
  }
}

// Keeps a start angle that only ever grows or shrinks inside the 16-bit
// field: the angle is only read through the tables, so 360 less is the same.
void KeepAngle(int16_t& a) {
  if (a >= 360) a = static_cast<int16_t>(a - 360);
  if (a <= -360) a = static_cast<int16_t>(a + 360);
}

// The band colours of the rainbow, outer first.
struct Rgb {
  uint8_t red, green, blue;
};
constexpr Rgb kRainbow[7] = {{255, 0, 0}, {255, 126, 0},  {255, 255, 0}, {0, 255, 0},
                             {0, 0, 255}, {115, 50, 200}, {255, 0, 255}};

}  // namespace

namespace prim {

bool Step73(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.tilt < 0) r.tilt = 0;
    if (r.startAngle >= 360) r.startAngle = static_cast<int16_t>(r.startAngle - 360);
    if (r.frame < 9) {
      if (r.aux == 0)
        RaiseAlpha(r, 10, 80);
      else
        RaiseAlpha(r, 5, 40);
      continue;
    }
    SetRingAlpha(r, r.alpha - 30);
    if (r.alpha < 0) {
      r.alpha = 0;
      r.active = 0;
    }
  }
  return true;
}

void Render73(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (count >= 256) break;
    if (r.active != 1 || r.alpha <= 0) continue;
    const int b = r.tilt;
    const float h = r.height;
    BandStrip band(p, view, &count, r.alpha);
    int index = 0;
    WalkArc(r.arc, r.arc / 20, r.startAngle, &index, [&](int i, int theta) {
      if (theta >= 360) theta -= 360;
      r.vectors[2] = r.vectors[0];
      r.vectors[3] = r.vectors[1];
      r.vectors[0] = C3dVector(r.radius * C(theta), -3, r.radius * S(theta));
      r.vectors[1] = r.vectors[0] + C3dVector(h * C(b) * C(theta), -h * S(b), h * C(b) * S(theta));
      band.Edge(i, r.vectors[0], r.vectors[1]);
    });
  }
}

bool Step74(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 11 && r.alpha < 100) SetRingAlpha(r, r.alpha + 1);
  }
  return true;
}

// Ten passes round the circle; the slice index carries on from pass to pass
// and so does the band, so each later pass starts with a chord from where
// the last one ended.
void Render74(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int b = r.tilt;
    BandStrip band(p, view, &count, r.alpha);
    int index = 0;
    for (int pass = 0; pass < 10; ++pass) {
      WalkArc(r.arc, r.arc / 10, r.startAngle, &index, [&](int i, int theta) {
        theta = Mod(theta, 360);
        const float h = r.heights[i];
        const C3dVector inner(r.radius * C(theta), 0, r.radius * S(theta));
        const C3dVector outer = inner + C3dVector(h * C(b) * C(theta), -h * S(b), h * C(b) * S(theta));
        band.Edge(i, inner, outer);
      });
    }
  }
}

bool Step77(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    r.startAngle = static_cast<int16_t>(std::clamp(Trunc(r.startAngle + r.heights[1]), -32768, 32767));
    KeepAngle(r.startAngle);
  }
  return true;
}

bool Step91(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    if (r.frame < 26) SetRingAlpha(r, r.alpha + 2);
    if (r.frame > 70) SetRingAlpha(r, r.alpha - 2);
    if (r.alpha < 0) r.alpha = 0;
    int b = r.tilt + 1;
    if (plat::Rand() % 2 == 0) ++b;
    r.tilt = static_cast<int16_t>(b >= 360 ? b - 360 : b);
    r.radius *= 1.01f;
    r.startAngle = static_cast<int16_t>(std::clamp(Trunc(r.startAngle + r.heights[1]), -32768, 32767));
    KeepAngle(r.startAngle);
  }
  return true;
}

// 77 and 91: a ring in a plane tilted by b about the x axis, lifted by Y,
// the band standing across it 2H wide.
void Render77(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int b = r.tilt;
    const C3dVector across(-r.height * S(b), r.height * C(b), 0);
    BandStrip band(p, view, &count, r.alpha);
    int index = 0;
    WalkArc(r.arc, r.arc / 20, r.startAngle, &index, [&](int i, int theta) {
      theta = Mod(theta, 360);
      const C3dVector c(r.radius * C(theta) * C(b), r.radius * C(theta) * S(b) + r.heights[0], r.radius * S(theta));
      band.Edge(i, c + across, c - across);
    });
  }
}

bool Step93(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active == 0) continue;
    ++r.frame;
    if (r.frame <= 180) {
      SetRingAlpha(r, r.alpha + 1);
      r.startAngle = static_cast<int16_t>(r.startAngle + 1);
    } else if (r.frame <= 360) {
      SetRingAlpha(r, r.alpha - 1);
      r.startAngle = static_cast<int16_t>(r.startAngle + 1);
    }
    SetRingAlpha(r, std::clamp<int>(r.alpha, 0, 250));
    if (r.tilt >= 360) r.tilt = static_cast<int16_t>(r.tilt - 360);
  }
  return true;
}

// Seven bands from the rim inwards, each reaching one step beyond the arc;
// the circle is stretched twice in height.
void Render93(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int step = r.arc / 20;
    if (step <= 0 || r.arc < 0) continue;
    const int b = r.tilt;
    const float radius = r.radius;
    auto point = [&](int theta, float f) {
      const float rf = radius * f;
      return C3dVector(rf * C(theta) * C(b), 2 * rf * S(theta), rf * C(theta) * S(b));
    };
    for (int k = 0; k < 7; ++k) {
      const float fi = 1.0f - 0.05f * static_cast<float>(k), fo = 1.0f - 0.05f * static_cast<float>(k + 1);
      int i = 0;
      for (int t = 0; t <= r.arc; t += step) {
        int t1 = r.startAngle + t;
        if (t1 >= 360) t1 -= 360;
        int t2 = r.startAngle + t + step;
        if (t2 >= 360) t2 -= 360;
        p.AddColorStripQuad(&count, i, r.alpha, point(t2, fi), point(t2, fo), point(t1, fo), point(t1, fi), view, 0,
                            kRainbow[k].red, kRainbow[k].green, kRainbow[k].blue);
        i = std::min(i + 1, kLastSlice);
      }
    }
  }
}

}  // namespace prim
