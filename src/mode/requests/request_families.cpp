// The one place where the request message families are registered, one line
// each (request_table.h says how to add one). No two families route the same
// code; a test walks the table for that.

#include "mode/game_mode.h"
#include "mode/requests/character_requests.h"
#include "mode/requests/chat_requests.h"
#include "mode/requests/equip_swap_requests.h"
#include "mode/requests/guild_requests.h"
#include "mode/requests/item_requests.h"
#include "mode/requests/local_requests.h"
#include "mode/requests/mail_requests.h"
#include "mode/requests/npc_talk_requests.h"
#include "mode/requests/player_requests.h"
#include "mode/requests/skill_requests.h"
#include "mode/requests/social_requests.h"

void RegisterGameRequestFamilies(GameRequestTable& table) {
  table.AddFamily<CLocalRequests>();
  table.AddFamily<CEquipSwapRequests>();
  table.AddFamily<CPlayerRequests>();
  table.AddFamily<CSocialRequests>();
  table.AddFamily<CNpcTalkRequests>();
  table.AddFamily<CGuildRequests>();
  table.AddFamily<CItemRequests>();
  table.AddFamily<CMailRequests>();
  table.AddFamily<CChatRequests>();
  table.AddFamily<CSkillRequests>();
  table.AddFamily<CCharacterRequests>();
}
