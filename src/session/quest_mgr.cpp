#include "session/quest_mgr.h"

namespace {
CQuestMgr* s_instance = nullptr;
}  // namespace

CQuestMgr::CQuestMgr() = default;
CQuestMgr::~CQuestMgr() = default;

bool CQuestMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CQuestMgr();
  return true;
}

void CQuestMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CQuestMgr* CQuestMgr::GetInstance() { return s_instance; }
