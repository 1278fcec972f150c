#include "effect/common_floor_effect.h"

#include "effect/ground_decal.h"
#include "effect/particle.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr const char* kTexture = "effect\\ra_unlimit.tga";
constexpr int kToolDestBlend = 7;  // DESTALPHA

// One spin step: the angle advances by the speed, whole degrees, kept in
// 0..359; the square lies flat, turned by that angle.
void Spin(CParticle& p) {
  int angle = TruncToInt(p.m_speed + p.m_angle);
  if (angle >= 360)
    angle -= 360;
  else if (angle < 0)
    angle += 360;
  p.m_angle = static_cast<float>(angle);
  C3dMatrix scale;
  scale.MakeScale(p.m_size, p.m_size, 1);
  C3dMatrix turn;
  turn.MakeRotationZ(static_cast<float>(angle) / 180.0f * kDecalPi);
  turn.AppendRotationX(kDecalQuarterTurn);
  p.m_local.SetProduct(scale, turn);
}

}  // namespace

void CCommonFloorEffect::Init() {
  int layer = 0;
  for (int angle : {0, 180}) {
    CParticle* p = AcquireDecal(m_pos, kTexture, m_effectId, layer++);
    if (!p) continue;
    p->m_alpha = kStartAlpha;
    p->m_angle = static_cast<float>(angle);
    p->SetParamInt(1, angle);
    p->m_speed = kSpinPerTick;
    p->m_size = kStartSize;
    m_particles.push_back(p);
  }
}

void CCommonFloorEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    Spin(*p);
    ++p->m_age;
  }
}

void CCommonFloorEffect::Render() { RenderDecals(m_particles); }

void CCommonFloorEffect::ReleaseParticles() { ReleaseDecals(m_particles); }

void CCommonFloorEffect::ApplyToolValues() {
  for (CParticle* p : m_particles) {
    p->m_renderFlags = 5;
    p->m_pos = m_pos;
    p->m_size = m_toolProp42;
    p->m_angle = static_cast<float>(m_toolProp17);
    p->SetParamInt(1, TruncToInt(static_cast<float>(p->m_intParam[3]) * m_toolProp18));
    p->m_alpha = m_toolProp19;
    p->m_srcBlend = 5;
    p->m_destBlend = kToolDestBlend;
    CParticle::MakeUnitCorners(p->m_corners);
    p->m_age = 0;
  }
}

void CCommonFloorEffect::SetParticleColor(int r, int g, int b) {
  for (CParticle* p : m_particles)
    p->SetColor(static_cast<int16_t>(r), static_cast<int16_t>(g), static_cast<int16_t>(b));
}

void CCommonFloorEffect::SetParticleName(std::string textureName) {
  for (CParticle* p : m_particles) p->SetTexture(textureName.c_str());
}
