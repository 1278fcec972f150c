#include "effect/effect_mgr.h"

#include <algorithm>
#include <new>

#include "app/lua_bridge.h"
#include "effect/effect.h"
#include "effect/effect_env.h"
#include "platform/assert.h"
#include "world/game_actor.h"

namespace {

CEffectMgr* s_instance = nullptr;

// The effects the map's effect-tool data addresses by launch order.
constexpr int kToolListIds[] = {974, 1025, 1039, 1073};

// The texture and colour the level-99 aura is shown in.
// "effect\" and lightning 3 in code page 949 (the digit escaped: an escape
// runs on over hex digits).
constexpr const char* kLevel99Texture = "effect\\\xB9\xF8\xB0\xB3\x33.bmp";

}  // namespace

CEffectMgr::CEffectMgr() { m_bReady = RegisterAll(m_registry); }

CEffectMgr::~CEffectMgr() {
  m_registry.clear();
  Clear();
}

bool CEffectMgr::CreateInstance() {
  if (s_instance) return false;
  auto* mgr = new (std::nothrow) CEffectMgr();
  if (!mgr) return false;
  if (!mgr->m_bReady) {
    delete mgr;
    return false;
  }
  s_instance = mgr;
  return true;
}

void CEffectMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CEffectMgr* CEffectMgr::GetInstance() { return s_instance; }

CEffectMgr& EffectMgr() {
  TOLV_ASSERT(s_instance != nullptr);
  return *s_instance;
}

bool CEffectMgr::HasToolList(int effectId) {
  return std::find(std::begin(kToolListIds), std::end(kToolListIds), effectId) != std::end(kToolListIds);
}

CEffect* CEffectMgr::LaunchEffect(int ownerId, int effectId, float x, float y, float z, int targetId, int param,
                                  bool reuse) {
  if (!CanLaunch(ownerId, effectId)) return nullptr;
  if (ownerId != 0) {
    CEffect* running = FindEffect(ownerId, effectId);
    if (running && (running->m_bLooping || reuse)) return running;
  }
  std::unique_ptr<CEffect> effect = CreateEffect(effectId);
  if (!effect) return nullptr;
  effect->SetOwner(ownerId);
  effect->SetTarget(targetId);
  effect->m_pos = C3dVector(x, y, z);
  effect->m_effectId = effectId;
  if (param != -1) effect->m_param = param;
  effect->Init();
  effect->InitSoundCues();
  CEffect* filed = AddEffect(ownerId, std::move(effect));
  bool force = false;
  if (!CallLuaFunction(EffectLua(), "IsForceRenderEffect", "d>b", effectId, &force)) force = false;
  filed->m_bForceRender = force;
  return filed;
}

void CEffectMgr::LaunchLevel99Effect(CGameActor* actor, bool show, int skip) {
  if (!actor || skip != 0) return;
  actor->RemoveAuraEffects();
  if (!show) return;
  const C3dVector& p = actor->m_pos;
  if (CEffect* effect = LaunchEffect(actor->m_gid, kLevel99Aura, p.x, p.y, p.z, 0, -1, false)) {
    effect->SetParticleName(kLevel99Texture);
    effect->SetParticleColor(80, 80, 255);
  }
}

void CEffectMgr::StopEffect(int ownerId, int effectId) {
  const auto owner = m_ownerEffects.find(ownerId);
  if (owner == m_ownerEffects.end()) return;
  EffectList& list = owner->second;
  const auto it =
      std::find_if(list.begin(), list.end(), [effectId](const auto& e) { return e->m_effectId == effectId; });
  if (it != list.end()) m_pendingRemoval.splice(m_pendingRemoval.end(), list, it);
}

void CEffectMgr::RemoveEffect(CEffect* effect) {
  if (!effect) return;
  const auto owner = m_ownerEffects.find(effect->m_ownerId);
  if (owner == m_ownerEffects.end()) return;
  EffectList& list = owner->second;
  const auto it = std::find_if(list.begin(), list.end(), [effect](const auto& e) { return e.get() == effect; });
  if (it != list.end()) m_pendingRemoval.splice(m_pendingRemoval.end(), list, it);
}

void CEffectMgr::ReleaseOwner(int ownerId) {
  const auto owner = m_ownerEffects.find(ownerId);
  if (owner != m_ownerEffects.end()) m_pendingRemoval.splice(m_pendingRemoval.end(), owner->second);
}

void CEffectMgr::Clear() {
  for (auto& [ownerId, list] : m_ownerEffects) m_pendingRemoval.splice(m_pendingRemoval.end(), list);
  m_ownerEffects.clear();
  m_toolEffects.clear();
  DeletePending();
}

void CEffectMgr::ClearMapEffects() {
  ReleaseOwner(0);
  m_toolEffects.clear();
}

CEffect* CEffectMgr::FindEffect(int ownerId, int effectId) const {
  const auto owner = m_ownerEffects.find(ownerId);
  if (owner == m_ownerEffects.end()) return nullptr;
  for (const auto& effect : owner->second)
    if (effect->m_effectId == effectId) return effect.get();
  return nullptr;
}

std::unique_ptr<CEffect> CEffectMgr::CreateEffect(int effectId) {
  const auto it = m_registry.find(effectId);
  if (it == m_registry.end()) return nullptr;
  return std::unique_ptr<CEffect>(it->second->Create());
}

CEffect* CEffectMgr::AddEffect(int ownerId, std::unique_ptr<CEffect> effect) {
  CEffect* raw = effect.get();
  if (!raw) return nullptr;
  m_ownerEffects[ownerId].push_back(std::move(effect));
  if (HasToolList(raw->m_effectId)) m_toolEffects[raw->m_effectId].push_back(raw);
  return raw;
}

CEffect* CEffectMgr::GetToolEffect(int effectId, unsigned index) const {
  const auto it = m_toolEffects.find(effectId);
  if (it == m_toolEffects.end() || index >= it->second.size()) return nullptr;
  return it->second[index];
}

void CEffectMgr::ForgetToolEffect(const CEffect* effect) {
  const auto it = m_toolEffects.find(effect->m_effectId);
  if (it != m_toolEffects.end()) std::erase(it->second, effect);
}

bool CEffectMgr::CanLaunch(int ownerId, int effectId) const {
  if (effectId < 0 || effectId > kMaxEffectId) return false;
  if ((effectId == kLevel150Aura || effectId == kLevel150AuraSub) && HasEffect(ownerId, kLevel99Aura)) return false;
  return true;
}

void CEffectMgr::ProcessAll() {
  for (auto& [ownerId, list] : m_ownerEffects) {
    for (auto it = list.begin(); it != list.end();) {
      if ((*it)->EndIfFinished())
        m_pendingRemoval.splice(m_pendingRemoval.end(), list, it++);
      else
        ++it;
    }
    for (auto it = list.begin(); it != list.end();) {
      CEffect* effect = it->get();
      ++it;
      effect->FrameTick(ownerId);
    }
  }
}

void CEffectMgr::RenderAll() {
  for (auto& [ownerId, list] : m_ownerEffects)
    for (const auto& effect : list) effect->RenderIfVisible();
}

void CEffectMgr::DeletePending() {
  // Effects that end while these are deleted wait for the next frame.
  EffectList doomed;
  doomed.swap(m_pendingRemoval);
  for (const auto& effect : doomed) {
    effect->ReleaseParticles();
    ForgetToolEffect(effect.get());
  }
}

size_t CEffectMgr::GetRunningCount() const {
  size_t n = 0;
  for (const auto& [ownerId, list] : m_ownerEffects) n += list.size();
  return n;
}
