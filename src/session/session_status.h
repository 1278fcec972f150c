#pragma once
// The playing character's status: the account, the name, the look and state
// words, HP and SP, the status block, the cell given on entering a map, the
// cash-shop balances and the character's numbers. Part of CSession; code that
// needs only these includes this header and uses SessionStatus().
//
// The words the login, look, state, status and shop packets write stay
// public fields (the handlers store into them and every part of the game
// reads them); the name, the stat bonuses, the penalty and equipment-state
// words and the numbers sit behind the operations below.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "session/char_status.h"

struct CCharacterNumbers;

class CSessionStatus {
 public:
  static constexpr size_t kCharNameSize = 64;  // the terminator included

  // The name: a text of up to 63 bytes (the last byte stays the terminator);
  // a null name empties it. The getter answers a session buffer valid until
  // its next call.
  void SetCharacterName(const char name[kCharNameSize]);
  const char* GetCharacterName();
  // The sex is kept twice; reading brings the first copy into line with the
  // second. Setting stores the low bit in both.
  int GetSex();
  void SetSex(int value);
  // The job drawn for the character: m_job, or its mounted or riding variant
  // when the matching bit of m_bodyState is set.
  int GetDisplayJob() const;
  void SetStartPosition(int x, int y, int dir);
  // The cart value (m_charStatus.merchantValue): positive while the
  // character has a cart, when the equipment window labels its state with
  // message 223 and shows its cart button; the setter tells the open
  // equipment window.
  void SetEquipStateWord(int value);
  int EquipStateWord() const { return m_charStatus.merchantValue; }
  // Status value 4 of the status-update packet (the character's parameter 4,
  // where the parameter-change handler stores it): negative while the
  // character is penalised; items of type 18 are used only while it is 0 or more.
  int32_t PenaltyValue() const;
  // The six stat bonuses the status packets give (zeroed on entering a map).
  std::array<int32_t, 6>& StatBonus() { return m_statBonus; }
  const std::array<int32_t, 6>& StatBonus() const { return m_statBonus; }
  void ClearStatBonuses();
  // The character's numbers (experience, weight, status points, shop slots).
  CCharacterNumbers& Numbers() { return *m_numbers; }
  const CCharacterNumbers& Numbers() const { return *m_numbers; }
  // Before a character's first status packet: the numbers, the bonuses, the
  // equipment-state word and the name start over.
  void ResetCharacterStatus();
  // True for kind 7 while the logged-in account is an administrator account
  // of the client information (session_predicates.cpp).
  bool IsAdminOnType7(int kind) const;

  int32_t m_accountId = 0;  // the logged-in account; actor ids are compared with it
  // The character's look (changed by the look and state packets).
  int32_t m_job = 0;
  int32_t m_bodyState = 0;
  // The player's condition words of the actor-state packets: the state (stone,
  // freeze, stun...) and the health-state bits; the body-state bits above.
  int32_t m_playerState = 0;
  int32_t m_healthState = 0;
  int32_t m_sex = 0;
  int32_t m_sex2 = 0;  // the second copy GetSex brings m_sex back to
  int32_t m_hairStyle = 0;
  int32_t m_hairColor = 0;
  int32_t m_robeView = 0;
  int32_t m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0;
  CCharStatus m_charStatus;                            // levels, experience, zizu, weight
  int32_t m_startX = 0, m_startY = 0, m_startDir = 0;  // the cell and direction given on entering a map
  // The cash shop's balances (its list packet writes them) and whether the
  // account came through the publisher's portal.
  int32_t m_cashPoints = 0, m_bonusPoints = 0;
  int32_t m_portalAccount = 0;

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionStatus();
  ~CSessionStatus();

 private:
  char m_charName[kCharNameSize] = {};
  char m_charNameCopy[kCharNameSize] = {};  // GetCharacterName's answer
  std::array<int32_t, 6> m_statBonus{};
  std::unique_ptr<CCharacterNumbers> m_numbers;  // never null
};

// The live session seen as the character's status; asserts that the session is live.
CSessionStatus& SessionStatus();
