#include "effect/heal_effect.h"

#include <algorithm>
#include <cstring>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr int kBandSegments = 21;
constexpr int kFlags = 5;
// The particle slots of a band and a sparkle.
constexpr int kTilt = 1, kArc = 2, kRise = 3, kSpin = 2;

constexpr const char* kRingWhite = "effect\\ring_white.tga";
constexpr const char* kAlphaDown = "effect\\alpha_down.tga";
constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kSparkle = "effect\\pok1.tga";
constexpr const char* kTwinkle = "effect\\pok3.tga";
// The map on which sparkles stay dim.
constexpr const char* kDimSparkleMap = "ecl_fild01.rsw";
constexpr int kUntwinklingId = 312;

// The height factor of a band: a fixed one, or 40 plus a random part drawn
// once per call (kPerCall) or scaled by the band index (kPerBand).
enum HeightRule { kFixed, kPerCall, kPerBand };

struct RingKindA {
  const char* texture;
  int r, g, b;
  HeightRule heightRule;
  float height;  // kFixed
  bool randomStart;
  float radius, radiusPerBand;
  bool randomRadius;  // plus 0.005 x (rand() mod 100)
  int fadeStart;
};
constexpr RingKindA kRingsA[] = {
    {kRingWhite, 140, 210, 140, kFixed, 60, false, 4.6f, 0.4f, false, 60},
    {kRingWhite, 140, 210, 140, kFixed, 60, false, 4.6f, 0.4f, false, 40},
    {kAlphaDown, 140, 210, 140, kFixed, 90, false, 4.2f, 0.1f, false, 40},
    {kAlphaDown, 255, 255, 255, kPerCall, 0, true, 4.5f, 0.2f, true, 30},
    {kAlphaDown, 140, 210, 140, kPerBand, 0, true, 4.6f, 0.2f, false, 60},
    {kRingBlue, 100, 100, 255, kFixed, 60, false, 4.6f, 0.4f, false, 40},
    {kRingWhite, 115, 25, 115, kFixed, 60, false, 4.6f, 0.4f, false, 60},
    {kAlphaDown, 0, 255, 255, kPerBand, 0, true, 4.6f, 0.2f, false, 60},
    {kAlphaDown, 255, 255, 0, kPerBand, 0, true, 4.6f, 0.2f, false, 60},
};

struct RingKindB {
  int kind;
  const char* texture;
  int r, g, b;
  float height;
  float radius, radiusPerBand;
  int fadeStart;
  int tilt0, tilt1;
};
constexpr RingKindB kRingsB[] = {
    {0, kRingWhite, 140, 210, 140, 12, 5.0f, 0.2f, 60, 50, 48},
    {1, kRingWhite, 140, 210, 140, 18, 5.0f, 0.2f, 40, 50, 48},
    {2, kAlphaDown, 140, 210, 140, 10, 5.3f, 0.1f, 30, 46, 44},
    {5, kRingBlue, 100, 100, 255, 18, 5.0f, 0.2f, 40, 50, 48},
};

// What an id makes: rings A (and B) of a kind at tick 0, again of a second
// kind at tick 1, and sparkles of a kind at every sixth tick up to a tick.
struct HealSchedule {
  int id;
  int kind;
  bool ringsB;
  int secondKind;   // -1 none
  int sparkleKind;  // -1 none
  int sparkleUntil;
};
constexpr HealSchedule kSchedules[] = {
    {253, 5, true, -1, -1, 0}, {312, 4, false, -1, 4, 50},  {313, 0, true, -1, 0, 50},   {320, 3, false, -1, 3, 25},
    {325, 1, true, 2, 1, 50},  {1113, 6, false, -1, 6, 50}, {1143, 7, false, -1, 7, 50}, {1144, 8, false, -1, 8, 50},
};
// Id 325's second sparkles: kind 2 at ticks 2, 11, ..., 47.
constexpr int kSecondSparkleId = 325, kSecondSparkleKind = 2, kSecondSparkleFirst = 2, kSecondSparkleEvery = 9,
              kSecondSparkleLast = 47;

