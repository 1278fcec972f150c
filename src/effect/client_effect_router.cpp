#include "effect/client_effect_router.h"

#include "effect/effect.h"
#include "effect/effect_mgr.h"

CTolvEffect* CClientEffectRouter::CreateObjectEffect(CAbleToMakeEffect*, int, const C3dVector&, bool) {
  return nullptr;
}

CGameObject* CClientEffectRouter::AsGameObject(CTolvEffect*) { return nullptr; }

CTolvEffect* CClientEffectRouter::AsObjectEffect(CGameObject*) { return nullptr; }

int CClientEffectRouter::GetEffectId(const CTolvEffect*) { return -1; }

int CClientEffectRouter::GetEffectFrame(const CTolvEffect*) { return 0; }

int CClientEffectRouter::GetEffectLifetime(const CTolvEffect*) { return 0; }

void CClientEffectRouter::SetEffectLifetime(CTolvEffect*, int) {}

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

void CClientEffectRouter::SetOrbCount(CEffect*, int) {}

void CClientEffectRouter::SetEffectParam(CEffect* effect, int value) {
  if (effect && value != -1) effect->m_count = value;
}

void CClientEffectRouter::ProcessPooled() {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->ProcessAll();
}

void CClientEffectRouter::ClearPooled() {
  if (CEffectMgr* mgr = CEffectMgr::GetInstance()) mgr->Clear();
}
