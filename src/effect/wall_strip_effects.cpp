#include "effect/wall_strip_effects.h"

#include <algorithm>
#include <cmath>

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
float Radians(int degrees) { return static_cast<float>(degrees) / 180.0f * kPi; }

// Frigg segment slots: tilt, arc and the current height factor.
constexpr int kTiltSlot = 1, kArcSlot = 2, kFactorSlot = 3;
// Column slots: blue base, colour phase, height phase, current height.
constexpr int kBlueSlot = 0, kColourSlot = 1, kPhaseSlot = 2, kColumnHeightSlot = 3;

// The Frigg edge of segment i: at heading trunc(angle) for the closing
// segment 20, else i steps of the arc's twentieth from the start angle.
BandEdge FriggEdge(const CParticle& p, int i) {
  const int arc = TruncToInt(p.ParamFloat(kArcSlot));
  const int tilt = TruncToInt(p.ParamFloat(kTiltSlot));
  if (i == 20) return RingBandEdge(0, 0, p.m_angle, p.m_size, tilt, 0, p.m_speed);
  return RingBandEdge(i, arc, p.m_angle, p.m_size, tilt, 0, p.m_speed);
}

}  // namespace

// ---------------------------------------------------------------- Frigg's song

void CFriggSongEffect::Init() {
  m_particles.reserve(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!p) continue;
    p->SetTexture("effect\\ring_blue.tga");
    TagParticle(*p, m_effectId, i);
    p->m_alpha = 50;
    p->SetColor(50, 200, 50);
    p->SetParamFloat(kArcSlot, 360);
    p->m_speed = kHeight;
    p->m_angle = 0;
    p->SetParamFloat(kTiltSlot, 90);
    p->m_size = kRadius;
    p->SetParamFloat(kFactorSlot, 0);
    p->m_age = 0;
    // Segment 0 only seeds the first edge and segment 21 keeps the unit
    // corners; 1..20 close the circle.
    const BandEdge edge = FriggEdge(*p, i);
    if (i >= 1 && i <= 20) {
      ChainBandSegment(*p, i, edge, m_prev);
    } else {
      m_prev = edge;
    }
    m_particles.push_back(p);
  }
}

void CFriggSongEffect::InitSoundCues() {
  if (m_effectId == 715) AddSoundCue(0, "effect\\wm_frigg_song.wav", 0, 0);
}

float CFriggSongEffect::HeightFactor(CParticle& p, int age) {
  if (age < 20) return 1.0f;
  if (age <= 140) return std::max(0.0f, GetSinDeg(age - 20) * p.m_speed);
  p.m_speed = std::max(0.0f, p.m_speed - 0.5f - p.m_speed * 0.01f);
  return p.m_speed;
}

void CFriggSongEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    const int age = p->m_age;
    const float k = HeightFactor(*p, age);
    p->SetParamFloat(kFactorSlot, k);
    p->m_local.MakeRotationY(Radians(TruncToInt(p->m_angle - static_cast<float>(age))));
    p->m_local.AppendScale(1, k / 100.0f * 1.1f, 1);
    ++p->m_age;
  }
}

void CFriggSongEffect::Render() {
  for (CParticle* p : m_particles) {
    const float i = static_cast<float>(p->m_intParam[2]);
    p->Render(false, 0, 1, (i - 1) / 21.0f, i / 21.0f, 0, true);
  }
}

void CFriggSongEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }

// ---------------------------------------------------------------- fire columns

void CRectUpEffect::Init() {
  if (m_effectId != kEffectId) return;
  m_fadeFrame = kFadeFrame;
  m_particles.reserve(9 * kWallsPerColumn);
  for (int z = -5; z <= 5; z += 5) {
    for (int x = -5; x <= 5; x += 5) {
      for (int j = 0; j < kWallsPerColumn; ++j) {
        CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
        if (!p) continue;
        p->m_offset = C3dVector(static_cast<float>(x), 0, static_cast<float>(z));
        TagParticle(*p, m_effectId, j);
        p->m_angle = static_cast<float>(45 + 90 * j);
        p->SetParamInt(kPhaseSlot, plat::Rand() % 360);
        p->SetParamFloat(kColumnHeightSlot, 0);
        p->m_speed = 16.0f;
        p->m_alpha = 120;
        p->m_size = 3.5f;
        p->SetParamInt(kBlueSlot, 100 + plat::Rand() % 50);
        p->SetParamInt(kColourSlot, 0);
        SetColumnTexture(p);
        CParticle::MakeUnitCorners(p->m_corners);
        m_particles.push_back(p);
      }
    }
  }
}

void CRectUpEffect::SetColumnTexture(CParticle* p) {
  if (m_effectId == kEffectId) p->SetTexture("effect\\ring_yellow.tga");
}

void CRectUpEffect::InitSoundCues() {
  if (m_effectId == kEffectId) AddSoundCue(0, "effect\\EF_FireWall.wav", 0, 0);
}

void CRectUpEffect::UpdateColor(CParticle* p) {
  if (m_effectId != kEffectId) return;
  int c = p->ParamInt(kColourSlot) + 1;
  if (c > 359) c -= 360;
  p->SetParamInt(kColourSlot, c);
  const int blue = TruncToInt(GetSinDeg(c) * 100.0f + static_cast<float>(p->ParamInt(kBlueSlot)));
  p->SetColor(255, 255, static_cast<int16_t>(blue));
}

