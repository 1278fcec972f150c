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

void CRouletteDataMgr::SetResultItem(int prizeId) {
  m_resultItem = prizeId;
  m_resultPlace = {-1, -1};
  if (prizeId == -1) return;
  for (const auto& [place, prize] : m_prizes) {
    if (prize.itemId != prizeId) continue;
    m_resultPlace = place;
    return;
  }
}

void CRouletteDataMgr::SetStage(int stage, int flag, int flag2) {
  m_stage = stage;
  m_stageFlag = flag;
  m_stageFlag2 = flag2;
}

void CRouletteDataMgr::AddPrize(int row, int position, int itemId, int amount) {
  m_prizes[{row, position}] = Prize{itemId, amount};
  m_tableLoaded = true;
}

const CRouletteDataMgr::Prize* CRouletteDataMgr::FindPrize(int row, int position) const {
  const auto it = m_prizes.find({row, position});
  return it == m_prizes.end() ? nullptr : &it->second;
}

void CRouletteDataMgr::Clear() {
  m_prizes.clear();
  m_value = 0;
  m_row = 0;
  m_counters.fill(0);
  m_resultItem = -1;
  m_resultPlace = {-1, -1};
  m_stage = m_stageFlag = m_stageFlag2 = 0;
  m_tableLoaded = false;
  m_marker = {};
  m_spin = {};
}
