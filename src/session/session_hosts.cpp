#include "session/session_hosts.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "app/json_info_mgr.h"
#include "app/lua_bridge_host.h"
#include "app/schedule_host.h"
#include "session/achievement_mgr.h"
#include "session/achievement_records.h"
#include "session/champion_monster_mgr.h"
#include "session/cooltimer_mgr.h"
#include "session/guild_data.h"
#include "session/item_data.h"
#include "session/item_info_mgr.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/party_booking_data.h"
#include "session/pet_evolution_mgr.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "session/session_companions.h"
#include "session/session_hooks.h"
#include "session/session_instance.h"
#include "session/session_ops_host.h"
#include "session/session_records.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "session/session_world_host.h"
#include "session/sprite_path_builder.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_hosts.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMsgTextPartyFound = 1753;  // "a party you may like was registered"
constexpr int kPartyAlarmChatKind = 14;

bool IsAchievementComplete(int32_t id) {
  CAchievementData data;
  SessionRecords().GetAchievementData(&data, id);
  return data.m_completed == 1;
}

// An item line of a text shows the item's name from the item table.
std::string ItemNameOf(int itemId) {
  const char* name = GetItemTableEntry(itemId).m_identifiedName;
  return name ? name : "";
}

std::vector<std::string> PlayerQuestTargetsOf(int questId) {
  std::vector<std::string> targets;
  const CQuestRecord record = FindQuestRecord(questId);
  for (int i = 0; i < record.objectiveCount; ++i) targets.push_back(record.Name(i));
  return targets;
}

// The pet's state word that holds its fullness.
constexpr size_t kPetFullnessWord = 2;

// The session's view of the homunculus and the pet for the feeding tasks:
// a homunculus id of 0 and a pet id of -1 mean none; hunger is fullness.
FeedingState FeedingStateOf() {
  FeedingState state;
  if (!SessionLive()) return state;
  CSessionCompanions& companions = SessionCompanions();
  const CSessionCharacterData& character = SessionCharacterData();
  state.homunId = companions.m_homunId == -1 ? 0 : companions.m_homunId;
  state.homunAutoFeed = character.homunAutoFeed != 0;
  state.homunHunger = companions.HomunStatus()[CSessionCompanions::kHomunFullness];
  state.petId = companions.m_petId;
  state.petAutoFeed = character.petAutoFeed != 0;
  state.petHunger = companions.PetStateWords()[kPetFullnessWord];
  return state;
}

// What the per-account settings service reads of the session: the account,
// the game world chosen in the server list, the login's web token (a text up
// to its first zero) and the whisper block list.
UserConfigSession UserConfigSessionOf() {
  UserConfigSession user;
  user.accountId = [] { return SessionLive() ? static_cast<uint32_t>(SessionStatus().m_accountId) : 0u; };
  user.worldName = [] { return SessionLive() ? SessionLoginData().serverName : std::string(); };
  user.authToken = [] {
    if (!SessionLive()) return std::string();
    const auto& token = SessionLoginData().webToken;
    return std::string(token.begin(), std::find(token.begin(), token.end(), 0));
  };
  user.getWhisperBlockList = [] {
    if (!SessionLive()) return std::vector<std::string>();
    const std::list<std::string>& names = *SessionSocial().GetWhisperBlockList();
    return std::vector<std::string>(names.begin(), names.end());
  };
  user.isWhisperBlocked = [](const std::string& name) {
    return SessionLive() && SessionSocial().IsWhisperBlocked(name.c_str());
  };
  user.addWhisperBlock = [](const std::string& name) {
    if (SessionLive()) SessionSocial().AddWhisperBlock(name.c_str());
  };
  return user;
}

}  // namespace

