// The healing rings, sparkle showers and staged ring stacks of the object
// effects: rising ring sets around the owner with sparkles scattered on a
// fixed rhythm, showers alone, and stacks of tall bands, thin opening rings,
// low cloud bands and flashing crowns launched on consecutive steps.
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kRingSetPrim = 60;
constexpr int kShowerPrim = 59;
constexpr int kThinRingPrim = 63;
constexpr int kCloudBandPrim = 62;
constexpr int kCrownPrim = 73;

constexpr const char* kPok1 = "effect\\pok1.tga";
constexpr const char* kPok3 = "effect\\pok3.tga";
constexpr const char* kCloud = "effect\\cloud11.tga";

// One rising band of a ring set.
struct RingRow {
  float height;
  int16_t startAngle;
  float radius;
  int16_t tilt;
  int16_t aux;
};

// Every band of a ring set starts at once, closed, transparent and ungrown.
void SetRingRow(EffectRing& r, const RingRow& row) {
  r.active = 1;
  r.frame = 0;
  r.arc = 360;
  r.alpha = 0;
  r.height = row.height;
  r.startAngle = row.startAngle;
  r.radius = row.radius;
  r.tilt = row.tilt;
  r.aux = row.aux;
  r.vectors[0].y = 0;
}

// A shower's values; the dust variant draws its start delay, radius and
// ground speed at random, in its own order.
struct Shower {
  float radiusBase;
  float radiusStep;  // times rand() % 10
  int spread;
  float lift;
  float groundSpeed;
  float riseBase;
  int riseRange;
  uint8_t flicker;
  uint8_t tint;
  bool dust = false;
};

// Four sparkles scattered around the centre, each rising at its own speed.
void LaunchShower(CTolvEffect& e, std::initializer_list<const char*> textures, const Shower& s,
                  const C3dVector& centre) {
  CEffectPrim* prim = e.LaunchStandard(kShowerPrim, textures);
  prim->m_size = 0;
  prim->m_pos = e.m_pos;
  const int width = 2 * s.spread + 1;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i);
    float ground = s.groundSpeed;
    if (s.dust) {
      r.frame = Rand(10) - 10;
      r.radius = 0.1f + 0.03f * RandF(16);
    } else {
      r.radius = s.radiusBase + s.radiusStep * RandF(10);
    }
    r.heights[8] = 0;
    r.alpha = 0;
    const float x = centre.x + RandF(width) - static_cast<float>(s.spread);
    const float z = centre.z + RandF(width) - static_cast<float>(s.spread);
    r.vectors[0] = C3dVector(x, centre.y + s.lift, z);
    if (s.dust) ground = 0.01f * RandF(10);
    r.startAngle = 0;
    r.heights[1] = ground;
    r.heights[2] = s.riseBase + 0.01f * RandF(s.riseRange);
    r.arc = 0;
    r.grown[0] = 0;
    r.grown[1] = s.flicker;
    r.grown[2] = s.tint;
    r.heights[7] = 0;
  }
}

// A ring set of primitive 60: one texture and the bands given, the others off.
void LaunchHealRings(CTolvEffect& e, const char* texture, float size, const RingRow* rows, int count) {
  CEffectPrim* prim = e.LaunchStandard(kRingSetPrim, {texture});
  prim->m_size = size;
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < count && i < 4; ++i) SetRingRow(prim->m_rings[i], rows[i]);
}

}  // namespace

