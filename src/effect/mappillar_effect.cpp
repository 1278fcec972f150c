#include "effect/mappillar_effect.h"

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kRings = 4, kSegments = 22;
constexpr int kTilt = 89, kArc = 360;
constexpr float kHeight = 120.0f;

}  // namespace

void CMappillarEffect::Init() {
  m_ringParticles.reserve(kRings * kSegments);
  for (int k = 0; k < kRings; ++k) {
    const auto start = static_cast<float>(90 * k);
    const float radius = 11.0f + 0.5f * static_cast<float>(k);
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->SetTexture("effect\\ring_blue.tga");
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 3;
      p->m_intParam[2] = i;
      p->m_intParam[3] = k;
      p->SetColor(100, 100, 255);
      p->m_alpha = 70;
      p->m_angle = start;
      p->m_size = radius;
      p->m_speed = kHeight;
      p->m_age = 30 * k;
      CParticle::MakeUnitCorners(p->m_corners);
      ChainBandSegment(*p, i, RingBandEdge(i, kArc, start, radius, kTilt, 0, kHeight), m_prev);
      m_ringParticles.push_back(p);
    }
  }
}

void CMappillarEffect::Update() {
  for (CParticle* p : m_ringParticles) {
    p->m_pos = m_pos;
    p->m_local.MakeRotationY((p->m_angle - static_cast<float>(p->m_age)) * kPi / 180.0f);
    ++p->m_age;
  }
}

void CMappillarEffect::Render() {
  for (CParticle* p : m_ringParticles) RenderBandSegment(*p, p->m_intParam[2]);
}

void CMappillarEffect::ReleaseParticles() { ReleaseParticleList(m_ringParticles); }