CParticle* AcquireBand(const CEffect& e, const char* texture, int r, int g, int b) {
  CParticle* p = AcquireParticle(e.m_pos.x, e.m_pos.y, e.m_pos.z, kFlags);
  if (!p) return nullptr;
  p->SetTexture(texture);
  p->SetColor(static_cast<int16_t>(r), static_cast<int16_t>(g), static_cast<int16_t>(b));
  p->m_intParam[0] = e.m_effectId;
  p->m_intParam[1] = 1;
  p->SetParamInt(kArc, 360);
  p->SetParamFloat(kRise, 0);
  p->m_alpha = 0;
  CParticle::MakeUnitCorners(p->m_corners);
  return p;
}

void BandFade(CParticle& p, int fadeStart) {
  if (fadeStart >= 0 && p.m_age >= fadeStart)
    p.m_alpha = std::max(p.m_alpha - 2, 0);
  else if (p.m_age < 16)
    p.m_alpha = std::min(p.m_alpha + 5, 180);
}

// The band's height at this tick: the wave, ramped in over the first 90 ticks.
float Ramp(const CParticle& p, float h) { return p.m_age <= 90 ? h * GetSinDeg(p.m_age) : h; }

void BandGeometry(CParticle& p, float h, BandEdge& prev) {
  const int a = p.m_intParam[2];
  const BandEdge edge = RingBandEdge(a, p.ParamInt(kArc), p.m_angle, p.m_size, p.ParamInt(kTilt), 0, std::max(h, 0.0f));
  ChainBandSegment(p, a, edge, prev);
}

void RenderBands(const std::vector<CParticle*>& bands) {
  ForEachParticle(bands, [](CParticle* p) { RenderBandSegment(*p, p->m_intParam[2]); });
}

// The sines and cosines of a sparkle's two turns toward the camera.
struct SparkleTurn {
  float sinX, cosX, sinY, cosY;
};

// A point of the sparkle's circle, turned to face the camera.
C3dVector SparklePoint(float size, int angle, const SparkleTurn& t, const C3dVector& offset) {
  const float x = size * GetCosDeg(angle), z = size * GetSinDeg(angle);
  // About X: y' = y cos - z sin, z' = y sin + z cos (y is 0).
  const float y1 = -z * t.sinX, z1 = z * t.cosX;
  // About Y: x' = x cos + z sin, z' = -x sin + z cos.
  return C3dVector(x * t.cosY + z1 * t.sinY + offset.x, y1 + offset.y, -x * t.sinY + z1 * t.cosY + offset.z);
}

}  // namespace

void CHealEffect::Init() {
  m_lastFrame = 100;
  // Room for everything the schedule makes, so that no list grows while the
  // effect runs.
  for (const HealSchedule& s : kSchedules) {
    if (s.id != m_effectId) continue;
    const size_t calls = s.secondKind >= 0 ? 2 : 1;
    m_ringsA.reserve(calls * 2 * kBandSegments);
    if (s.ringsB) m_ringsB.reserve(calls * 2 * kBandSegments);
    size_t sparkleCalls = s.sparkleKind >= 0 ? static_cast<size_t>(s.sparkleUntil / 6 + 1) : 0;
    if (s.id == kSecondSparkleId) sparkleCalls += (kSecondSparkleLast - kSecondSparkleFirst) / kSecondSparkleEvery + 1;
    m_sparkles.reserve(sparkleCalls * 4);
  }
}

void CHealEffect::InitSoundCues() {
  if (m_effectId == 253) {
    AddSoundCue(0, "effect\\\xC8\xED\xB1\xE2.wav", 0, 0);  // "effect\" and drawing breath in code page 949
  } else if (m_effectId == 312 || m_effectId == 313 || m_effectId == 320 || m_effectId == 325) {
    AddSoundCue(0, "_heal_effect.wav", 0, 0);
  }
}