// a.tex the texture, a.n[0] the kind: 0 and 1 with the heal sound and
// showers every sixth step (1 also a second set and showers of its own),
// 2 the ring set alone.
bool CTolvEffect::ScriptHealingRings(const TolvScriptArgs& a) {
  FollowOwner();
  const int k = a.n[0];
  if (m_frame == 0) {
    const int16_t aux = k == 0 ? 60 : 40;
    const float low = k == 0 ? 12.0f : 18.0f;
    const int16_t a2 = static_cast<int16_t>(Rand(360));
    const int16_t a3 = static_cast<int16_t>(Rand(360));
    const RingRow rows[4] = {
        {60, 0, 4.6f, 90, aux}, {60, 180, 5.0f, 90, aux}, {low, a2, 5.0f, 50, aux}, {low, a3, 5.2f, 48, aux}};
    LaunchHealRings(*this, a.tex, k == 2 ? 4.0f : 9.0f, rows, 4);
    if (k != 2) PlaySound("_heal_effect.wav");
  }
  if (k != 0 && k != 1) return true;
  if (m_frame >= 1 && m_frame <= 50 && m_frame % 6 == 0)
    LaunchShower(*this, {kPok1, kPok3}, {2.0f, 0.1f, 6, 0, 0, k == 0 ? 0.4f : 0.6f, 40, 1, 11}, m_pos);
  if (k != 1) return true;
  if (m_frame == 1) {
    const int16_t a2 = static_cast<int16_t>(Rand(360));
    const int16_t a3 = static_cast<int16_t>(Rand(360));
    const RingRow rows[4] = {
        {90, 0, 4.2f, 90, 40}, {90, 90, 4.3f, 90, 40}, {10, a2, 5.3f, 46, 30}, {10, a3, 5.4f, 44, 30}};
    LaunchHealRings(*this, "effect\\alpha_down.tga", 9, rows, 4);
  }
  if (m_frame <= 50 && m_frame % 9 == 2)
    LaunchShower(*this, {kPok1, kPok3}, {2.4f, 0.1f, 6, 0, 0, 0.4f, 40, 1, 11}, m_pos);
  return true;
}

// a.tex the texture, a.n[0] 0: a wide soft set and single-texture showers up
// to step 50; 1: a narrower set of random height and flickering showers up to 25.
bool CTolvEffect::ScriptSoftHealingRings(const TolvScriptArgs& a) {
  FollowOwner();
  const int k = a.n[0];
  if (m_frame == 0) {
    RingRow rows[2] = {};
    rows[0].startAngle = static_cast<int16_t>(Rand(360));
    rows[0].tilt = 90;
    if (k == 0) {
      rows[0].aux = 60;
      rows[0].height = 40;
      rows[0].radius = 4.6f;
    } else {
      rows[0].aux = 30;
      rows[0].height = 40 + RandF(20);
      rows[0].radius = 4.5f + 0.005f * RandF(100);
    }
    rows[1].startAngle = static_cast<int16_t>(Rand(360));
    rows[1].tilt = 90;
    rows[1].aux = k == 0 ? 60 : 30;
    rows[1].height = k == 0 ? 40.0f : rows[0].height;
    rows[1].radius = k == 0 ? 4.8f : rows[0].radius + 0.2f;
    LaunchHealRings(*this, a.tex, k == 0 ? 9.0f : 5.0f, rows, 2);
    PlaySound("_heal_effect.wav");
    return true;
  }
  const int last = k == 0 ? 50 : 25;
  if (m_frame > last || m_frame % 6 != 0) return true;
  if (k == 0)
    LaunchShower(*this, {kPok1}, {2.0f, 0.1f, 6, 0, 0, 0.3f, 40, 0, 11}, m_pos);
  else
    LaunchShower(*this, {kPok1, kPok3}, {2.0f, 0.1f, 6, 0, 0, 0.4f, 40, 1, 11}, m_pos);
  return true;
}

// Called twenty times a step: twenty showers of dust on step 0, each sparkle
// showing 1 to 10 steps later.
bool CTolvEffect::ScriptLightningDust(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  Shower s{0, 0, 4, 0, 0, 0.2f, 40, 0, 10};
  s.dust = true;
  LaunchShower(*this, {"effect\\thunder_center.bmp"}, s, m_pos);
  return true;
}

