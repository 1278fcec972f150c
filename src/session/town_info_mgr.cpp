#include "session/town_info_mgr.h"

namespace {
CTownInfoMgr* s_instance = nullptr;
}  // namespace

CTownInfoMgr::CTownInfoMgr() = default;
CTownInfoMgr::~CTownInfoMgr() = default;

bool CTownInfoMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CTownInfoMgr();
  return true;
}

void CTownInfoMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CTownInfoMgr* CTownInfoMgr::GetInstance() { return s_instance; }

bool CTownInfoMgr::Load() {
  // The script table itself is read by the session's table group; until then
  // the table stays empty, which every reader accepts.
  return true;
}
