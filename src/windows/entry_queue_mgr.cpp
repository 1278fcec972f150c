#include "windows/entry_queue_mgr.h"

namespace {
CEntryQueueMgr* s_instance = nullptr;
}  // namespace

CEntryQueueMgr::CEntryQueueMgr() = default;
CEntryQueueMgr::~CEntryQueueMgr() = default;

bool CEntryQueueMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CEntryQueueMgr();
  return true;
}

void CEntryQueueMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CEntryQueueMgr* CEntryQueueMgr::GetInstance() { return s_instance; }
