// The one place where the packet handler families are registered.

#include "mode/game_mode.h"

void RegisterGamePacketFamilies(GamePacketTable& table) {
  (void)table;  // the map packets' families register here
}
