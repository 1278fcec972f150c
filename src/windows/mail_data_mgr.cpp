#include "windows/mail_data_mgr.h"

namespace {
CMailDataMgr* s_instance = nullptr;
}  // namespace

CMailDataMgr::CMailDataMgr() = default;
CMailDataMgr::~CMailDataMgr() = default;

bool CMailDataMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CMailDataMgr();
  return true;
}

void CMailDataMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CMailDataMgr* CMailDataMgr::GetInstance() { return s_instance; }
