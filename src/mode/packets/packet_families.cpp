// The one place where the packet families are registered (packet_route.h
// says how a family is written), in this order. No id may be registered
// twice: a test walks the table.

#include "mode/game_mode.h"
#include "mode/packets/actor_packets.h"
#include "mode/packets/actor_state_packets.h"
#include "mode/packets/announce_packets.h"
#include "mode/packets/attack_notice_packets.h"
#include "mode/packets/buying_store_packets.h"
#include "mode/packets/camera_info_packet.h"
#include "mode/packets/cart_packets.h"
#include "mode/packets/chat_packets.h"
#include "mode/packets/chat_room_packets.h"
#include "mode/packets/companion_packets.h"
#include "mode/packets/core_packets.h"
#include "mode/packets/dialog_window_packets.h"
#include "mode/packets/effect_notice_packets.h"
#include "mode/packets/equip_list_packets.h"
#include "mode/packets/equip_swap_packets.h"
#include "mode/packets/formatted_notice_packets.h"
#include "mode/packets/friend_packets.h"
#include "mode/packets/ground_item_packets.h"
#include "mode/packets/ground_skill_packets.h"
#include "mode/packets/guild_packets.h"
#include "mode/packets/invitation_packets.h"
#include "mode/packets/item_packets.h"
#include "mode/packets/lapine_packets.h"
#include "mode/packets/mail_packets.h"
#include "mode/packets/map_entry_packets.h"
#include "mode/packets/map_screen_packets.h"
#include "mode/packets/param_packets.h"
#include "mode/packets/party_packets.h"
#include "mode/packets/pet_packets.h"
#include "mode/packets/quest_packets.h"
#include "mode/packets/rank_notice_packets.h"
#include "mode/packets/result_notice_packets.h"
#include "mode/packets/roulette_packets.h"
#include "mode/packets/shop_list_packets.h"
#include "mode/packets/shop_packets.h"
#include "mode/packets/skill_cast_packets.h"
#include "mode/packets/skill_damage_packets.h"
#include "mode/packets/skill_fail_packets.h"
#include "mode/packets/skill_use_packets.h"
#include "mode/packets/small_packets.h"
#include "mode/packets/status_form_packets.h"
#include "mode/packets/status_skill_packets.h"
#include "mode/packets/storage_packets.h"
#include "mode/packets/trade_packets.h"
#include "mode/packets/unit_status_packets.h"
#include "mode/packets/vending_packets.h"
#include "windows/npc/npc_packets.h"

void RegisterGamePacketFamilies(GamePacketTable& table) {
  table.Add<CCorePackets>();
  table.Add<CMapEntryPackets>();
  table.Add<CActorPackets>();
  table.Add<CUnitStatusPackets>();
  table.Add<CEquipSwapPackets>();
  table.Add<CGuildPackets>();
  table.Add<CGroundItemPackets>();
  table.Add<CParameterPackets>();
  table.Add<CStatusSkillPackets>();
  table.Add<CActorStatePackets>();
  table.Add<CPartyPackets>();
  table.Add<CFriendPackets>();
  table.Add<CCameraInfoPackets>();
  table.Add<CSkillCastPackets>();
  table.Add<CSkillFailPackets>();
  table.Add<CGroundSkillPackets>();
  table.Add<CSkillDamagePackets>();
  table.Add<CSkillUsePackets>();
  table.Add<CAttackNoticePackets>();
  table.Add<CEffectNoticePackets>();
  table.Add<CPetPackets>();
  table.Add<CCompanionPackets>();
  table.Add<CSmallPackets>();
  table.AddFunctions(GetNpcPacketHandlers());
  table.Add<CItemPackets>();
  table.Add<CShopPackets>();
  table.Add<CTradePackets>();
  table.Add<CMailPackets>();
  table.Add<CCartPackets>();
  table.Add<CChatPackets>();
  table.Add<CQuestPackets>();
  table.Add<CRoulettePackets>();
  table.Add<CLapinePackets>();
  table.Add<CDialogWindowPackets>();
  table.Add<CStoragePackets>();
  table.Add<CShopListPackets>();
  table.Add<CVendingPackets>();
  table.Add<CBuyingStorePackets>();
  table.Add<CEquipListPackets>();
  table.Add<CChatRoomPackets>();
  table.Add<CResultNoticePackets>();
  table.Add<CFormattedNoticePackets>();
  table.Add<CRankNoticePackets>();
  table.Add<CInvitationPackets>();
  table.Add<CAnnouncePackets>();
  table.Add<CStatusFormPackets>();
  table.Add<CMapScreenPackets>();
}