void CHealEffect::Spawn(int tick) {
  for (const HealSchedule& s : kSchedules) {
    if (s.id != m_effectId) continue;
    if (tick == 0) {
      BuildRingsA(s.kind);
      if (s.ringsB) BuildRingsB(s.kind);
    }
    if (tick == 1 && s.secondKind >= 0) {
      BuildRingsA(s.secondKind);
      if (s.ringsB) BuildRingsB(s.secondKind);
    }
    if (s.sparkleKind >= 0 && tick % 6 == 0 && tick <= s.sparkleUntil) Sparkles(s.sparkleKind);
    if (m_effectId == kSecondSparkleId && tick >= kSecondSparkleFirst && tick <= kSecondSparkleLast &&
        (tick - kSecondSparkleFirst) % kSecondSparkleEvery == 0)
      Sparkles(kSecondSparkleKind);
    return;
  }
}

void CHealEffect::BuildRingsA(int kind) {
  const RingKindA& k = kRingsA[kind];
  const float callHeight = k.heightRule == kPerCall ? static_cast<float>(40 + plat::Rand() % 20) : 0;
  for (int band = 0; band < 2; ++band) {
    const float start = k.randomStart ? static_cast<float>(plat::Rand() % 360) : static_cast<float>(band * 180);
    float height = k.height;
    if (k.heightRule == kPerCall) height = callHeight;
    if (k.heightRule == kPerBand) height = static_cast<float>(40 + band * (plat::Rand() % 20));
    float radius = k.radius + k.radiusPerBand * static_cast<float>(band);
    if (k.randomRadius) radius += 0.005f * static_cast<float>(plat::Rand() % 100);
    for (int a = 0; a < kBandSegments; ++a) {
      CParticle* p = AcquireBand(*this, k.texture, k.r, k.g, k.b);
      if (!p) continue;
      p->m_intParam[2] = a;
      p->m_intParam[3] = band;
      p->SetParamInt(kTilt, 90);
      p->m_speed = height;
      p->m_angle = start;
      p->m_size = radius;
      m_ringsA.push_back(p);
    }
  }
  m_fadeStartA = k.fadeStart;
}

void CHealEffect::BuildRingsB(int kind) {
  const RingKindB* k = nullptr;
  for (const RingKindB& row : kRingsB)
    if (row.kind == kind) k = &row;
  if (!k) return;
  for (int band = 0; band < 2; ++band) {
    const auto start = static_cast<float>(plat::Rand() % 360);
    for (int a = 0; a < kBandSegments; ++a) {
      CParticle* p = AcquireBand(*this, k->texture, k->r, k->g, k->b);
      if (!p) continue;
      p->m_intParam[2] = a;
      p->m_intParam[3] = band;
      p->SetParamInt(kTilt, band == 0 ? k->tilt0 : k->tilt1);
      p->m_speed = k->height;
      p->m_angle = start;
      p->m_size = k->radius + k->radiusPerBand * static_cast<float>(band);
      m_ringsB.push_back(p);
    }
  }
  m_fadeStartB = k->fadeStart;
}

void CHealEffect::Sparkles(int kind) {
  for (int i = 0; i < 4; ++i) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, kFlags);
    if (!p) continue;
    p->m_intParam[0] = m_effectId;
    p->m_intParam[1] = 1;
    p->m_intParam[2] = i;
    p->m_intParam[3] = kind;
    p->SetTexture(kSparkle);
    p->m_alpha = 0;
    p->m_angle = 0;
    p->SetParamInt(kSpin, 0);
    const auto ox = static_cast<float>(plat::Rand() % 13 - 6);
    const auto oz = static_cast<float>(plat::Rand() % 13 - 6);
    p->m_offset = C3dVector(ox, 0, oz);
    p->SetColor(220, 250, 220);
    CParticle::MakeUnitCorners(p->m_corners);
    // Kind 5 takes neither size nor rise: it keeps the fresh size and stands.
    p->SetParamFloat(kRise, 0);
    if (kind == 2)
      p->m_size = 0.4f + 0.1f * static_cast<float>(plat::Rand() % 40);
    else if (kind != 5)
      p->m_size = 2.0f + 0.1f * static_cast<float>(plat::Rand() % 10);
    if (kind != 5) {
      float base = 0.4f;
      if (kind == 1) base = 0.6f;
      if (kind == 4) base = 0.3f;
      p->SetParamFloat(kRise, base + 0.01f * static_cast<float>(plat::Rand() % 40));
    }
    if (kind == 7) p->SetColor(0, 255, 255);
    if (kind == 8) p->SetColor(255, 255, 0);
    m_sparkles.push_back(p);
  }
}

