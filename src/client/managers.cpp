#include "client/managers.h"

#include "app/time_scheduler.h"
#include "client/startup_trace.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "net/packet_id_key_stream.h"
#include "platform/message_box.h"
#include "session/champion_monster_mgr.h"
#include "session/clan_info_mgr.h"
#include "session/cooltimer_mgr.h"
#include "session/map_property_mgr.h"
#include "session/quest_mgr.h"
#include "session/session_map_tables.h"
#include "session/town_info_mgr.h"
#include "tables/sprite_data_info_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "windows/mail_data_mgr.h"
#include "windows/roullette_mgr.h"
#include "world/ui_resource_mgr.h"

namespace {

CResultMsg Fail(const char* text) { return CResultMsg{false, text}; }

void LoadFailedBox(const char* text) {
  plat::ShowMessageBox("Error", text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
}

}  // namespace

CResultMsg CreateManagers() {
  TraceStartupStep("CReassemblyPacketMgr::CreateInstance");
  if (!CReassemblyPacketMgr::CreateInstance()) return Fail("CReassemblyPacketMgr::CreateInstance()");
  TraceStartupStep("CEffectMgr::CreateInstance");
  if (!CEffectMgr::CreateInstance()) return Fail("CEffectMgr::CreateInstance()");
  TraceStartupStep("CEffectMemoryMgr::CreateInstance");
  if (!CEffectMemoryMgr::CreateInstance()) return Fail("CEffectMemoryMgr::CreateInstance()");
  TraceStartupStep("CEntryQueueMgr::CreateInstance");
  if (!CEntryQueueMgr::CreateInstance()) return Fail("CEntryQueueMgr::CreateInstance()");
  TraceStartupStep("CTimeScheduler::CreateInstance");
  if (!CTimeScheduler::CreateInstance()) return Fail("CTimeScheduler::CreateInstance()");
  TraceStartupStep("CUIResourceMgr::CreateInstance");
  if (!CUIResourceMgr::CreateInstance()) return Fail("CUIResourceMgr::CreateInstance()");
  // The town and champion tables report a failed load and the chain goes on;
  // a failed creation leaves no table to load (the existing one stays).
  TraceStartupStep("CTownInfoMgr::CreateInstance");
  if (CTownInfoMgr::CreateInstance() && !CTownInfoMgr::GetInstance()->Load()) LoadFailedBox("TownInfo file Init");
  TraceStartupStep("CCooltimerMgr::CreateInstance");
  if (!CCooltimerMgr::CreateInstance()) return Fail("CCooltimerMgr::CreateInstance()");
  TraceStartupStep("CQuestMgr::CreateInstance");
  if (!CQuestMgr::CreateInstance()) return Fail("CQuestMgr::CreateInstance()");
  TraceStartupStep("CClanInfoMgr::CreateInstance");
  if (!CClanInfoMgr::CreateInstance()) return Fail("CClanInfoMgr::CreateInstance()");
  TraceStartupStep("CChampionMonsterMgr::CreateInstance");
  if (CChampionMonsterMgr::CreateInstance() && !CChampionMonsterMgr::GetInstance()->Load()) {
    LoadFailedBox("ChampionMonster file Init");
  }
  TraceStartupStep("CSpriteDataInfoMgr::CreateInstance");
  if (CSpriteDataInfoMgr::CreateInstance() && !CSpriteDataInfoMgr::GetInstance()->Init()) {
    LoadFailedBox(CSpriteDataInfoMgr::kInitFailedText);
  }
  TraceStartupStep("CMapPropertyMgr::CreateInstance");
  if (!CMapPropertyMgr::CreateInstance()) return Fail("CMapPropertyMgr::CreateInstance()");
  // The map defaults come with the property store; a missing table is not fatal.
  SessionMapTables().LoadMapInfoTable();
  TraceStartupStep("CMailDataMgr::CreateInstance");
  if (!CMailDataMgr::CreateInstance()) return Fail("CTqdexSystemMgr::CreateInstance()");
  TraceStartupStep("CRoulletteMgr::CreateInstance");
  if (!CRoulletteMgr::CreateInstance()) return Fail("CRoulletteMgr::CreateInstance()");
  return CResultMsg{};
}

void DestroyManagers() {
  TraceStartupStep("DestroyManagers");
  CRoulletteMgr::DestroyInstance();
  CMailDataMgr::DestroyInstance();
  CMapPropertyMgr::DestroyInstance();
  CSpriteDataInfoMgr::DestroyInstance();
  CChampionMonsterMgr::DestroyInstance();
  CClanInfoMgr::DestroyInstance();
  CQuestMgr::DestroyInstance();
  CCooltimerMgr::DestroyInstance();
  CTownInfoMgr::DestroyInstance();
  CUIResourceMgr::DestroyInstance();
  CTimeScheduler::DestroyInstance();
  CEntryQueueMgr::DestroyInstance();
  CEffectMemoryMgr::DestroyInstance();
  CEffectMgr::DestroyInstance();
  CReassemblyPacketMgr::DestroyInstance();
}
