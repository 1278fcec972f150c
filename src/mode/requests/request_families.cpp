// The one place where the request message families are registered, in this
// order (a later family may take over a code of an earlier one).

#include "mode/game_mode.h"

void RegisterGameRequestFamilies(GameRequestTable& table) {
  CGameMode::RegisterLocalRequests(table);
  CGameMode::RegisterEquipSwapRequests(table);
  CGameMode::RegisterSocialRequests(table);
}
