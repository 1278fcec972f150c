#include "effect/level99_effect.h"

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr float kQuarterTurn = 1.570796f;
constexpr int kGlintKind = 1, kRingKind = 3;
constexpr int kPhase = 1, kTilt = 1, kArc = 2;

}  // namespace

void CLevel99Effect::Init() {
  for (int j = 0; j < 2; ++j) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!p) continue;
    p->SetTexture("effect\\pikapika2.bmp");
    p->m_intParam[0] = m_effectId;
    p->m_intParam[1] = kGlintKind;
    p->m_intParam[2] = j;
    p->m_intParam[3] = 0;
    p->m_alpha = 200;
    p->m_size = 9;
    p->m_angle = j == 0 ? 0.0f : 22.0f;
    p->SetParamInt(kPhase, j * 180);
    CParticle::MakeUnitCorners(p->m_corners);
    m_glintParticles.push_back(p);
  }
  m_ringParticles.reserve(kRings * kSegments);
  for (int k = 0; k < kRings; ++k) {
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->SetTexture("effect\\ring_blue.tga");
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = kRingKind;
      p->m_intParam[2] = i;
      p->m_intParam[3] = k;
      p->m_alpha = 120;
      p->SetColor(100, 100, 255);
      p->m_angle = static_cast<float>(90 * k);
      p->SetParamInt(kArc, 315);
      p->m_speed = static_cast<float>(15 - 2 * k);
      p->m_size = 3.9f + 0.2f * static_cast<float>(k);
      p->SetParamInt(kTilt, 55 - 5 * k);
      CParticle::MakeUnitCorners(p->m_corners);
      const float height = p->m_speed * GetSinDeg(9 * i);
      ChainBandSegment(*p, i, RingBandEdge(i, 315, p->m_angle, p->m_size, p->ParamInt(kTilt), 0, height), m_prev);
      m_ringParticles.push_back(p);
    }
  }
}

void CLevel99Effect::Update() {
  for (CParticle* p : m_glintParticles) {
    p->m_pos = m_pos;
    int phase = p->ParamInt(kPhase) + 3;
    if (phase >= 360) phase -= 360;
    p->SetParamInt(kPhase, phase);
    const float s = p->m_size + (GetSinDeg(phase) + 1) * (p->m_size * 0.1f);
    p->m_local.MakeScale(s, s, 1);
    p->m_local.AppendRotationZ(p->m_angle * kPi / 180.0f);
    p->m_local.AppendRotationX(kQuarterTurn);
    ++p->m_age;
  }
  for (CParticle* p : m_ringParticles) {
    p->m_pos = m_pos;
    // Not reduced: the angle only turns the matrix.
    p->m_angle = static_cast<float>(TruncToInt(static_cast<float>(p->m_intParam[3]) + p->m_angle + 3));
    p->m_local.MakeRotationY(p->m_angle * kPi / 180.0f);
    ++p->m_age;
  }
}

void CLevel99Effect::Render() {
  for (CParticle* p : m_glintParticles) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CParticle* p : m_ringParticles) RenderBandSegment(*p, p->m_intParam[2]);
}

void CLevel99Effect::ReleaseParticles() {
  for (auto* list : {&m_glintParticles, &m_ringParticles}) ReleaseParticleList(*list);
}

void CLevel99Effect::SetParticleColor(int r, int g, int b) {
  for (auto* list : {&m_glintParticles, &m_ringParticles}) SetParticleListColor(*list, r, g, b);
}

void CLevel99Effect::SetParticleName(std::string textureName) {
  for (auto* list : {&m_glintParticles, &m_ringParticles})
    for (CParticle* p : *list) p->SetTexture(textureName.c_str());
}
