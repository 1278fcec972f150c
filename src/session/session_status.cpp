// The playing character's status: the name and sex accessors, the displayed
// job, the start cell, the equipment-state word and the per-character reset.

#include "session/session_status.h"

#include <cstring>

#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session_windows.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {

struct DisplayJobRule {
  int job;
  int bit;
  int result;
};

constexpr DisplayJobRule kDisplayJobRules[] = {
    {7, 0x20, 13},           {14, 0x20, 21},          {4008, 0x20, 4014},      {4030, 0x20, 4036},
    {4015, 0x20, 4022},      {4037, 0x20, 4044},      {4066, 0x20, 4082},      {4073, 0x20, 4083},
    {4102, 0x20, 4110},      {4054, 0x80000, 4080},   {4060, 0x80000, 4081},   {4096, 0x80000, 4109},
    {4054, 0x800000, 4088},  {4060, 0x800000, 4089},  {4054, 0x1000000, 4090}, {4060, 0x1000000, 4091},
    {4054, 0x2000000, 4092}, {4060, 0x2000000, 4093}, {4054, 0x4000000, 4094}, {4060, 0x4000000, 4095},
    {4047, 0x8000, 4048},    {4056, 0x200000, 4084},  {4062, 0x200000, 4085},  {4098, 0x200000, 4111},
    {4058, 0x400000, 4086},  {4064, 0x400000, 4087},  {4100, 0x400000, 4112},  {4226, 0x8000, 4238},
};

}  // namespace

CSessionStatus::CSessionStatus() : m_numbers(std::make_unique<CCharacterNumbers>()) {}
CSessionStatus::~CSessionStatus() = default;

void CSessionStatus::SetCharacterName(const char name[kCharNameSize]) {
  std::memset(m_charName, 0, sizeof m_charName);
  // The name is a text of up to 63 bytes; the last byte stays the terminator.
  if (name) std::memcpy(m_charName, name, strnlen(name, sizeof m_charName - 1));
}

const char* CSessionStatus::GetCharacterName() {
  std::memcpy(m_charNameCopy, m_charName, sizeof m_charName);
  return m_charNameCopy;
}

int CSessionStatus::GetSex() {
  if (m_sex != m_sex2) m_sex = m_sex2;
  return m_sex;
}

void CSessionStatus::SetSex(int value) { m_sex = m_sex2 = value & 1; }

int32_t CSessionStatus::PenaltyValue() const { return static_cast<int32_t>(SessionCharacterData().params[4]); }

int CSessionStatus::GetDisplayJob() const {
  for (const DisplayJobRule& rule : kDisplayJobRules) {
    if (m_job == rule.job && (m_bodyState & rule.bit)) return rule.result;
  }
  return m_job;
}

void CSessionStatus::SetStartPosition(int x, int y, int dir) {
  m_startX = x;
  m_startY = y;
  m_startDir = dir;
}

void CSessionStatus::SetEquipStateWord(int value) {
  m_charStatus.merchantValue = value;
  NotifySessionWindow(kWndEquip, kMsgRefresh);
}

void CSessionStatus::ClearStatBonuses() { m_statBonus.fill(0); }

void CSessionStatus::ResetCharacterStatus() {
  m_numbers->Reset();
  m_charStatus.baseExp = m_charStatus.jobExp = 0;
  m_charStatus.baseExpNext = m_charStatus.jobExpNext = CCharStatus::kStartExpNext;
  m_statBonus.fill(0);
  m_charStatus.merchantValue = 0;
  std::memset(m_charName, 0, sizeof m_charName);
}
