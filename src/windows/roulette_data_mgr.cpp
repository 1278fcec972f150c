#include "windows/roulette_data_mgr.h"

namespace {
CRouletteDataMgr* s_instance = nullptr;
}  // namespace

CRouletteDataMgr::CRouletteDataMgr() = default;
CRouletteDataMgr::~CRouletteDataMgr() = default;

bool CRouletteDataMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CRouletteDataMgr();
  return true;
}

void CRouletteDataMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CRouletteDataMgr* CRouletteDataMgr::GetInstance() { return s_instance; }
