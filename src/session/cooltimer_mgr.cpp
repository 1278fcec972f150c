#include "session/cooltimer_mgr.h"

namespace {
CCooltimerMgr* s_instance = nullptr;
}  // namespace

CCooltimerMgr::CCooltimerMgr() = default;
CCooltimerMgr::~CCooltimerMgr() = default;

bool CCooltimerMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CCooltimerMgr();
  return true;
}

void CCooltimerMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CCooltimerMgr* CCooltimerMgr::GetInstance() { return s_instance; }
