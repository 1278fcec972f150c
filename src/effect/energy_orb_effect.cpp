#include "effect/energy_orb_effect.h"

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kFadeInTicks = 200;
// The particle slots of an orb.
constexpr int kBobAngle = 1, kRadius = 3, kBobSpeed = 4, kHeight = 5;

struct OrbVariant {
  int id;
  const char* texture;  // null keeps the common one
  float size;
};
constexpr OrbVariant kVariants[] = {
    {228, nullptr, 0.8f},
    {735, "effect\\FireOrb.bmp", 2.3f},
    {736, "effect\\LightningOrb.bmp", 2.3f},
    {737, "effect\\WaterOrb.bmp", 1.3f},
    {738, "effect\\StoneOrb.bmp", 2.3f},
    {1005, "effect\\fog1.tga", 6.0f},
};
constexpr int kFogRing = 1005, kTwoColourOrbs = 228;

}  // namespace

void CEnergyOrbEffect::SetOrbCount(int count) {
  // Any count is kept; none below 1 shows an orb. The orb packets carry the
  // count in 16 signed bits, so a ring holds at most 32,767 orbs (two pooled
  // quads each), and past 360 orbs the whole-degree spacing is 0.
  if (count == m_orbCount) return;
  m_orbCount = count;
  // A new count replaces the orbs shown; they are not added to.
  ReleaseParticles();
  Init();
}

void CEnergyOrbEffect::Init() {
  if (m_orbCount <= 0) return;
  const int spacing = 360 / m_orbCount;
  for (int i = 0; i < m_orbCount; ++i) {
    const int bobStart = plat::Rand() % 360;
    const auto bobSpeed = static_cast<float>(plat::Rand() % 3);
    for (int j = 0; j < m_particlesPerOrb; ++j) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = j;
      p->m_intParam[3] = i;
      p->m_angle = static_cast<float>(i * spacing);
      p->SetTexture("effect\\thunder_center.bmp");
      p->m_alpha = 0;
      p->m_size = 0.8f;
      p->m_speed = 0.15f;
      p->SetParamFloat(kRadius, 8.0f);
      p->SetParamInt(kBobAngle, bobStart);
      p->SetParamFloat(kBobSpeed, bobSpeed);
      p->SetParamFloat(kHeight, -12.0f);
      if (j == 0) p->m_destBlend = 6;
      ApplyVariant(*p);
      m_particles.push_back(p);
    }
  }
}

void CEnergyOrbEffect::ApplyVariant(CParticle& p) const {
  for (const OrbVariant& v : kVariants) {
    if (v.id != m_effectId) continue;
    if (v.texture) p.SetTexture(v.texture);
    p.m_size = v.size;
  }
  if (m_effectId == kTwoColourOrbs) {
    if (p.m_intParam[2] == 0)
      p.SetColor(0, 0, 255);
    else
      p.SetColor(255, 255, 0);
  } else if (m_effectId == kFogRing) {
    p.m_speed = 0.05f;
    p.SetParamFloat(kRadius, 4.0f);
    p.SetParamFloat(kBobSpeed, 0.0f);
    p.SetParamFloat(kHeight, -8.0f);
    p.m_destBlend = 6;
  }
}

void CEnergyOrbEffect::Update() {
  ForEachParticle(m_particles, [&](CParticle* p) {
    p->m_pos = m_pos;
    Orbit(*p);
    ++p->m_age;
  });
}

void CEnergyOrbEffect::Orbit(CParticle& p) const {
  if (p.m_age <= kFadeInTicks) ++p.m_alpha;
  p.m_angle += p.m_speed * 5.0f;
  if (p.m_angle > 360.0f) p.m_angle -= 360.0f;
  if (p.m_alpha < 1) return;
  const float bobSpeed = p.ParamFloat(kBobSpeed);
  const int bob = TruncToInt(static_cast<float>(p.ParamInt(kBobAngle)) + bobSpeed) % 360;
  p.SetParamInt(kBobAngle, bob);
  const float sinBob = GetSinDeg(bob);
  float pulse = p.m_size * 0.1f * sinBob;
  if (m_orbCount > 1 && p.m_intParam[2] == 0) pulse += p.m_size * 0.1f;
  const float r = p.ParamFloat(kRadius) + 0.6f * sinBob;
  const int theta = TruncToInt(p.m_angle);
  const C3dVector offset(GetCosDeg(theta) * r, bobSpeed * 0.6f * sinBob + p.ParamFloat(kHeight), GetSinDeg(theta) * r);
  const float scale = p.m_size + pulse;
  p.m_local.MakeScale(scale, scale, scale);
  p.m_local.AppendRotationX(CameraLatitude() * kPi / 180.0f);
  p.m_local.AppendRotationX(kPi);
  p.m_local.AppendTranslation(offset);
}

void CEnergyOrbEffect::Render() {
  ForEachParticle(m_particles, [](CParticle* p) { p->Render(false, 0, 1, 0, 1, 0, true); });
}

void CEnergyOrbEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }
