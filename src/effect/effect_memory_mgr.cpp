#include "effect/effect_memory_mgr.h"

#include <cassert>
#include <cstdio>

#include "effect/ez2str_particle.h"
#include "effect/particle.h"
#include "effect/sprite_particle.h"
#include "platform/assert.h"
#include "platform/message_box.h"

namespace {

CEffectMemoryMgr* s_instance = nullptr;

template <class T>
T* AcquireKind(int32_t kind, float x, float y, float z, int32_t renderFlags) {
  CEffectMemoryMgr* mgr = CEffectMemoryMgr::GetInstance();
  auto* particle = static_cast<T*>(mgr ? mgr->Acquire(kind) : nullptr);
  if (!particle) return nullptr;
  particle->m_poolKind = kind;
  particle->m_pos = C3dVector(x, y, z);
  particle->m_renderFlags = renderFlags;
  return particle;
}

}  // namespace

CEffectMemoryMgr::CEffectMemoryMgr() { m_built = BuildPools(); }

CEffectMemoryMgr::~CEffectMemoryMgr() = default;

bool CEffectMemoryMgr::CreateInstance() {
  if (s_instance) return false;
  auto* mgr = new (std::nothrow) CEffectMemoryMgr();
  if (!mgr) return false;
  s_instance = mgr;
  if (!mgr->m_built) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CEffectMemoryMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CEffectMemoryMgr* CEffectMemoryMgr::GetInstance() { return s_instance; }

bool CEffectMemoryMgr::BuildPools() {
  auto fail = [] {
    plat::ShowMessageBox("CEffectMemoryMgr error", "Input sequence is incorrect.", plat::MsgButtons::Ok);
    return false;
  };
  if (!m_pools.empty()) return fail();
  m_pools.push_back(std::make_unique<CEffectMemoryPool<CParticle>>());
  if (m_pools.size() != kParticleSprite) return fail();
  m_pools.push_back(std::make_unique<CEffectMemoryPool<CSpriteParticle>>());
  if (m_pools.size() != kParticleStr) return fail();
  m_pools.push_back(std::make_unique<CEffectMemoryPool<CEZ2STRParticle>>());
  return true;
}

CParticle* CEffectMemoryMgr::Acquire(int32_t kind) {
  if (kind < 0 || static_cast<size_t>(kind) >= m_pools.size() || !m_pools[static_cast<size_t>(kind)]) return nullptr;
  return m_pools[static_cast<size_t>(kind)]->Acquire();
}

bool CEffectMemoryMgr::Release(int32_t kind, CParticle* particle) {
  if (kind < 0 || static_cast<size_t>(kind) >= m_pools.size() || !m_pools[static_cast<size_t>(kind)]) return false;
  return m_pools[static_cast<size_t>(kind)]->Release(particle);
}

size_t CEffectMemoryMgr::IdleCount(int32_t kind) const {
  switch (kind) {
    case kParticleQuad:
      return static_cast<const CEffectMemoryPool<CParticle>&>(*m_pools[0]).IdleCount();
    case kParticleSprite:
      return static_cast<const CEffectMemoryPool<CSpriteParticle>&>(*m_pools[1]).IdleCount();
    case kParticleStr:
      return static_cast<const CEffectMemoryPool<CEZ2STRParticle>&>(*m_pools[2]).IdleCount();
    default:
      return 0;
  }
}

CParticle* AcquireParticle(float x, float y, float z, int32_t renderFlags) {
  return AcquireKind<CParticle>(kParticleQuad, x, y, z, renderFlags);
}

CSpriteParticle* AcquireSpriteParticle(float x, float y, float z, int32_t renderFlags) {
  return AcquireKind<CSpriteParticle>(kParticleSprite, x, y, z, renderFlags);
}

CEZ2STRParticle* AcquireEZ2STRParticle(float x, float y, float z, int32_t renderFlags) {
  return AcquireKind<CEZ2STRParticle>(kParticleStr, x, y, z, renderFlags);
}

void ReleaseParticle(CParticle* particle) {
  if (!particle) return;
  if (particle->m_idleInPool) {
    // Already given back: the pool owns it now and refuses it again.
    TOLV_ASSERT(!"a particle was released twice");
    return;
  }
  if (particle->m_poolKind == kParticleSprite) static_cast<CSpriteParticle*>(particle)->DropResources();
  if (particle->m_poolKind == kParticleStr) static_cast<CEZ2STRParticle*>(particle)->DropResource();
  if (CEffectMemoryMgr* mgr = CEffectMemoryMgr::GetInstance())
    mgr->Release(particle->m_poolKind, particle);
  else
    delete particle;
}
