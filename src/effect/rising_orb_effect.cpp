#include "effect/rising_orb_effect.h"

#include <algorithm>
#include <cstdlib>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kOrbKind = 2;
// Particle slots: the sway angles (x, z) and their targets.
constexpr int kSwayX = 3, kSwayZ = 4, kTargetX = 5, kTargetZ = 6;
constexpr float kTop = -30.0f, kFadeFrom = -20.0f;

void DrawAngles(CParticle& p) {
  for (int slot : {kSwayX, kSwayZ, kTargetX, kTargetZ}) p.SetParamFloat(slot, static_cast<float>(plat::Rand() % 360));
}

// One sway channel: the angle steps toward its target (up 3, down 2); near
// the target a new one is drawn from the old angle. Returns the new angle.
int Sway(CParticle& p, int currentSlot, int targetSlot) {
  const int c = TruncToInt(p.ParamFloat(currentSlot));
  const int t = TruncToInt(p.ParamFloat(targetSlot));
  const int diff = t - c;
  const int next = diff > 0 ? c + 3 : c - 2;
  p.SetParamFloat(currentSlot, static_cast<float>(next));
  if (std::abs(diff) < 3) {
    // rand() mod c with c <= 0 has no value: the bound is the angle's size,
    // and 0 stays 0.
    const int bound = std::abs(c);
    const int r = bound == 0 ? 0 : plat::Rand() % bound;
    p.SetParamFloat(targetSlot, static_cast<float>(diff > 0 ? r : 359 - r));
  }
  return next;
}

}  // namespace

void CRisingOrbEffect::Init() {
  m_orbParticles.reserve(kOrbs);
  for (int g = 0; g < kGroups; ++g) {
    for (int j = 0; j < kPerGroup; ++j) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->SetTexture(m_look.texture);
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = kOrbKind;
      p->m_intParam[2] = j;
      p->m_intParam[3] = g;
      p->m_speed = 0.15f;
      p->m_size = m_look.size;
      if (m_look.tinted) p->SetColor(80, 80, 255);
      p->m_alpha = 0;
      m_orbOffsets[static_cast<size_t>(j + kPerGroup * g)] = C3dVector(0, static_cast<float>(plat::Rand() % 100), 0);
      DrawAngles(*p);
      m_orbParticles.push_back(p);
    }
  }
}

void CRisingOrbEffect::Update() {
  for (CParticle* p : m_orbParticles) {
    p->m_pos = m_pos;
    OrbStep(*p);
    ++p->m_age;
  }
}

void CRisingOrbEffect::OrbStep(CParticle& p) {
  const size_t slot = static_cast<size_t>(std::clamp(p.m_intParam[2] + kPerGroup * p.m_intParam[3], 0, kOrbs - 1));
  C3dVector& o = m_orbOffsets[slot];
  const float v = p.m_speed;
  if (o.y < kTop) {
    o = C3dVector(0, static_cast<float>(plat::Rand() % 100), 0);
    DrawAngles(p);
    p.m_alpha = 0;
  } else if (o.y < 0) {
    const int ax = Sway(p, kSwayX, kTargetX);
    const int az = Sway(p, kSwayZ, kTargetZ);
    o.x += GetSinDeg(ax) * v;
    o.z += GetSinDeg(az) * v;
    p.m_alpha = o.y < kFadeFrom ? std::max(p.m_alpha - 4, 0) : 255;
  }
  o.y -= v;
  p.m_local.MakeScale(p.m_size, p.m_size, 1);
  if (m_look.upsideDown) p.m_local.AppendRotationX(kPi);
  p.m_local.AppendRotationX(CameraLatitude() * kPi / 180.0f);
  p.m_local.AppendTranslation(o);
}

void CRisingOrbEffect::Render() {
  // Twice: with the additive blend the light shows doubly bright.
  for (CParticle* p : m_orbParticles) {
    p->Render(false, 0, 1, 0, 1, 0, true);
    p->Render(false, 0, 1, 0, 1, 0, true);
  }
}

void CRisingOrbEffect::ReleaseParticles() { ReleaseParticleList(m_orbParticles); }
