#pragma once
// The particle pools: one per particle kind (quads, sprite particles, .str
// particles), kept by the process-wide CEffectMemoryMgr. A pool starts
// empty, grows by one heap particle whenever it is asked for one and has none
// idle, and keeps every particle it ever made until it is destroyed; the
// particle idle longest is handed out first. Effects reach the pools only
// through the four factory functions at the end.
//
// Ownership: a pool owns its idle particles; an acquired particle is lent to
// the effect that acquired it until that effect releases it. One instance,
// made by the start-up chain of managers and deleted by its teardown.
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <vector>

class CParticle;
class CSpriteParticle;
class CEZ2STRParticle;

class IEffectMemoryPool {
 public:
  virtual ~IEffectMemoryPool() = default;
  // An idle particle, reset, or a new one; null when memory runs out.
  virtual CParticle* Acquire() = 0;
  // Takes the particle back as it is (nothing is reset). False, and nothing
  // changes, for null and for a particle already idle in the pool: a second
  // release would let two effects share one particle and delete it twice.
  virtual bool Release(CParticle* particle) = 0;
};

template <class T>
class CEffectMemoryPool : public IEffectMemoryPool {
 public:
  CParticle* Acquire() override {
    if (!m_free.empty()) {
      T* particle = m_free.front().release();
      m_free.pop_front();
      particle->m_idleInPool = false;
      particle->Reset();
      return particle;
    }
    return new (std::nothrow) T(0.0f, 0.0f, 0.0f, -1);
  }
  // O(1): the particle carries its own "idle in the pool" mark, so no scan of
  // the queue is needed however large the pool has grown.
  bool Release(CParticle* particle) override {
    T* own = static_cast<T*>(particle);
    if (!own || own->m_idleInPool) return false;
    own->m_idleInPool = true;
    m_free.emplace_back(own);
    return true;
  }
  size_t IdleCount() const { return m_free.size(); }

 private:
  std::deque<std::unique_ptr<T>> m_free;
};

class CEffectMemoryMgr {
 public:
  // False when an instance already exists (that one stays) or the pools
  // could not be built.
  static bool CreateInstance();
  // Deletes the instance and its idle particles, if any; safe to call again.
  static void DestroyInstance();
  static CEffectMemoryMgr* GetInstance();

  ~CEffectMemoryMgr();
  CEffectMemoryMgr(const CEffectMemoryMgr&) = delete;
  CEffectMemoryMgr& operator=(const CEffectMemoryMgr&) = delete;

  // Appends the three pools in kind order; false, with the message box
  // "Input sequence is incorrect.", when the vector does not hold the pools of
  // the kinds before.
  bool BuildPools();
  // The pool of that kind (0, 1 or 2); null for any other kind.
  CParticle* Acquire(int32_t kind);
  // False when the pool refuses the particle (see IEffectMemoryPool) or the
  // kind has no pool.
  bool Release(int32_t kind, CParticle* particle);
  // Idle particles of a kind (tests and benchmarks).
  size_t IdleCount(int32_t kind) const;

  bool m_built = false;
  std::vector<std::unique_ptr<IEffectMemoryPool>> m_pools;

 private:
  CEffectMemoryMgr();
};

// Take a particle of that kind from its pool at (x, y, z) with those render
// flags (m_poolKind records the kind); null when there is no pool manager or
// memory runs out.
CParticle* AcquireParticle(float x, float y, float z, int32_t renderFlags);
CSpriteParticle* AcquireSpriteParticle(float x, float y, float z, int32_t renderFlags);
CEZ2STRParticle* AcquireEZ2STRParticle(float x, float y, float z, int32_t renderFlags);
// Gives the particle back to the pool of its kind, after dropping the locks
// on the resources it holds (an idle particle keeps no resource alive); with
// no pool manager left the particle is deleted. Null does nothing. Releasing
// a particle that is already idle is a fault of the calling effect: the pool
// refuses it, and debug builds stop on the assertion.
void ReleaseParticle(CParticle* particle);
