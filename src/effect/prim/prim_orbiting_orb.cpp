// The orbiting orb (32): one glowing orb circling its owner, drawn as a stack
// of concentric camera-facing squares (halo, core, inner core) whose size
// pulses at a random rate while it orbits at a fixed radius and height and
// jitters by three wandering angles. Only ring record 0 is used; its orb
// code picks the colours and the orbit rule, and m_mode (set through the
// owner effect) the variant of codes 10..19.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::SinDeg;

namespace {

constexpr int16_t kAdditive = CEffectPrim::kBlendAdditive;
constexpr int16_t kOpaque = CEffectPrim::kBlendOpaque;

// Field names of the orb.
struct Orb {
  explicit Orb(EffectRing& r) : ring(r) {}
  EffectRing& ring;
  int Code() const { return static_cast<int8_t>(ring.grown[0]); }
  float& Orbit() { return ring.heights[6]; }
  float& Lift() { return ring.heights[7]; }  // negative: above m_pos
  float& Pulse() { return ring.heights[8]; }
  bool Tight() const { return ring.heights[10] == 1.0f; }
  C3dVector& Centre() { return ring.vectors[0]; }
};

struct Rgb {
  uint8_t red, green, blue;
};
struct OrbLook {
  int code;
  Rgb core;
  bool solidCore;  // drawn opaque unless m_mode is 1
  Rgb inner;
};
constexpr OrbLook kOrbLooks[] = {
    {1, {68, 42, 30}, false, {255, 255, 255}},    {10, {255, 50, 50}, true, {255, 50, 50}},
    {11, {200, 200, 50}, true, {200, 200, 50}},   {12, {50, 50, 255}, true, {50, 50, 255}},
    {13, {255, 255, 255}, true, {100, 150, 100}}, {20, {40, 40, 255}, false, {150, 150, 255}},
    {21, {40, 40, 255}, false, {250, 250, 255}},
};
constexpr OrbLook kPlainOrb = {0, {0, 0, 255}, false, {255, 255, 0}};
constexpr Rgb kHaloBlue = {0, 0, 255};

const OrbLook& LookOf(int code) {
  for (const OrbLook& l : kOrbLooks)
    if (l.code == code) return l;
  return kPlainOrb;
}

// How the orbit angle moves this step by the orb code; codes 10..19 also
// pin or grow the orb's size and height.
void StepOrbit(CEffectPrim& p, Orb& orb) {
  EffectRing& r = orb.ring;
  const int code = orb.Code();
  if (code == 0 || code >= 20) {
    orb.Orbit() += 1.0f;
  } else if (code <= 9) {
    if (r.frame % 2 == 0) orb.Orbit() += 1.0f;
  } else {
    const bool turns = r.frame % (code - 9) == 0;  // code - 9 is 1..10
    if (p.m_mode == 0) {
      if (turns) orb.Orbit() += 1.0f;
      r.radius = 6.0f;
      orb.Lift() = -15.0f;
    } else if (p.m_mode == 1) {
      // Climbs and swells while its orbit jumps.
      if (turns) orb.Orbit() += 15.0f;
      orb.Lift() = std::max(orb.Lift() - 0.1f, -30.0f);
      r.radius = std::min(r.radius + 0.02f, 10.0f);
    }
  }
  if (orb.Orbit() >= 360.0f) orb.Orbit() -= 360.0f;
}

}  // namespace

namespace prim {

bool Step32(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  Orb orb(p.m_rings[0]);
  EffectRing& r = orb.ring;
  if (r.active != 1) return true;
  ++r.frame;
  if (r.frame <= 200) r.alpha = static_cast<int16_t>(std::min(r.alpha + 1, 32767));
  Wander(&r.heights[0], &r.heights[1]);
  Wander(&r.heights[2], &r.heights[3]);
  Wander(&r.heights[4], &r.heights[5]);
  StepOrbit(p, orb);
  float jitter = 1.0f, radius = 7.0f;
  if (orb.Tight()) {
    jitter = 0.7f;
    radius = 5.5f;
  } else if (orb.Code() != 0 && orb.Code() < 20) {
    jitter = 0.5f;
  }
  orb.Centre() = C3dVector(jitter * SinDeg(r.heights[0]) + radius * SinDeg(orb.Orbit()),
                           jitter * SinDeg(r.heights[4]) + orb.Lift(),
                           jitter * SinDeg(r.heights[2]) + radius * CosDeg(orb.Orbit()));
  orb.Pulse() = Wrap360(orb.Pulse() + static_cast<float>(5 + plat::Rand() % 5));
  return true;
}

void Render32(CEffectPrim& p, const C3dMatrix& view) {
  Orb orb(p.m_rings[0]);
  const EffectRing& r = orb.ring;
  if (r.active != 1 || r.alpha < 1) return;
  const float s = r.radius;
  const float pulse = SinDeg(orb.Pulse()) * s * 0.05f;
  const C3dVector centre = orb.Centre();
  int count = 0;
  auto square = [&](float half, int alpha, Rgb rgb, int16_t blend) {
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) c[k] = C3dVector(half * GetCosDeg(90 * k), 0.0f, half * GetSinDeg(90 * k));
    RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
    for (C3dVector& corner : c) corner += centre;
    p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, blend, 0, 0, rgb.red, rgb.green, rgb.blue, 0, 1, 0, 1, 0);
  };
  const int code = orb.Code();
  const OrbLook& look = LookOf(code);
  if (code == 21) {
    square(pulse + 3.0f * s, r.alpha / 2, kHaloBlue, kAdditive);
    square(pulse + 1.7f * s, r.alpha, kHaloBlue, kAdditive);
  }
  if (code == 20) square(pulse + 1.3f * s, r.alpha, kHaloBlue, kAdditive);
  square(pulse + s, r.alpha, look.core, look.solidCore && p.m_mode != 1 ? kOpaque : kAdditive);
  square(pulse + 0.5f * s, r.alpha, look.inner, kAdditive);
}

}  // namespace prim
