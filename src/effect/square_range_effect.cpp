#include "effect/square_range_effect.h"

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"

namespace {

constexpr float kQuarterTurn = 1.570796f;

}  // namespace

void CSquareRangeEffect::Init() {
  if (m_effectId == kEffectId) m_range = 7;
  CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
  if (!p) return;
  p->m_intParam[0] = m_effectId;
  p->m_intParam[1] = 1;
  p->m_intParam[2] = 0;
  p->m_intParam[3] = 0;
  p->m_alpha = 255;
  p->SetColor(255, 255, 255);
  p->SetTexture("effect\\SquareRange.tga");
  p->m_size = m_range * 2.5f;
  CParticle::MakeUnitCorners(p->m_corners);
  if (m_effectId == kEffectId) {
    p->SetColor(92, 92, 92);
    m_lastFrame = 300;
    p->m_destBlend = 6;  // blended over the ground, not added to it
  }
  m_squareParticles.push_back(p);
}

void CSquareRangeEffect::Update() {
  for (CParticle* p : m_squareParticles) {
    p->m_pos = m_pos;
    p->m_local.MakeScale(p->m_size, p->m_size, 1);
    p->m_local.AppendRotationX(kQuarterTurn);
    ++p->m_age;
  }
}

void CSquareRangeEffect::Render() {
  for (CParticle* p : m_squareParticles) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CSquareRangeEffect::ReleaseParticles() { ReleaseParticleList(m_squareParticles); }
