#pragma once
// Operations the kinds share over a list of pool particles they hold.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"

// Calls fn(p) for every particle of the list in order, loading the particle a
// few places ahead meanwhile. The lists walked every frame hold thousands of
// particles spread over megabytes: each one is usually out of the caches when
// the next update or drawing comes back to it, and the processor cannot guess
// the next address by itself, so without this most of a frame waits on memory.
template <class Fn>
void ForEachParticle(const std::vector<CParticle*>& list, Fn&& fn) {
  constexpr size_t kAhead = 3;
  constexpr size_t kLine = 64;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const auto* bytes = reinterpret_cast<const char*>(list[i + kAhead]);
      for (size_t at = 0; at < sizeof(CParticle); at += kLine) __builtin_prefetch(bytes + at);
    }
    fn(list[i]);
  }
}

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

// The four identifying slots every kind sets on a particle it acquires: its
// effect id, 1, the particle's index in the effect and 0.
inline void TagParticle(CParticle& p, int effectId, int index) {
  p.m_intParam[0] = effectId;
  p.m_intParam[1] = 1;
  p.m_intParam[2] = index;
  p.m_intParam[3] = 0;
}

// True while the particle's lifetime (seconds, 0 for none) has not run out.
inline bool ParticleLives(const CParticle& p) {
  return p.m_lifetime == 0 || p.m_lifetime * 60.0f > static_cast<float>(p.m_age);
}

// The group size the shower and field kinds take from their launch
// parameter: 1 or 2 -> 3, 3 or 4 -> 5, 5 -> 7; any other value (none,
// negative, huge) -> otherwise.
inline int GroupSizeForParam(int param, int otherwise) {
  if (param == 1 || param == 2) return 3;
  if (param == 3 || param == 4) return 5;
  if (param == 5) return 7;
  return otherwise;
}
