#pragma once
// One chat prohibition this client gave: kept in the session's list and in
// "ProhibitionLog.gd" beside the program's data folder.

#include <cstdint>

struct CProhibitionRecord {
  int32_t targetId = 0;  // the id the game mode passed (the list window's "AID")
  int32_t foundId = 0;   // the id of the actor the world returned for it
  int32_t minutes = 0;
  uint32_t date = 0;  // year << 16 | month << 8 | day
  uint32_t time = 0;  // hour << 16 | minute << 8 | second
  char targetName[32] = {};
  char serverName[32] = {};
};
