#include "effect/particle_activation_set.h"

void ParticleActivationSet::Add(CParticle* particle) { m_alive.emplace(particle, false); }

CParticle* ParticleActivationSet::ActivateNext() {
  if (static_cast<size_t>(m_activeCount) >= m_alive.size()) return nullptr;
  for (auto& [particle, alive] : m_alive) {
    if (alive) continue;
    alive = true;
    ++m_activeCount;
    return particle;
  }
  return nullptr;
}

void ParticleActivationSet::Deactivate(CParticle* particle) {
  const auto it = m_alive.find(particle);
  if (it == m_alive.end() || !it->second) return;
  it->second = false;
  --m_activeCount;
}

bool ParticleActivationSet::IsActive(CParticle* particle) const {
  const auto it = m_alive.find(particle);
  return it != m_alive.end() && it->second;
}

void ParticleActivationSet::Clear() {
  m_alive.clear();
  m_activeCount = 0;
}
