#include "session/champion_monster_mgr.h"

namespace {
CChampionMonsterMgr* s_instance = nullptr;
}  // namespace

CChampionMonsterMgr::CChampionMonsterMgr() = default;
CChampionMonsterMgr::~CChampionMonsterMgr() = default;

bool CChampionMonsterMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CChampionMonsterMgr();
  return true;
}

void CChampionMonsterMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CChampionMonsterMgr* CChampionMonsterMgr::GetInstance() { return s_instance; }

bool CChampionMonsterMgr::Load() {
  // The script table itself is read by the session's table group; until then
  // the table stays empty, which every reader accepts.
  return true;
}
