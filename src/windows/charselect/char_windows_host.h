#pragma once
// What the character select and make windows (277, 278) need of the login
// mode, which lives above the windows: the account's slot records, the make
// record, the saved make values, the slot counts and blocked characters the
// character server sent, the second-password state and the character menu.
// The mode library installs its implementation at start-up; tests install a
// fake. Without one the windows show empty slots and send nothing. Main
// thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/character_info.h"

// Packet 0x082d's counts.
struct CharSlotCounts {
  int normal = 0;
  int premium = 0;
  int billing = 0;
  int openLimit = 0;       // an empty slot below both limits can be used
  int creatableLimit = 0;  // an add request checks this one only
};

// One entry of packet 0x020d: a character that can be neither played nor
// deleted, with the text to show.
struct BlockedChar {
  int32_t charId = 0;
  std::string text;
};

// What the second-password keypad reads of the exchange with the server.
struct SecondPasswordValues {
  uint32_t seed = 0;       // the keypad seed of the last state packet
  uint32_t accountId = 0;  // written into every PIN packet
  bool newPin = false;     // the server asked for a new PIN (modes 4 and 5)
  int mode = 0;            // 0 none, 1 no window, 2 check, 3 change, 4 create, 5 create without presses
};

class CharWindowsHost {
 public:
  virtual ~CharWindowsHost() = default;
  // The stored record whose slot byte is the slot (login message 8), or null.
  virtual CharacterInfo* FindSlot(int slot) = 0;
  // The highest slot byte among the stored records; -1 when there are none.
  virtual int HighestSlot() = 0;
  // The record being made or chosen; its slot byte is the current slot.
  virtual CharacterInfo& MakeRecord() = 0;
  // The eight saved make values: six stats, hair colour, hair style.
  virtual std::array<int32_t, 8> MakeParams() = 0;
  virtual CharSlotCounts SlotCounts() = 0;
  virtual int CharCount() = 0;
  virtual std::vector<BlockedChar> BlockedChars() = 0;
  // 1 while the account uses a second password.
  virtual int SecondPasswordState() = 0;
  // Adds a character-menu entry ('-' move, '.' move here, '/' rename); with
  // append false the menu starts anew. False when the menu stays empty.
  virtual bool AddCharMenuEntry(int action, bool append) = 0;
  // The sex-dependent job names for a sex byte.
  virtual void SetSexJobNames(int sex) = 0;
  // The pending rename the server accepted: its character id and new name.
  virtual bool AcceptedRename(int32_t* charId, std::string* name) = 0;
  // The keypad's values; without a login mode all zero.
  virtual SecondPasswordValues SecondPassword() { return {}; }
  // The left mouse button this frame: 0 none, 1 pressed, 2 held, 3 released,
  // 4 double click; 0 without a login mode.
  virtual int LeftButtonState() { return 0; }
  // The rename request about to be sent (the character id and the new name),
  // for the answer's handling.
  virtual void SetPendingRename(int32_t charId, const std::string& name) {
    (void)charId;
    (void)name;
  }
};

void SetCharWindowsHost(CharWindowsHost* host);
CharWindowsHost* GetCharWindowsHost();
