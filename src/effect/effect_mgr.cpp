#include "effect/effect_mgr.h"

namespace {
CEffectMgr* s_instance = nullptr;
}  // namespace

CEffectMgr::CEffectMgr() = default;
CEffectMgr::~CEffectMgr() = default;

bool CEffectMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CEffectMgr();
  return true;
}

void CEffectMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CEffectMgr* CEffectMgr::GetInstance() { return s_instance; }
