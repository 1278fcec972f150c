#include "world/ui_resource_mgr.h"

namespace {
CUIResourceMgr* s_instance = nullptr;
}  // namespace

CUIResourceMgr::CUIResourceMgr() = default;
CUIResourceMgr::~CUIResourceMgr() = default;

bool CUIResourceMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CUIResourceMgr();
  return true;
}

void CUIResourceMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CUIResourceMgr* CUIResourceMgr::GetInstance() { return s_instance; }
