#include "effect/effect_memory_mgr.h"

namespace {
CEffectMemoryMgr* s_instance = nullptr;
}  // namespace

CEffectMemoryMgr::CEffectMemoryMgr() = default;
CEffectMemoryMgr::~CEffectMemoryMgr() = default;

bool CEffectMemoryMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CEffectMemoryMgr();
  return true;
}

void CEffectMemoryMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CEffectMemoryMgr* CEffectMemoryMgr::GetInstance() { return s_instance; }