void CHealEffect::Update() {
  Spawn(m_tick);
  ++m_tick;
  ForEachParticle(m_ringsA, [&](CParticle* p) {
    p->m_pos = m_pos;
    BandFade(*p, m_fadeStartA);
    const float f = p->m_speed;
    const int band = p->m_intParam[3];
    const float h = f * 0.25f * GetSinDeg(((4 - band) * p->m_age + 34 * p->m_intParam[2]) % 360) + f * 0.75f;
    BandGeometry(*p, Ramp(*p, h), m_prevEdgeA);
    ++p->m_age;
  });
  ForEachParticle(m_ringsB, [&](CParticle* p) {
    p->m_pos = m_pos;
    BandFade(*p, m_fadeStartB);
    const float f = p->m_speed;
    const float h = f * 0.25f * GetSinDeg(((p->m_age + 17 * p->m_intParam[2]) * 2) % 360) + f * 0.75f;
    BandGeometry(*p, Ramp(*p, h), m_prevEdgeB);
    ++p->m_age;
  });
  ForEachParticle(m_sparkles, [&](CParticle* p) {
    p->m_pos = m_pos;
    SparkleStep(*p);
    ++p->m_age;
  });
}

void CHealEffect::SparkleStep(CParticle& p) const {
  int spin = p.ParamInt(kSpin) - 5;
  if (spin < 0) spin += 360;
  p.SetParamInt(kSpin, spin);
  if (p.m_age <= 10) {
    p.m_alpha += 15;
  } else {
    if (m_effectId != kUntwinklingId) {
      // The picture changes only at the twinkle's two ages and right after.
      const int first = 35 - 7 * p.m_intParam[2];
      if (p.m_age == first) p.SetTexture(kTwinkle);
      if (p.m_age == first + 2) p.SetTexture(kSparkle);
    }
    p.m_alpha = std::max(p.m_alpha - 3, 0);
  }
  p.m_offset.y -= p.ParamFloat(kRise);
  if (std::strcmp(EffectMapName(), kDimSparkleMap) == 0) p.m_alpha = std::min(p.m_alpha, 100);
  const int tiltX = (450 - TruncToInt(CameraLatitude())) % 360;
  const int turnY = -TruncToInt(CameraLongitude());
  const SparkleTurn turn{GetSinDeg(tiltX), GetCosDeg(tiltX), GetSinDeg(turnY), GetCosDeg(turnY)};
  const int corners[4] = {spin + 270, spin, spin + 180, spin + 90};
  for (int i = 0; i < 4; ++i) {
    const C3dVector point = SparklePoint(p.m_size, corners[i], turn, p.m_offset);
    p.m_corners[i].sx = point.x;
    p.m_corners[i].sy = point.y;
    p.m_corners[i].sz = point.z;
  }
}

void CHealEffect::Render() {
  RenderBands(m_ringsA);
  RenderBands(m_ringsB);
  ForEachParticle(m_sparkles, [](CParticle* p) { p->Render(false, 0, 1, 0, 1, 0, true); });
}

void CHealEffect::ReleaseParticles() {
  for (auto* list : {&m_ringsA, &m_ringsB, &m_sparkles}) ReleaseParticleList(*list);
}
