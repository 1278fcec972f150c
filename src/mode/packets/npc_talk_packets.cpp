// The NPC conversation's packets as a family of the game mode's packet
// table: the handlers live with the NPC windows; this registers their ids
// and passes each packet on.

#include "mode/game_mode.h"
#include "platform/byte_reader.h"
#include "windows/npc/npc_packets.h"

void CGameMode::RegisterNpcPackets(GamePacketTable& table) {
  for (const NpcPacketEntry& entry : GetNpcPacketHandlers()) table.Add(entry.id, &CGameMode::OnPacketNpc);
}

void CGameMode::OnPacketNpc(const uint8_t* packet, size_t length) {
  if (!packet || length < 2) return;
  if (NpcPacketHandler handle = FindNpcPacketHandler(plat::LoadLeU16(packet))) handle(packet, length);
}