// Balls around the target point; the effect stays where it was launched.
bool CTolvEffect::ScriptThunderBalls(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  LaunchShower(*this, {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"},
               {1.2f, 0.08f, 4, -6, 0, 0.1f, 20, 1, 1}, m_target);
  return true;
}

// a.n[0] the kind: a shower every fourth step of 0..80 (kind 2: 40..120);
// kind 3 in another tint.
bool CTolvEffect::ScriptSteadyShower(const TolvScriptArgs& a) {
  FollowOwner();
  const int k = a.n[0];
  const int first = k == 2 ? 40 : 0;
  if (m_frame < first || m_frame > first + 80 || m_frame % 4 != 0) return true;
  LaunchShower(*this, {kPok1, kPok3}, {2.0f, 0.1f, 5, -6, 0, 0.1f, 20, 1, static_cast<uint8_t>(k == 3 ? 13 : 1)},
               m_pos);
  return true;
}

namespace {

// One band of a staged stack: its own start, arc, height, start angle,
// radius, tilt and aux; every entry of its heights and grown lists is set to
// the stack's fill values.
struct StackBand {
  int frame;
  int16_t arc;
  float height;
  int16_t startAngle;
  float radius;
  int16_t tilt;
  int16_t aux;
};

void SetStackBand(EffectRing& r, const StackBand& b, float fillHeight, uint8_t fillGrown) {
  r.active = 1;
  r.frame = b.frame;
  r.arc = b.arc;
  r.height = b.height;
  r.startAngle = b.startAngle;
  r.alpha = 0;
  r.radius = b.radius;
  r.tilt = b.tilt;
  r.aux = b.aux;
  r.vectors[0].y = 0;
  for (float& h : r.heights) h = fillHeight;
  for (uint8_t& g : r.grown) g = fillGrown;
}

// A stack primitive with one texture and its bands; the rest off.
CEffectPrim* LaunchStack(CTolvEffect& e, int primId, const char* texture, float size,
                         std::initializer_list<StackBand> bands, float fillHeight, uint8_t fillGrown) {
  CEffectPrim* prim = e.LaunchStandard(primId, {texture});
  prim->m_size = size;
  CTolvEffect::ClearRings(prim);
  int i = 0;
  for (const StackBand& b : bands) SetStackBand(prim->m_rings[i++], b, fillHeight, fillGrown);
  return prim;
}

// Three thin rings that open one after another (delays 0, step and twice
// that); the fourth record is off and carries the stack's kind in aux.
void LaunchThinRings(CTolvEffect& e, const char* texture, float size, int delay, int16_t aux, int16_t offAux) {
  CEffectPrim* prim = LaunchStack(
      e, kThinRingPrim, texture, size,
      {{0, 360, 6.001f, 0, 0, 2, aux}, {-delay, 360, 6.001f, 25, 0, 3, aux}, {-2 * delay, 360, 6.001f, 50, 0, 4, aux}},
      0, 1);
  prim->m_rings[3].frame = 0;
  prim->m_rings[3].aux = offAux;
}

// Three tall closed bands of the ring-set primitive at random start angles,
// one inside the other; the fourth record off.
void LaunchTallBands(CTolvEffect& e, const char* texture, float size, float height, const float (&radii)[3],
                     int16_t aux, uint8_t fillGrown) {
  int16_t starts[3];
  for (int16_t& a : starts) a = static_cast<int16_t>(Rand(360));
  LaunchStack(e, kRingSetPrim, texture, size,
              {{0, 360, height, starts[0], radii[0], 90, aux},
               {0, 360, height, starts[1], radii[1], 90, aux},
               {0, 360, height, starts[2], radii[2], 90, aux}},
              0, fillGrown);
}

// Four low cloud bands a quarter turn apart, from the outer one in.
void LaunchLowClouds(CTolvEffect& e, float size, const float (&heights)[4], const float (&radii)[4], int16_t aux) {
  LaunchStack(e, kCloudBandPrim, kCloud, size,
              {{0, 30, heights[0], 0, radii[0], 90, aux},
               {0, 30, heights[1], 90, radii[1], 90, aux},
               {0, 30, heights[2], 180, radii[2], 90, aux},
               {0, 30, heights[3], 270, radii[3], 90, aux}},
              1.5f, 0);
}

}  // namespace

// a.n[0] the kind: 3 red and larger with slower thin rings, others violet.
bool CTolvEffect::ScriptVioletStack(const TolvScriptArgs& a) {
  const int k = a.n[0];
  const bool red = k == 3;
  const float size = red ? 10.0f : 4.0f;
  if (m_frame == 0) {
    LaunchTallBands(*this, red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga", size, 50, {4.0f, 3.0f, 2.0f},
                    1400, 1);
  } else if (m_frame == 1) {
    FollowOwner();
    LaunchThinRings(*this, red ? "effect\\ring_red.tga" : "effect\\ring_blue.tga", size, red ? 20 : 10, 3111,
                    static_cast<int16_t>(k));
  } else if (m_frame == 2) {
    LaunchLowClouds(*this, size, {1.5f, 3.5f, 5.5f, 7.5f}, {9.0f, 7.5f, 6.0f, 4.5f}, 0);
  }
  return true;
}

// a.n[0] 1: the tall bands never grow old (aux -1).
bool CTolvEffect::ScriptVioletPillar(const TolvScriptArgs& a) {
  const int16_t aux = a.n[0] == 1 ? -1 : 1400;
  if (m_frame == 0) {
    LaunchTallBands(*this, "effect\\magic_violet.tga", 4, 80, {7.0f, 5.5f, 4.0f}, aux, 3);
  } else if (m_frame == 2) {
    LaunchLowClouds(*this, 4, {2.5f, 5.0f, 7.5f, 10.0f}, {13, 11, 9, 8}, 3);
  }
  return true;
}

// a.n[0] the kind: 0 and 1 low bands of random radius, 2 and 3 stacked
// shrinking bands (the storm effects call both).
bool CTolvEffect::ScriptCloudBands(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(kCloudBandPrim, {kCloud});
  prim->m_size = k == 1 ? 8.0f : 5.0f;
  for (int i = 0; i < 4; ++i) {
    const auto fi = static_cast<float>(i);
    float height = 0, radius = 0;
    switch (k) {
      case 0:
        height = 5 + 2 * fi;
        radius = 4.5f + 0.03f * RandF(101);
        break;
      case 1:
        height = 3 + 2 * fi;
        radius = 2.5f + 0.01f * RandF(101);
        break;
      case 2:
        height = 48 - 5 * fi;
        radius = 14 - 2 * fi;
        break;
      default:
        height = 28 - 5 * fi;
        radius = 6 - fi;
        break;
    }
    const auto tilt = static_cast<int16_t>(80 + Rand(21));
    SetStackBand(prim->m_rings[i],
                 {0, 30, height, static_cast<int16_t>(90 * i), radius, tilt, static_cast<int16_t>(k >= 2 ? 2 : 1)},
                 1.0f, 0);
  }
  return true;
}

// The ready sound every 14 steps, where the owner is then; one set of thin
// rings on step 0.
bool CTolvEffect::ScriptPortalStack(const TolvScriptArgs&) {
  if (m_frame % 14 == 0) {
    FollowOwner();
    PlaySound("effect\\EF_ReadyPortal.wav");
  }
  if (m_frame == 0) LaunchThinRings(*this, "effect\\ring_blue.tga", 5, 10, 100, 1);
  return true;
}

// A new set of thin white rings every 100 steps for as long as the effect lives.
bool CTolvEffect::ScriptRepeatingRings(const TolvScriptArgs&) {
  if (m_frame % 100 == 0) LaunchThinRings(*this, "effect\\ring_white.tga", 16, 10, 100, 1);
  return true;
}

// a.tex the crown texture: two sounds, then ten flashing crowns, one every
// third step from 27, each lower, wider and flatter than the one before.
bool CTolvEffect::ScriptCrownPulses(const TolvScriptArgs& a) {
  FollowOwner();
  const int c = m_frame;
  if (c == 0) m_phase = 0;
  if (c == 20) PlaySound("permeter_attack.wav");
  if (c == 30) PlaySound("effect\\EF_MagnumBreak.wav");
  if (c <= 24 || c >= 56 || c % 3 != 0) return true;
  if (++m_phase > 10) return true;
  CEffectPrim* prim = LaunchStandard(kCrownPrim, {a.tex});
  prim->m_size = 5;
  ClearRings(prim);
  const int t = c - 25;
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.arc = 360;
    r.height = 20 - 0.7f * static_cast<float>(t);
    r.startAngle = static_cast<int16_t>(6 * t + 9 * i);
    r.alpha = 0;
    r.radius = 5.0f + 0.2f * static_cast<float>(t);
    r.tilt = static_cast<int16_t>(2 * (35 - 4 * i - t));
    r.aux = static_cast<int16_t>(i);
  }
  return true;
}
