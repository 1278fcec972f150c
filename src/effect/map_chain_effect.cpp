#include "effect/map_chain_effect.h"

#include <algorithm>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr int kSegments = 21, kArcsPerSet = 6;
constexpr int kRingTilts[] = {25, 50, 95, 120, 165};
// Particle slots of a segment.
constexpr int kTilt = 1, kArc = 2, kCentre = 3, kSpin = 4;
constexpr int kBlinkCycle = 600, kBlinkBright = 250;

}  // namespace

void CMapChainEffect::Init() {
  m_arcParticles.reserve(std::size(kRingTilts) * 2 * kArcsPerSet * kSegments);
  for (int tilt : kRingTilts) AddRing(tilt);
}

void CMapChainEffect::AddRing(int tilt) {
  for (int n = 0; n < 2 * kArcsPerSet; ++n) {
    const bool blinking = n >= kArcsPerSet;
    const auto start = static_cast<float>(60 * (n % kArcsPerSet));
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = i;
      p->m_intParam[3] = n;
      p->m_speed = 10.0f;
      p->m_size = 14.0f;
      p->m_angle = start;
      p->SetParamInt(kTilt, tilt);
      p->m_alpha = 255;
      p->SetParamInt(kArc, 60);
      p->SetParamFloat(kCentre, -14.0f);
      p->SetParamFloat(kSpin, 1.0f);
      if (blinking) p->m_srcBlend = 5;
      p->m_destBlend = blinking ? 7 : 6;
      CParticle::MakeUnitCorners(p->m_corners);
      p->SetTexture("effect\\hero_005.tga");
      m_arcParticles.push_back(p);
    }
  }
}

void CMapChainEffect::Update() {
  const float longitude = CameraLongitude();
  for (CParticle* p : m_arcParticles) {
    p->m_pos = m_pos;
    p->m_angle += p->ParamFloat(kSpin);
    if (p->m_angle >= 360) p->m_angle -= 360;
    if (p->m_intParam[3] >= kArcsPerSet) {
      const int delta = p->m_age % kBlinkCycle <= kBlinkBright ? 3 : -3;
      p->m_alpha = std::clamp(p->m_alpha + delta, 0, 255);
    }
    KeepWorldOrientation(*p, longitude);
    const int i = p->m_intParam[2];
    const int e = p->ParamInt(kTilt);
    const float r = p->m_size, w = p->m_speed, y0 = p->ParamFloat(kCentre);
    const int step = TruncToInt(static_cast<float>(p->ParamInt(kArc)) / 20.0f);
    const int d = TruncToInt(static_cast<float>(i * step) + p->m_angle) % 360;
    ChainBandSegment(*p, i, UprightRingEdge(d, r, e, y0, w), m_prev);
    ++p->m_age;
  }
}

void CMapChainEffect::Render() {
  for (CParticle* p : m_arcParticles) {
    const int i = p->m_intParam[2];
    if (i <= 0) continue;
    if (p->m_intParam[3] < kArcsPerSet) p->m_destBlend = 6;
    RenderBandSegment(*p, i, 0, 1);
  }
}

void CMapChainEffect::ReleaseParticles() { ReleaseParticleList(m_arcParticles); }
