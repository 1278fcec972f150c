#include "effect/electric_effect.h"

#include <algorithm>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
// Particle slots: the arc's heading, and the elevation table in slots 3..23.
constexpr int kHeading = 1, kFirstElevation = 3, kLastElevation = 23;
constexpr int kFirstBuildTick = 20, kLastBuildTick = 23, kCrackleTick = 25;
// "effect\" and the electric crackle in code page 949.
constexpr const char* kCrackle = "effect\\T_\xC0\xFC\xB1\xE2.wav";

// A value from -range to +range in steps of 0.01.
float Jitter(int hundredths) { return static_cast<float>(plat::Rand() % (2 * hundredths + 1) - hundredths) * 0.01f; }

void SetCorner(D3DTLVERTEX& c, const float* p) {
  c.sx = p[0];
  c.sy = p[1];
  c.sz = p[2];
}

}  // namespace

void CElectricEffect::Init() { m_lastFrame = kLastFrame; }

void CElectricEffect::BuildArcs(int angle) {
  for (int arc = 0; arc < kArcsPerBuild; ++arc) {
    const int heading = angle + 45 * arc;
    for (int segment = 0; segment < kSegments; ++segment) {
      const float wobble = 0.01f * static_cast<float>(plat::Rand() % 11);
      for (int index = 0; index < kPerSegment; ++index) {
        CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
        if (!p) continue;
        p->SetTexture("effect\\elec1.tga");
        p->m_intParam[0] = m_effectId;
        p->m_intParam[1] = index;
        p->m_intParam[2] = segment;
        p->m_intParam[3] = arc;
        p->m_alpha = 0;
        p->m_size = 0;
        p->m_speed = 0.1f;
        p->m_angle = wobble;
        p->SetParamInt(kHeading, heading);
        // The elevation table: 9 degrees in the last slot, 9 more in each
        // slot before it, at most 180.
        for (int slot = kFirstElevation; slot <= kLastElevation; ++slot)
          p->SetParamFloat(slot, std::min(9.0f * static_cast<float>(kLastElevation + 1 - slot), 180.0f));
        CParticle::MakeUnitCorners(p->m_corners);
        m_particles.push_back(p);
      }
    }
  }
}

void CElectricEffect::Update() {
  if (m_tick >= kFirstBuildTick && m_tick <= kLastBuildTick) {
    BuildArcs(0);
    BuildArcs(180);
  }
  if (m_tick == kCrackleTick) {
    const C3dVector listener = GetPlayerPosition();
    PlayEffectWave(kCrackle, m_pos.x - listener.x, 0, m_pos.z - listener.z);
  }
  ++m_tick;
  const float longitude = CameraLongitude();
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    ++p->m_age;
    p->m_size += 0.4f;
    if (p->m_size > 15) p->m_alpha -= 2;
    if (p->m_age <= 25) p->m_alpha += 5 + plat::Rand() % 4;
    p->m_alpha = std::max(p->m_alpha, 0);
    // Cancels the camera turn of drawing: the arches keep their world heading.
    p->m_local.MakeRotationY(-longitude * kPi / 180.0f);
    ArcStep(*p);
  }
}

// The arch of an arc stands in the vertical plane of its heading: segment s
// lies at the elevation of table slot 4 + s (from 180 degrees, the far side,
// up over the top to 9) on a circle of the particle's growing size. Its
// outer edge is jittered by up to 0.3 in y and z; its inner edge lies 1.7 to
// 2.3 units further in, which gives the strip its width.
void CElectricEffect::ArcStep(CParticle& p) {
  const int segment = p.m_intParam[2];
  if (p.m_intParam[1] == 0) {
    std::copy(m_work.begin() + 6, m_work.end(), m_work.begin());
    const int slot = std::clamp(kFirstElevation + 1 + segment, kFirstElevation, kLastElevation);
    const int elevation = TruncToInt(p.ParamFloat(slot));
    const int heading = p.ParamInt(kHeading);
    const float r = p.m_size;
    const float across = r * GetCosDeg(elevation), up = -r * GetSinDeg(elevation);
    const float inward = -(1.7f + 0.01f * static_cast<float>(plat::Rand() % 61));
    const float c = GetCosDeg(heading), s = GetSinDeg(heading);
    const float outerY = up + Jitter(30), outerZ = Jitter(30);
    const float innerY = up + Jitter(30), innerZ = Jitter(30);
    const float outer[3] = {across * c - outerZ * s, outerY, across * s + outerZ * c};
    const float innerAcross = across + (across >= 0 ? inward : -inward);
    const float inner[3] = {innerAcross * c - innerZ * s, innerY, innerAcross * s + innerZ * c};
    std::copy(outer, outer + 3, m_work.begin() + 6);
    std::copy(inner, inner + 3, m_work.begin() + 9);
  }
  if (segment < 1 || segment > 18) return;
  SetCorner(p.m_corners[0], &m_work[0]);
  SetCorner(p.m_corners[2], &m_work[3]);
  SetCorner(p.m_corners[1], &m_work[6]);
  SetCorner(p.m_corners[3], &m_work[9]);
}

void CElectricEffect::Render() {
  for (CParticle* p : m_particles) {
    const int segment = p->m_intParam[2];
    if (p->m_intParam[1] == 0 || segment < 1 || segment > 18) continue;
    // Dimmer toward the arch's end for this draw only; the tint stays.
    const int alpha = p->m_alpha;
    p->m_alpha = std::max(alpha - 5 * segment, 0);
    const auto level = static_cast<int16_t>(6 * segment);
    p->SetColor(level, level, 255);
    const auto v = static_cast<float>(segment);
    p->Render(false, (v - 1) / 21.0f, v / 21.0f, 0, 1, 0, true);
    p->m_alpha = alpha;
  }
}

void CElectricEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }
