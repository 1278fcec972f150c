#pragma once
// What the login road leaves in the session for the game mode: the account
// values the account server gave at acceptance, and the chosen character's
// values copied from its slot record when it is selected. Plain records, the
// session's companions CSession::Login() and CSession::Character(), in a
// header of their own so that adding a field rebuilds only their users; code
// that needs only them includes this header and uses SessionLoginData() and
// SessionCharacterData().

#include <array>
#include <cstdint>
#include <list>
#include <string>

#include "platform/tick_stamp.h"
#include "session/character_info.h"

// Per login: written when the account server accepts the login; read by the
// character and map servers' requests.
struct CSessionLoginData {
  uint32_t loginKey1 = 0;
  uint32_t loginKey2 = 0;
  uint8_t sexByte = 0;                 // as sent to the character and map servers
  uint32_t lastLoginIp = 0;            // first octet in the lowest byte
  std::string lastLoginTime;           // at most 26 bytes
  std::string accountName;             // request 10008
  uint32_t acceptTick = 0;             // when the login was accepted (ms)
  std::array<uint8_t, 16> webToken{};  // 0x0ac4 only
  uint8_t sharingValue = 0;            // 0x0ac4 only
  // The name of the server the player logged in to; guild-emblem file names
  // begin with it.
  std::string loginServerName;
  // The character server chosen in the server list.
  std::string serverName;
  // The account's slot records as the character server listed them (at most
  // kMaxCharRecords; the first charRecordCount are in use). The login mode
  // fills them and the character windows read them; zeroed at start-up
  // (CSession::ResetCharacterState) and whenever another account logs in,
  // so no character of an earlier account can show.
  static constexpr int kMaxCharRecords = 68;
  std::array<CharacterInfo, kMaxCharRecords> charRecords{};
  int32_t charRecordCount = 0;
  void ClearCharRecords() {
    for (CharacterInfo& record : charRecords) record.bytes.fill(0);
    charRecordCount = 0;
  }
};

// The look of another character whose equipment the player views, as the
// viewed-equipment packets give it.
struct CViewedLook {
  std::string name;  // at most 24 bytes
  int32_t job = 0;
  int32_t sex = 0;
  int32_t head = 0;
  int32_t values[4] = {};  // four further appearance values, kept as sent
  int32_t look6 = 0;       // the values of look kinds 6 and 7
  int32_t look7 = 0;
};

// Per character: written when a character is selected (request 10009).
// Parameter n is the value the game's parameter-change packets set for
// their variable n (1 and 2 are 64-bit experience values).
struct CSessionCharacterData {
  static constexpr int kParamCount = 21;
  int32_t charId = 0;
  int32_t selectedSlot = 0;
  std::array<int64_t, kParamCount> params{};
  int32_t levelSideValue = 0;  // offset 24 of the slot record
  uint8_t extraByte = 0;       // offset 119
  // Look values beside the session's job, hair style, hair colour and robe.
  int32_t weapon = 0;
  int32_t shield = 0;
  int32_t headBottom = 0;
  int32_t headTop = 0;
  int32_t headMid = 0;
  int32_t bodyPalette = 0;
  int32_t bodyStyle = 0;
  // The swap-equipment set's ammunition: an inventory index, 0 none.
  int32_t swapAmmoIndex = 0;
  // Automatic feeding switched on (1), and the ids of the feeding schedules
  // in the time scheduler (0 none yet).
  uint8_t homunAutoFeed = 0;
  uint8_t petAutoFeed = 0;
  int32_t homunFeedScheduleId = 0;
  int32_t petFeedScheduleId = 0;
  // The last time ThrottleFiveSeconds let a call through, once it has.
  plat::TickStamp throttleTime;
  CViewedLook viewedLook;
  // The last values of a running average; emptied with the inventory.
  std::list<int32_t> runningAverage;
};

// The live session's companions; asserts that the session is live.
CSessionLoginData& SessionLoginData();
CSessionCharacterData& SessionCharacterData();
