#pragma once
// Operations the kinds share over a list of pool particles they hold.
// Main thread only.

#include <cstdint>
#include <vector>

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"

// Gives every particle back to the pools and empties the list.
inline void ReleaseParticleList(std::vector<CParticle*>& list) {
  for (CParticle* p : list) ReleaseParticle(p);
  list.clear();
}

// Sets each channel that is not -1 on every particle.
inline void SetParticleListColor(const std::vector<CParticle*>& list, int r, int g, int b) {
  for (CParticle* p : list) p->SetColor(static_cast<int16_t>(r), static_cast<int16_t>(g), static_cast<int16_t>(b));
}

// Sets every particle's destination blend factor; -1 keeps them.
inline void SetParticleListDestBlend(const std::vector<CParticle*>& list, int blend) {
  if (blend == -1) return;
  for (CParticle* p : list) p->m_destBlend = blend;
}
