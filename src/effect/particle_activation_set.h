#pragma once
// Which particles of an effect's fixed set are alive: a map from particle to
// an alive flag, ordered by the particle's address, with the count of live
// ones. Births take the first dead particle in that order. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>

class CParticle;

class ParticleActivationSet {
 public:
  // Inserts the particle as dead when it is not in the set yet.
  void Add(CParticle* particle);
  // The first dead particle, now alive; null when all are alive.
  CParticle* ActivateNext();
  // Marks a live particle of the set dead.
  void Deactivate(CParticle* particle);
  // False for a particle not in the set.
  bool IsActive(CParticle* particle) const;
  void Clear();
  int32_t GetActiveCount() const { return m_activeCount; }
  size_t Size() const { return m_alive.size(); }

 private:
  std::map<CParticle*, bool> m_alive;
  int32_t m_activeCount = 0;
};
