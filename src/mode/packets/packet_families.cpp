// The one place where the packet handler families are registered, in this
// order (a later family may take over an id of an earlier one). A family
// kept outside the game mode's class registers in one line too:
// table.AddFamily<CItemPackets>() for a handler class with Ids() and Handle,
// table.AddEach(GetNpcPacketHandlers()) for a list of {id, handle} entries.

#include "mode/game_mode.h"
#include "windows/npc/npc_packets.h"
#include "mode/packets/item_packets.h"
#include "mode/packets/shop_packets.h"
#include "mode/packets/trade_packets.h"
#include "mode/packets/mail_packets.h"
#include "mode/packets/small_packets.h"
#include "mode/packets/cart_packets.h"

void RegisterGamePacketFamilies(GamePacketTable& table) {
  CGameMode::RegisterCorePackets(table);
  CGameMode::RegisterMapEntryPackets(table);
  CGameMode::RegisterActorPackets(table);
  CGameMode::RegisterUnitStatusPackets(table);
  CGameMode::RegisterEquipSwapPackets(table);
  CGameMode::RegisterGuildPackets(table);
  CGameMode::RegisterGroundItemPackets(table);
  CGameMode::RegisterParameterPackets(table);
  CGameMode::RegisterStatusSkillPackets(table);
  CGameMode::RegisterActorStatePackets(table);
  CGameMode::RegisterPartyPackets(table);
  CGameMode::RegisterFriendPackets(table);
  CGameMode::RegisterCameraInfoPackets(table);
  CGameMode::RegisterSkillCastPackets(table);
  CGameMode::RegisterSkillFailPackets(table);
  CGameMode::RegisterGroundSkillPackets(table);
  CGameMode::RegisterSkillDamagePackets(table);
  CGameMode::RegisterSkillUsePackets(table);
  CGameMode::RegisterAttackNoticePackets(table);
  CGameMode::RegisterEffectNoticePackets(table);
  CGameMode::RegisterPetPackets(table);
  RegisterSmallPackets(table);
  table.AddEach(GetNpcPacketHandlers());
  table.AddFamily<CItemPackets>();
  table.AddFamily<CShopPackets>();
  table.AddFamily<CTradePackets>();
  table.AddFamily<CMailPackets>();
  table.AddFamily<CCartPackets>();
  CGameMode::RegisterChatPackets(table);
}
