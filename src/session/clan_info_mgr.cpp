#include "session/clan_info_mgr.h"

namespace {
CClanInfoMgr* s_instance = nullptr;
}  // namespace

CClanInfoMgr::CClanInfoMgr() = default;
CClanInfoMgr::~CClanInfoMgr() = default;

bool CClanInfoMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CClanInfoMgr();
  return true;
}

void CClanInfoMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CClanInfoMgr* CClanInfoMgr::GetInstance() { return s_instance; }
