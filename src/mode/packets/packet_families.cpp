// The one place where the packet handler families are registered.

#include "mode/game_mode.h"

void RegisterGamePacketFamilies(GamePacketTable& table) {
  CGameMode::RegisterEquipSwapPackets(table);
  CGameMode::RegisterItemPackets(table);
  CGameMode::RegisterShopPackets(table);
}
