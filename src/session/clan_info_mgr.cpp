#include "session/clan_info_mgr.h"

#include <new>

namespace {
CClanInfoMgr* s_instance = nullptr;
}  // namespace

CClanInfoMgr::CClanInfoMgr() {
  Reset();
  m_bOk = true;
}

CClanInfoMgr::~CClanInfoMgr() = default;

bool CClanInfoMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CClanInfoMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CClanInfoMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CClanInfoMgr* CClanInfoMgr::GetInstance() { return s_instance; }

void CClanInfoMgr::Reset() {
  m_clanName.clear();
  m_masterName.clear();
  m_mapName.clear();
  m_infoNumber = 0;
  m_onlineCount = 0;
  m_secondCount = 0;
  m_clanId = 0;
  m_bInClan = false;
  m_relatedClans.clear();
}
