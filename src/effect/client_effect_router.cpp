#include "effect/client_effect_router.h"

#include "effect/effect.h"
#include "effect/effect_mgr.h"
#include "effect/tolv_effect.h"
#include "world/able_to_make_effect.h"

CTolvEffect* CClientEffectRouter::CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                                     bool forceRender) {
  if (!owner) return nullptr;
  auto* effect = new CTolvEffect;
  effect->m_forceRender = forceRender ? 1 : 0;
  effect->Init(owner, effectId, offset.x, offset.y, offset.z);
  return effect;
}

CGameObject* CClientEffectRouter::AsGameObject(CTolvEffect* effect) { return effect; }

CTolvEffect* CClientEffectRouter::AsObjectEffect(CGameObject* object) { return dynamic_cast<CTolvEffect*>(object); }

int CClientEffectRouter::GetEffectId(const CTolvEffect* effect) { return effect ? effect->m_effectId : -1; }

int CClientEffectRouter::GetEffectFrame(const CTolvEffect* effect) { return effect ? effect->m_frame : 0; }

int CClientEffectRouter::GetEffectLifetime(const CTolvEffect* effect) { return effect ? effect->m_lifetime : 0; }
int CClientEffectRouter::GetTableLifetime(int effectId) { return CTolvEffect::TableLifetime(effectId); }

void CClientEffectRouter::SetEffectLifetime(CTolvEffect* effect, int frames) {
  if (effect) effect->m_lifetime = frames;
}

void CClientEffectRouter::RenderPooled() {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->RenderAll();
}

void CClientEffectRouter::LoadPooledToolData() {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->LoadEffectToolData();
}

bool CClientEffectRouter::IsRegistered(int effectId) {
  const CEffectMgr* mgr = CEffectMgr::GetInstance();
  return mgr && mgr->IsRegistered(effectId);
}

CEffect* CClientEffectRouter::LaunchPooled(int ownerId, int effectId, float x, float y, float z, int targetId,
                                           int param, int reuse) {
  CEffectMgr* mgr = CEffectMgr::GetInstance();
  return mgr ? mgr->LaunchEffect(ownerId, effectId, x, y, z, targetId, param, reuse != 0) : nullptr;
}

void CClientEffectRouter::StopPooled(int ownerId, int effectId) {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->StopEffect(ownerId, effectId);
}

bool CClientEffectRouter::HasPooled(int ownerId, int effectId) {
  const CEffectMgr* mgr = CEffectMgr::GetInstance();
  return mgr && mgr->HasEffect(ownerId, effectId);
}

bool CClientEffectRouter::RestartPooled(int ownerId, int effectId) {
  const CEffectMgr* mgr = CEffectMgr::GetInstance();
  CEffect* effect = mgr ? mgr->FindEffect(ownerId, effectId) : nullptr;
  if (!effect) return false;
  effect->Init();
  return true;
}

void CClientEffectRouter::SetOrbCount(CEffect*, int) {}

void CClientEffectRouter::SetEffectParam(CEffect* effect, int value) {
  if (effect && value != -1) effect->m_count = value;
}

void CClientEffectRouter::LaunchLevel99(CGameActor* actor, bool show, int skip) {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->LaunchLevel99Effect(actor, show, skip);
}

void CClientEffectRouter::EndPooledIfFinished(int ownerId, int effectId) {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance())
    if (CEffect* effect = mgr->FindEffect(ownerId, effectId)) effect->EndIfFinished();
}

void CClientEffectRouter::ProcessPooled() {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->ProcessAll();
}

void CClientEffectRouter::RemovePooled(CEffect* effect) {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->RemoveEffect(effect);
}

void CClientEffectRouter::ClearPooled() {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->Clear();
}
