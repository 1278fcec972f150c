#include "effect/rotate_line_effect.h"

#include <algorithm>

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr int kRings = 4, kSegments = 21;
constexpr int kSmoke = 986, kBlueLight = 1000;
// Particle slots of a segment.
constexpr int kTilt = 1, kArc = 2, kHeight = 3, kLip = 4;

}  // namespace

void CRotateLineEffect::Init() {
  m_segments.reserve(kRings * kSegments);
  for (int k = 0; k < kRings; ++k) {
    const int tilt = 80 + plat::Rand() % 21;
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = i;
      p->m_intParam[3] = k;
      p->SetTexture("effect\\cloud11.tga");
      p->SetParamInt(kArc, 30);
      p->m_angle = static_cast<float>(90 * k);
      p->m_alpha = m_bandStartAlpha;
      p->SetParamInt(kTilt, tilt);
      p->m_size = static_cast<float>(7 - k);
      p->SetParamFloat(kHeight, static_cast<float>(28 - 5 * k));
      p->SetParamFloat(kLip, m_bandLip);
      if (m_effectId == kSmoke) {
        p->SetColor(50, 50, 50);
        p->m_destBlend = 6;
      } else if (m_effectId == kBlueLight) {
        p->SetColor(100, 100, 255);
        p->m_size += 3;
      }
      CParticle::MakeUnitCorners(p->m_corners);
      m_segments.push_back(p);
    }
  }
}

void CRotateLineEffect::Update() {
  for (CParticle* p : m_segments) {
    p->m_pos = m_pos;
    SegmentStep(*p);
    ++p->m_age;
  }
}

void CRotateLineEffect::SegmentStep(CParticle& p) {
  const int i = p.m_intParam[2];
  if (i == 0) {
    m_ringStart = TruncToInt(p.m_angle);
    m_ringArc = p.ParamInt(kArc);
    m_ringAlpha = p.m_alpha;
    m_ringRadius = p.m_size;
    m_ringArmed = true;
  }
  if (!m_ringArmed) return;
  m_ringStart += 5;
  p.m_angle = static_cast<float>(m_ringStart % 360);
  m_ringArc = std::min(m_ringArc + 3, 180);
  p.SetParamInt(kArc, m_ringArc);
  if (p.m_age <= 12) {
    ++m_ringAlpha;
    p.m_alpha = m_ringAlpha;
  } else {
    m_ringRadius += 0.1f;
    p.m_size = m_ringRadius;
    if (p.m_age > 50) {
      m_ringAlpha = std::max(m_ringAlpha - 1, 0);
      p.m_alpha = m_ringAlpha;
    }
  }
  // The corners: the top edge on the ring, the bottom edge lip below it.
  const int step = TruncToInt(static_cast<float>(p.ParamInt(kArc)) / 21.0f);
  const int d = TruncToInt(static_cast<float>(i * step) + p.m_angle) % 360;
  const float r = p.m_size, h = p.ParamFloat(kHeight), lip = p.ParamFloat(kLip);
  const int t = p.ParamInt(kTilt);
  const float c = GetCosDeg(d), s = GetSinDeg(d);
  BandEdge edge;
  edge.base = C3dVector(r * c, -h, r * s);
  edge.rim = C3dVector((r + GetCosDeg(t)) * c, lip - GetSinDeg(t) - h, (r + GetCosDeg(t)) * s);
  ChainBandSegment(p, i, edge, m_prev);
}

void CRotateLineEffect::Render() {
  for (CParticle* p : m_segments) RenderBandSegment(*p, p->m_intParam[2]);
}

void CRotateLineEffect::ReleaseParticles() { ReleaseParticleList(m_segments); }
