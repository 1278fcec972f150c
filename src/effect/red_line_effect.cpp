#include "effect/red_line_effect.h"

#include <algorithm>

#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr int kLastFrame = 999;
constexpr float kOffset = 5.0f, kGlowWidening = 1.5f, kTopHeight = 120.0f;
// The column rises between these ages and fades after the last.
constexpr int kRiseFrom = 100, kRiseUntil = 115, kFadeAfter = 124;
constexpr int kAlpha = 150, kFadeAlpha = 15;
constexpr float kSinkHeight = 5.0f;
// Particle slots of a segment: the column's centre offset and its height.
constexpr int kCentreX = 1, kCentreZ = 2, kHeight = 3;

}  // namespace

void CRedLineEffect::Init() {
  m_lastFrame = kLastFrame;
  struct Column {
    float radius, x, z;
    int age;
  } columns[kColumns];
  for (Column& c : columns) {
    c.radius = 0.15f + static_cast<float>(plat::Rand() % 16) / 100.0f;
    const int heading = plat::Rand() % 360;
    c.x = kOffset * GetCosDeg(heading);
    c.z = kOffset * GetSinDeg(heading);
    c.age = 60 + plat::Rand() % 40;
  }
  m_segments.reserve(2 * kColumns * kSegments);
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < kColumns; ++k) {
      const Column& c = columns[k];
      for (int i = 0; i < kSegments; ++i) {
        CParticle* p = AcquireBandSegment(m_pos, "effect\\ring_red.tga", m_effectId, i, k + kColumns * pass);
        if (!p) continue;
        p->m_alpha = kAlpha;
        p->m_age = c.age;
        p->m_angle = 0;
        p->m_size = pass == 0 ? c.radius : c.radius * kGlowWidening;
        p->SetParamFloat(kCentreX, c.x);
        p->SetParamFloat(kCentreZ, c.z);
        p->SetParamFloat(kHeight, 0);
        if (pass == 0) {
          p->SetColor(255, 10, 10);
          p->m_destBlend = 6;
        } else {
          p->SetColor(255, 100, 100);
        }
        m_segments.push_back(p);
      }
    }
  }
}

void CRedLineEffect::Update() {
  for (CParticle* p : m_segments) {
    p->m_pos = m_pos;
    ++p->m_age;
    const int age = p->m_age;
    p->m_angle = static_cast<float>(TruncToInt(p->m_angle + 1) % 360);
    float height = p->ParamFloat(kHeight);
    if (age >= kRiseFrom && age <= kRiseUntil)
      height = kTopHeight * static_cast<float>(age - kRiseFrom) / static_cast<float>(kRiseUntil - kRiseFrom);
    if (age > kFadeAfter) {
      p->m_alpha = std::max(p->m_alpha - kFadeAlpha, 0);
      height = std::max(height - kSinkHeight, 0.0f);
    }
    p->SetParamFloat(kHeight, height);
    // A closed tube: the 21 drawn segments share the full turn.
    const int i = p->m_intParam[2];
    const int d = TruncToInt(static_cast<float>(i) * 360.0f / 21.0f + p->m_angle) % 360;
    const float cx = p->ParamFloat(kCentreX), cz = p->ParamFloat(kCentreZ);
    const float x = cx + p->m_size * GetCosDeg(d), z = cz + p->m_size * GetSinDeg(d);
    BandEdge edge;
    edge.rim = C3dVector(x, -height, z);
    edge.base = C3dVector(x, 0, z);
    ChainBandSegment(*p, i, edge, m_prev);
  }
}

void CRedLineEffect::Render() {
  for (CParticle* p : m_segments) RenderBandSegment(*p, p->m_intParam[2]);
}

void CRedLineEffect::ReleaseParticles() { ReleaseParticleList(m_segments); }
