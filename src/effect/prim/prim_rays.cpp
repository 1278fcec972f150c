// Rays and spikes: thin pointed shapes from a point near the owner outward.
// 81 is a spike of two crossed thin triangles pointing in a fixed direction
// with a pulsing length; 89 a blade of light, a narrow core in a wider halo,
// both fanning out from the centre, that shoots outward and fades. Each ring
// record holds one; both follow the owner effect. Every quad here has two
// corners in one place, so it draws as one triangle.

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::Trunc;
using prim::Wrap360;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

constexpr int16_t kBlended = 1, kAdditive = 0;

uint8_t LowByte(float v) { return static_cast<uint8_t>(Trunc(v) & 0xFF); }

// How a blade of 89 brightens up to step 10, fades from its fade step and grows.
struct BladeRamp {
  int rise, fadeFrom, fall;
  float grow;   // added to the length, or
  float scale;  // the length's factor when grow is 0
};
BladeRamp RampOf(float mode) {
  if (mode == 2 || mode == 6) return {10, 12, 3, 3, 1};
  if (mode == 3) return {6, 12, 1, 3, 1};
  return {20, 13, 15, 0, 1.15f};
}

struct Rgb {
  uint8_t red, green, blue;
};
struct BladeLayer {
  Rgb colour;
  int16_t blend;
  uint8_t depthMode;
};
struct BladeLook {
  float mode;
  BladeLayer core, halo;
};
constexpr BladeLook kBladeLooks[] = {
    {2, {{0, 0, 250}, kAdditive, 0}, {{250, 250, 0}, kAdditive, 0}},
    {3, {{250, 250, 250}, kAdditive, 0}, {{250, 250, 250}, kBlended, 0}},
    {4, {{0, 0, 250}, kAdditive, 0}, {{250, 250, 0}, kBlended, 0}},
    {5, {{50, 50, 50}, kAdditive, 0}, {{250, 250, 250}, kBlended, 0}},
    {6, {{0, 0, 255}, kAdditive, 1}, {{50, 50, 255}, kAdditive, 1}},
};
constexpr BladeLook kOtherBlade = {0, {{0, 250, 250}, kAdditive, 0}, {{250, 0, 0}, kAdditive, 0}};

}  // namespace

namespace prim {

bool Step81(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active == 0) continue;
    ++r.frame;
    if (r.radius < 10) r.radius *= 1.02f;
    if (r.frame > 500 && r.alpha > 0) SetRingAlpha(r, r.alpha - 1);
    // Kept in 0..359 whichever way the pulse runs.
    r.arc = static_cast<int16_t>(Mod(Trunc(r.arc + r.height), 360));
  }
  return true;
}

void Render81(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float length = r.radius + r.radius * S(r.arc);
    const int d = r.startAngle, e = r.tilt;
    const float h0 = r.heights[3];
    const C3dVector tip(C(d) * C(e) * length, S(e) * length - h0, S(d) * C(e) * length);
    const uint8_t red = LowByte(r.heights[0]), green = LowByte(r.heights[1]), blue = LowByte(r.heights[2]);
    p.AddQuad(&count, r.alpha, C3dVector(0.5f, -h0, 0), tip, tip, C3dVector(-0.5f, -h0, 0), view, kAdditive, 0, 0, red,
              green, blue, 0, 1, 0, 1, 0);
    p.AddQuad(&count, r.alpha, C3dVector(0, -h0, 0.5f), tip, tip, C3dVector(0, -h0, -0.5f), view, kAdditive, 0, 0, red,
              green, blue, 0, 1, 0, 1, 0);
  }
}

bool Step89(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    const BladeRamp ramp = RampOf(r.heights[4]);
    if (r.frame <= 10) SetRingAlpha(r, r.alpha + ramp.rise);
    if (r.frame >= ramp.fadeFrom) SetRingAlpha(r, std::max(r.alpha - ramp.fall, 0));
    if (ramp.grow != 0)
      r.radius += ramp.grow;
    else
      r.radius *= ramp.scale;
  }
  return true;
}

void Render89(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float mode = r.heights[4];
    BladeLook look = kOtherBlade;
    for (const BladeLook& l : kBladeLooks)
      if (l.mode == mode) look = l;
    const int e = r.startAngle;
    const float y0 = r.heights[0], length = r.radius;
    auto point = [&](int theta) {
      theta = Wrap360(theta);
      return C3dVector(C(e) * C(theta) * length, S(e) * C(theta) * length + y0, S(theta) * length);
    };
    const C3dVector root(0, y0, 0);
    const int coreSpread = mode == 2 ? 1 : 2, haloSpread = mode == 2 ? 2 : 5;
    for (const auto& [layer, spread] : {std::pair{look.core, coreSpread}, std::pair{look.halo, haloSpread}}) {
      p.AddQuad(&count, r.alpha, point(r.tilt - spread), point(r.tilt + spread), root, root, view, layer.blend, 0, 0,
                layer.colour.red, layer.colour.green, layer.colour.blue, 0, 1, 0, 1, layer.depthMode);
    }
  }
}

}  // namespace prim
