#include "effect/bind_trap_effect.h"

#include "effect/ground_decal.h"
#include "effect/particle.h"

namespace {

constexpr const char* kTexture = "effect\\hero_011.tga";

}  // namespace

void CBindTrapEffect::Init() {
  for (int level = 0; level < 3; ++level)
    if (m_effectId == kEffectIds[level]) {
      AddTrap(level);
      return;
    }
}

void CBindTrapEffect::AddTrap(int level) {
  CParticle* p = AcquireDecal(m_pos, kTexture, m_effectId, 0);
  if (!p) return;
  p->m_alpha = 255;
  p->m_angle = 0;
  p->SetParamInt(1, 0);
  p->m_size = static_cast<float>(level * 6 + 9);
  m_particles.push_back(p);
}

void CBindTrapEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    p->m_local = FlatWorldAlignedMatrix(p->m_size);
    ++p->m_age;
  }
}

void CBindTrapEffect::Render() { RenderDecals(m_particles); }

void CBindTrapEffect::ReleaseParticles() { ReleaseDecals(m_particles); }
