// The own companions' records: their start values, counters, targets and
// which actors are the player's own.

#include "session/session_companions.h"

#include <cstring>

namespace {

// "용병" in code page 949: the mercenary's name until the server names it.
const char kDefaultMercName[] = "\xBF\xEB\xBA\xB4";

}  // namespace

void CSessionCompanions::ResetCompanionState() {
  m_petId = -1;
  std::memset(m_petName, 0, sizeof m_petName);
  m_petClass = -1;
  m_petStateWords = {1, 100, 100, 100, -1, 100};
  m_petAccessory = 0;
  ResetPetTalkTable();
  m_homunId = -1;
  std::memset(m_homunName, 0, sizeof m_homunName);
  // Eight 0, then -1, 1, 0, 999999, 0, 999999, 100, one word the reset
  // leaves alone, 0, 999999, 100, 100, 0.
  const int32_t keptHomunWord = m_homunStatus[15];
  m_homunStatus = {0, 0, 0, 0, 0, 0, 0, 0, -1, 1, 0, 999999, 0, 999999, 100, keptHomunWord, 0, 999999, 100, 100, 0};
  m_homunCounters.fill(0);
  m_mercId = -1;
  std::memset(m_mercName, 0, sizeof m_mercName);
  std::memcpy(m_mercName, kDefaultMercName, sizeof kDefaultMercName);
  m_mercStatus = {0, 0, 0, 0, 0, 0, 0, 0, 0, 999999, -1, 1, 0, 999999, 0, 0, 0, 0, 0};
  m_mercCounters.fill(0);
  m_companionTargets.fill(-1);
  m_homunFlagByte = m_homunAccessory = m_homunAttackRange = 0;
  m_ownHomunOnMap = m_ownMercOnMap = 0;
}

void CSessionCompanions::ResetHomunCounters() { m_homunCounters.fill(0); }

void CSessionCompanions::ResetMercCounters() {
  for (size_t i = 0; i < m_mercCounters.size(); ++i) {
    if (i != 4) m_mercCounters[i] = 0;  // the fifth is the AI switch, an option
  }
}

bool CSessionCompanions::IsHomunActor(int id) const { return id != -1 && id == m_homunId; }
bool CSessionCompanions::IsMercActor(int id) const { return id != -1 && id == m_mercId; }
bool CSessionCompanions::IsPetActor(int id) const { return id != -1 && id == m_petId; }

bool CSessionCompanions::IsOwnCompanionActor(int id) const {
  return id != -1 && (id == m_homunId || id == m_mercId || id == m_petId || id == m_extraCompanionId);
}

void CSessionCompanions::SetTripleWord(int value, int which) {
  if (which >= 0 && which <= 2) m_companionTargets[which] = value;
}

int CSessionCompanions::GetTripleWord() const {
  if (m_companionTargets[2] != -1) return m_companionTargets[2];
  if (m_companionTargets[1] != -1) return m_companionTargets[1];
  return m_companionTargets[0];
}

void CSessionCompanions::ResetCompanionTargets(bool a, bool b, bool c) {
  if (a) m_companionTargets[2] = -1;
  if (b) m_companionTargets[1] = -1;
  if (c) m_companionTargets[0] = -1;
}