void CRectUpEffect::ColumnStep(CParticle& p, float longitude) {
  int phase = p.ParamInt(kPhaseSlot) + 1;
  if (phase >= 360) phase -= 360;
  p.SetParamInt(kPhaseSlot, phase);
  if (p.m_age > m_fadeFrame) p.m_alpha = std::max(0, p.m_alpha - 2);
  float h = GetSinDeg(phase) * p.m_speed * 0.35f + p.m_speed * 0.65f;
  if (p.m_age < 90) h *= GetSinDeg(p.m_age);
  p.SetParamFloat(kColumnHeightSlot, h);
  UpdateColor(&p);
  KeepWorldOrientation(p, longitude);
}

void CRectUpEffect::Update() {
  const float longitude = CameraLongitude();
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos + p->m_offset;
    ColumnStep(*p, longitude);
    ++p->m_age;
  }
}

void CRectUpEffect::Render() {
  for (CParticle* p : m_particles) {
    const int j = p->m_intParam[2];
    const int a = TruncToInt(p->m_angle) % 360;
    const float r = p->m_size;
    const float h = p->ParamFloat(kColumnHeightSlot);
    BandEdge edge;
    edge.base = C3dVector(r * GetCosDeg(a), 0, r * GetSinDeg(a));
    edge.rim = C3dVector(edge.base.x, -h, edge.base.z);
    // Wall 0 of a column seeds the edge at 45 degrees; walls 1..4 close the
    // square.
    ChainBandSegment(*p, j, edge, m_prev);
    if (j != 0) p->Render(false, 0, 1, 0, 1, 0, true);
  }
}

void CRectUpEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }

// ---------------------------------------------------------------- streaks

namespace {

// Streak slots: heading (degrees) and brightness.
constexpr int kHeadingSlot = 0, kBrightSlot = 1;
constexpr float kStreakSpeed = 1.5f;
constexpr int kBrightFadeAge = 35;

void SetCornerPoint(D3DTLVERTEX& c, const C3dVector& p) {
  c.sx = p.x;
  c.sy = p.y;
  c.sz = p.z;
}

}  // namespace

void CHitLineEffect::Init() {
  m_particles.reserve(kStreaks * kSegments);
  for (int k = 0; k < kStreaks; ++k) {
    const int heading = plat::Rand() % 360;
    const int delay = plat::Rand() % 26;
    const int bright = 125 + plat::Rand() % 51;
    for (int s = 0; s < kSegments; ++s) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) return;  // a streak needs all its segments
      p->SetTexture("effect\\white02.bmp");
      TagParticle(*p, m_effectId, k);
      p->m_intParam[3] = s;
      p->m_size = 0.1f;
      p->m_age = -delay;
      p->m_offset = C3dVector();
      p->SetParamInt(kHeadingSlot, heading);
      p->SetParamInt(kBrightSlot, bright);
      m_particles.push_back(p);
    }
  }
}

void CHitLineEffect::Update() {
  const float longitude = CameraLongitude();
  // Walked from the tail of each streak to its head, so that every segment
  // takes the place its leader had one tick before: the streak is the
  // head's path.
  for (size_t i = m_particles.size(); i-- > 0;) {
    CParticle& p = *m_particles[i];
    p.m_pos = m_pos;
    if (p.m_age >= 0) {
      const int s = p.m_intParam[3];
      if (s == 0) {
        const int d = p.ParamInt(kHeadingSlot);
        p.m_offset += C3dVector(GetSinDeg(d) * kStreakSpeed, 0, GetCosDeg(d) * kStreakSpeed);
      } else {
        p.m_offset = m_particles[i - 1]->m_offset;
      }
      if (p.m_age > kBrightFadeAge) p.SetParamInt(kBrightSlot, std::max(0, p.ParamInt(kBrightSlot) - 5));
    }
    KeepWorldOrientation(p, longitude);
    ++p.m_age;
  }
}

void CHitLineEffect::Render() {
  for (size_t i = 0; i < m_particles.size(); ++i) {
    CParticle& p = *m_particles[i];
    const int s = p.m_intParam[3];
    if (s == 0 || p.m_age <= 0) continue;
    // The streak thins by 0.7 a segment from its head.
    const float lead = p.m_size * std::pow(0.7f, static_cast<float>(s - 1));
    const float tail = lead * 0.7f;
    const C3dVector& a = m_particles[i - 1]->m_offset;
    const C3dVector& b = p.m_offset;
    SetCornerPoint(p.m_corners[0], C3dVector(a.x, a.y - lead, a.z));
    SetCornerPoint(p.m_corners[1], C3dVector(b.x, b.y - tail, b.z));
    SetCornerPoint(p.m_corners[2], C3dVector(a.x, a.y + lead, a.z));
    SetCornerPoint(p.m_corners[3], C3dVector(b.x, b.y + tail, b.z));
    p.SetColor(255, 200, static_cast<int16_t>(7 * s + 10));
    p.m_alpha = std::max(0, p.ParamInt(kBrightSlot) - 5 * s);
    p.Render(false, 0, 1, 0, 1, 0, true);
  }
}

void CHitLineEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }
