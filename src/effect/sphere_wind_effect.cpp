#include "effect/sphere_wind_effect.h"

#include <algorithm>

#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kCentreHeight = 14.0f, kHalfWidth = 1.5f;
constexpr float kRadius = 14.0f, kSwellStart = 5.0f, kSwellRate = 1.01f;
constexpr int kAlpha = 100;
// The swelling sphere fades in by 2 a tick until age 25 and out after age 70.
constexpr int kFadeStep = 2, kFadeInUntil = 25, kFadeOutAfter = 70;
constexpr int kSwellLastFrame = 200;
const char* const kBlessing = "effect\\EF_Blessing.wav";
// Particle slots of a segment: the circle's heading, the ribbon's arc and
// its turn per tick.
constexpr int kHeading = 1, kArc = 2, kSpin = 3;

struct IvyLook {
  const char* texture;  // null: untextured
  int16_t r, g, b;
};

IvyLook LookFor(int id, bool swelling) {
  if (swelling) return {"effect\\fire_ivy.bmp", 255, 89, 182};
  if (id == 346) return {"effect\\blue_ivy.bmp", 100, 100, 255};
  if (id == 394) return {"effect\\fire_ivy.bmp", 255, 100, 100};
  return {nullptr, -1, -1, -1};
}

}  // namespace

void CSphereWindEffect::Init() {
  const IvyLook look = LookFor(m_effectId, m_swelling);
  if (m_swelling) {
    m_lastFrame = kSwellLastFrame;
    const C3dVector listener = GetPlayerPosition();
    PlayEffectWave(kBlessing, m_pos.x - listener.x, 0, m_pos.z - listener.z);
  }
  m_segments.reserve(kLayers * kRibbonsPerLayer * kSegments);
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int j = 0; j < kRibbonsPerLayer; ++j) {
      const int ribbon = layer * kRibbonsPerLayer + j;
      const int arc = 180 + plat::Rand() % 91;
      const int spin = 3 + plat::Rand() % 4;
      const int start = plat::Rand() % 360;
      const int delay = m_swelling ? plat::Rand() % 20 : 0;
      for (int i = 0; i < kSegments; ++i) {
        CParticle* p = AcquireBandSegment(m_pos, look.texture, m_effectId, i, ribbon);
        if (!p) continue;
        p->SetColor(look.r, look.g, look.b);
        p->m_alpha = m_swelling ? 0 : kAlpha;
        p->m_size = m_swelling ? kSwellStart : kRadius;
        p->m_angle = static_cast<float>(start);
        p->m_age = -delay;
        p->SetParamInt(kHeading, 9 * layer + 45 * j);
        p->SetParamInt(kArc, arc);
        p->SetParamInt(kSpin, spin);
        m_segments.push_back(p);
      }
    }
  }
}

void CSphereWindEffect::Update() {
  const float longitude = CameraLongitude();
  for (CParticle* p : m_segments) {
    p->m_pos = m_pos;
    KeepWorldOrientation(*p, longitude);
    // A swelling ribbon waits for its start (its age counts up to 0) before
    // it moves or shows.
    if (p->m_age >= 0) {
      p->m_angle = static_cast<float>(TruncToInt(p->m_angle + static_cast<float>(p->ParamInt(kSpin))) % 360);
      if (m_swelling) {
        p->m_size *= kSwellRate;
        p->SetParamInt(kHeading, (p->ParamInt(kHeading) + 1) % 360);
        if (p->m_age < kFadeInUntil)
          p->m_alpha = std::min(p->m_alpha + kFadeStep, 255);
        else if (p->m_age > kFadeOutAfter)
          p->m_alpha = std::max(p->m_alpha - kFadeStep, 0);
      }
    }
    const int i = p->m_intParam[2];
    const int step = TruncToInt(static_cast<float>(p->ParamInt(kArc)) / 20.0f);
    const int d = TruncToInt(static_cast<float>(i * step) + p->m_angle) % 360;
    ChainBandSegment(*p, i, UprightRingEdge(d, p->m_size, p->ParamInt(kHeading), -kCentreHeight, kHalfWidth), m_prev);
    ++p->m_age;
  }
}

void CSphereWindEffect::Render() {
  for (CParticle* p : m_segments)
    if (p->m_age > 0) RenderBandSegment(*p, p->m_intParam[2]);
}

void CSphereWindEffect::ReleaseParticles() { ReleaseParticleList(m_segments); }