void InstallSessionHosts() {
  CSessionHooks session = GetSessionHooks();
  session.jsonInfoMgr = {JsonInfoMgr::CreateInstance, JsonInfoMgr::DestroyInstance};
  JsonInfoMgr::SetSession(UserConfigSessionOf());
  session.petEvolutionMgr = {CPetEvolutionMgr::CreateInstance, CPetEvolutionMgr::DestroyInstance};
  session.achievementMgr = {CAchievementMgr::CreateInstance, CAchievementMgr::DestroyInstance};
  session.itemInfoMgr = {CItemInfoMgr::CreateInstance, CItemInfoMgr::DestroyInstance};
  session.loadItemInfo = [] {
    CItemInfoMgr* mgr = CItemInfoMgr::GetInstance();
    return mgr && mgr->Load();
  };
  session.eotLoader = GetUIEotLoader();
  SetSessionHooks(session);

  // The skill-tree scripts fill the character's tier lists.
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.addSkill = [](int list, int skillId, const char* name, int column, int row, int value) {
    SessionSkills().AddTreeSkill(list, skillId, name, column, row, value);
  };
  lua.addNeedSkill = [](int skillId, int needSkillId, int needLevel) {
    SessionSkills().AddTreeSkillNeed(skillId, needSkillId, needLevel);
  };
  SetLuaBridgeHost(lua);

  // The session's progress records tell the achievement table which
  // achievements are complete.
  CAchievementMgr::SetCompletedQuery(IsAchievementComplete);

  // A fitting new party rings while the party finder's list is closed.
  CPartyBookingHost booking = CPartyBookingData::GetHost();
  booking.listWindowOpen = [] { return WindowMgr().GetWindow(kWndPartyFinder) != nullptr; };
  booking.closedWindowAlarm = [] {
    CSoundMgr::PlayWave("party_alarm.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    ShowChatLine(GetMsgStr(kMsgTextPartyFound), kChatCyan, kPartyAlarmChatKind);
  };
  CPartyBookingData::SetHost(booking);

  SetItemNameResolver(ItemNameOf);

  // The feeding tasks read the companions and the character's switches.
  ScheduleHost schedules = GetScheduleHost();
  schedules.getFeedingState = FeedingStateOf;
  SetScheduleHost(std::move(schedules));

  // A quest the scripts do not describe lists the targets of the player's
  // own record of it.
  CQuestMgr::SetPlayerQuestTargets(PlayerQuestTargetsOf);

  // The cool-down sweeps a window queued while it drew go on the screen
  // right above it.
  UIWindowHost window = GetUIWindowHost();
  window.submitWindowOverlays = [] {
    if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->SubmitOverlays2();
  };
  SetUIWindowHost(window);
}

void ClearSessionHosts() {
  UIWindowHost window = GetUIWindowHost();
  window.submitWindowOverlays = nullptr;
  SetUIWindowHost(window);
  ScheduleHost schedules = GetScheduleHost();
  schedules.getFeedingState = nullptr;
  SetScheduleHost(std::move(schedules));
  SetItemNameResolver(nullptr);
  CPartyBookingData::SetHost(CPartyBookingHost{});
  CAchievementMgr::SetCompletedQuery(nullptr);
  CQuestMgr::SetPlayerQuestTargets(nullptr);
  JsonInfoMgr::SetSession(UserConfigSession{});
  SetSessionHooks(CSessionHooks{});
}

void ListSessionHosts(HostList& out) {
  out.push_back({"CQuestMgr.playerQuestTargets", CQuestMgr::GetPlayerQuestTargets() != nullptr});
  const CSessionHooks& hooks = GetSessionHooks();
  auto companion = [&out](const char* name, const CSessionHooks::Companion& c) {
    out.push_back({name, c.create != nullptr && c.destroy != nullptr});
  };
  companion("CSessionHooks.jsonInfoMgr", hooks.jsonInfoMgr);
  const UserConfigSession& user = JsonInfoMgr::GetSession();
  out.push_back({"JsonInfoMgr.session", user.accountId && user.worldName && user.authToken &&
                                            user.getWhisperBlockList && user.isWhisperBlocked && user.addWhisperBlock});
  companion("CSessionHooks.petEvolutionMgr", hooks.petEvolutionMgr);
  companion("CSessionHooks.achievementMgr", hooks.achievementMgr);
  companion("CSessionHooks.signBoardMgr", hooks.signBoardMgr);
  companion("CSessionHooks.connectSnsMgr", hooks.connectSnsMgr);
  companion("CSessionHooks.tagMgr", hooks.tagMgr);
  companion("CSessionHooks.itemInfoMgr", hooks.itemInfoMgr);
  out.push_back({"CSessionHooks.enumerateDisplayDevices", hooks.enumerateDisplayDevices != nullptr});
  out.push_back({"CSessionHooks.releaseDisplayDevices", hooks.releaseDisplayDevices != nullptr});
  out.push_back({"CSessionHooks.loadItemInfo", hooks.loadItemInfo != nullptr});
  out.push_back({"CSessionHooks.eotLoader", hooks.eotLoader != nullptr});
  out.push_back({"CSessionHooks.replayStorageFlag", hooks.replayStorageFlag != nullptr});
  out.push_back({"CSessionHooks.setChatMsg", hooks.setChatMsg != nullptr});
  out.push_back({"CSessionHooks.sendModeMsg", hooks.sendModeMsg != nullptr});
  out.push_back({"CSessionHooks.modeCommandSwitch", hooks.modeCommandSwitch != nullptr});
  out.push_back({"CSessionHooks.loadSignBoardList", hooks.loadSignBoardList != nullptr});
  out.push_back({"CSessionHooks.loadWorldViewData", hooks.loadWorldViewData != nullptr});

  const SessionOpsHost& ops = GetSessionOpsHost();
  out.push_back({"SessionOpsHost.messageBox", ops.messageBox != nullptr});
  out.push_back({"SessionOpsHost.rebuildMiniPartyWindows", ops.rebuildMiniPartyWindows != nullptr});
  out.push_back({"SessionOpsHost.refreshStatusDisplays", ops.refreshStatusDisplays != nullptr});
  out.push_back({"SessionOpsHost.onAmmoChanged", ops.onAmmoChanged != nullptr});
  out.push_back({"SessionOpsHost.refreshSwapEquipWindow", ops.refreshSwapEquipWindow != nullptr});
  out.push_back({"SessionOpsHost.reapplyBasicInfoLayout", ops.reapplyBasicInfoLayout != nullptr});
  out.push_back({"SessionOpsHost.loadNaviData", ops.loadNaviData != nullptr});

  const CGuildDataHost& guild = CGuildData::GetHost();
  out.push_back({"CGuildDataHost.refreshGuildWindows", guild.refreshGuildWindows != nullptr});
  out.push_back({"CGuildDataHost.invalidateGuildWindow", guild.invalidateGuildWindow != nullptr});
  out.push_back({"CGuildDataHost.ownCharId", guild.ownCharId != nullptr});

  const CChampionEffectHost& champion = CChampionMonsterMgr::GetEffectHost();
  out.push_back({"CChampionEffectHost.launchPooled", champion.launchPooled != nullptr});
  out.push_back({"CChampionEffectHost.launchOnActor", champion.launchOnActor != nullptr});

  const CPartyBookingHost& booking = CPartyBookingData::GetHost();
  out.push_back({"CPartyBookingHost.listWindowOpen", booking.listWindowOpen != nullptr});
  out.push_back({"CPartyBookingHost.listWindowAccepts", booking.listWindowAccepts != nullptr});
  out.push_back({"CPartyBookingHost.listWindowAlarm", booking.listWindowAlarm != nullptr});
  out.push_back({"CPartyBookingHost.closedWindowAlarm", booking.closedWindowAlarm != nullptr});

  const SessionWorldHost& world = GetSessionWorldHost();
  out.push_back({"SessionWorldHost.currentWorld", world.currentWorld != nullptr});
  out.push_back({"SessionWorldHost.findActor", world.findActor != nullptr});
  out.push_back({"SessionWorldHost.displayJob", world.displayJob != nullptr});
  out.push_back({"SessionWorldHost.objectKind", world.objectKind != nullptr});
  out.push_back({"SessionWorldHost.actorLevel", world.actorLevel != nullptr});
  out.push_back({"SessionWorldHost.playerGuildId", world.playerGuildId != nullptr});

  // What the game mode and the session's companions answer while they exist.
  if (SessionLive()) {
    out.push_back({"CSessionWorld.actorNameQuery", SessionWorld().HasActorNameQuery()});
    out.push_back({"CSessionWorld.actorLookup", SessionWorld().HasActorLookup()});
    out.push_back({"CSessionRecords.achievementSource", SessionRecords().AchievementSource() != nullptr});
  }

  out.push_back({"SpritePathBuilderSource", HasSpritePathBuilderSource()});
  out.push_back({"CAchievementMgr::CompletedQuery", CAchievementMgr::GetCompletedQuery() != nullptr});
  out.push_back({"ItemCreatorNameQuery", GetItemCreatorNameQuery() != nullptr});
  out.push_back({"ItemInfoExportHook", GetItemInfoExportHook() != nullptr});
}
