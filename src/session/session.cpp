#include "session/session.h"

#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/assert.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "platform/registry.h"
#include "session/achievement_mgr.h"
#include "session/character_numbers.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/map_property_mgr.h"
#include "session/map_state.h"
#include "session/quest_records.h"
#include "session/session_groups.h"
#include "session/session_instance.h"
#include "ui/embed_font.h"
#include "ui/forbidden_word_filter.h"
#include "ui/msg_str.h"

CSession* g_session = nullptr;

namespace {

CSessionHooks g_hooks;

const char kRegistryKey[] = "Software\\Meridox\\TolvarenOnline";
constexpr size_t kMercAiCounter = 4;  // the mercenary counter that is its AI switch, an option

void ReportCompanionFailure(const char* text) { plat::ShowMessageBox("Error", text); }

void CreateCompanion(const CSessionHooks::Companion& companion, const char* failText) {
  if (companion.create && !companion.create()) ReportCompanionFailure(failText);
}

void DestroyCompanion(const CSessionHooks::Companion& companion) {
  if (companion.destroy) companion.destroy();
}

}  // namespace

void SetSessionHooks(const CSessionHooks& hooks) { g_hooks = hooks; }
const CSessionHooks& GetSessionHooks() { return g_hooks; }

bool CSession::CreateInstance() {
  if (g_session) return false;
  g_session = new CSession();
  return true;
}

void CSession::DestroyInstance() {
  delete g_session;
  g_session = nullptr;
}

bool CreateSession() { return CSession::CreateInstance(); }
void DestroySession() { CSession::DestroyInstance(); }

CSession& Session() {
  TOLV_ASSERT(g_session != nullptr);
  return *g_session;
}

bool SessionLive() { return g_session != nullptr; }

CSession::CSession()
    : m_login(std::make_unique<CSessionLoginData>()),
      m_map(std::make_unique<CSessionMapState>()),
      m_character(std::make_unique<CSessionCharacterData>()),
      m_quests(std::make_unique<CSessionQuestData>()) {
  CreateCompanion(g_hooks.jsonInfoMgr, "JsonInfoMgr::CreateInstance()");
  CreateCompanion(g_hooks.petEvolutionMgr, "CPetEvolutionMgr file Init");
  CreateCompanion(g_hooks.achievementMgr, "CAchievementMgr file init");
  if (g_hooks.achievementMgr.create) SetAchievementSource(CAchievementMgr::GetInstance());
  CreateCompanion(g_hooks.signBoardMgr, "InstanceCSignBoardMgr file init");
  CreateCompanion(g_hooks.connectSnsMgr, "InstanceCConnectSnsMgr file init");
  CreateCompanion(g_hooks.tagMgr, "InstanceCTagMgr file init");
  if (g_hooks.enumerateDisplayDevices && g_hooks.enumerateDisplayDevices() < 0) ReportCompanionFailure("d3denum init");
}

CSession::~CSession() {
  DestroyCompanion(g_hooks.jsonInfoMgr);
  ProhibitionLog().clear();
  if (m_luaBridge) {
    m_luaBridge->Close();
    delete m_luaBridge;
    m_luaBridge = nullptr;
  }
  if (g_serviceType == 0) CEmbedFont::DestroyInstance();
  DestroyCompanion(g_hooks.itemInfoMgr);
  DestroyCompanion(g_hooks.petEvolutionMgr);
  SetAchievementSource(nullptr);  // the definitions go with their companion
  DestroyCompanion(g_hooks.achievementMgr);
  DestroyCompanion(g_hooks.signBoardMgr);
  DestroyCompanion(g_hooks.connectSnsMgr);
  DestroyCompanion(g_hooks.tagMgr);
  if (g_hooks.releaseDisplayDevices) g_hooks.releaseDisplayDevices();
  LevelLimits().fill(0);
  // Every other member goes with the object, in reverse order of declaration.
}

// The groups' accessors: the live session seen as each group; reaching one
// without a session stops at Session()'s assertion. Defined here, the one place that sees how the groups make up the
// session.
CSessionInventory& SessionInventory() { return Session(); }
CSessionEquipment& SessionEquipment() { return Session(); }
CSessionTrade& SessionTrade() { return Session(); }
CSessionSkills& SessionSkills() { return Session(); }
CSessionShortcuts& SessionShortcuts() { return Session(); }
CSessionSocial& SessionSocial() { return Session(); }
CSessionOptions& SessionOptions() { return Session(); }
CSessionMapTables& SessionMapTables() { return Session(); }
CSessionNameTables& SessionNameTables() { return Session(); }
CSessionTalkTables& SessionTalkTables() { return Session(); }
CSessionStatus& SessionStatus() { return Session(); }
CSessionClock& SessionClock() { return Session(); }
CSessionCurrentMap& SessionCurrentMap() { return Session(); }
CSessionScripts& SessionScripts() { return Session(); }
CSessionCompanions& SessionCompanions() { return Session(); }
CSessionProhibitions& SessionProhibitions() { return Session(); }
CSessionRecords& SessionRecords() { return Session(); }
CSessionWorld& SessionWorld() { return Session(); }
CSessionLookups& SessionLookups() { return Session(); }
CSessionRefresh& SessionRefresh() { return Session(); }
CSessionQueries& SessionQueries() { return Session(); }

template <class Group>
CSession& WholeSessionOf(Group& group) {
  return WholeSession(group);
}
template <class Group>
const CSession& WholeSessionOf(const Group& group) {
  return WholeSession(group);
}
template <class Group>
Group& GroupOf(CSession& session) {
  return session;
}
template <class Group>
const Group& GroupOf(const CSession& session) {
  return session;
}

// Every base of CSession, in the order of its base list (a type in a
// template argument list takes no parentheses).
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TOLV_SESSION_GROUP(Group)                               \
  template CSession& WholeSessionOf<Group>(Group&);             \
  template const CSession& WholeSessionOf<Group>(const Group&); \
  template Group& GroupOf<Group>(CSession&);                    \
  template const Group& GroupOf<Group>(const CSession&);
// NOLINTEND(bugprone-macro-parentheses)
TOLV_SESSION_GROUP(CSessionInventory)
TOLV_SESSION_GROUP(CSessionEquipment)
TOLV_SESSION_GROUP(CSessionTrade)
TOLV_SESSION_GROUP(CSessionSkills)
TOLV_SESSION_GROUP(CSessionShortcuts)
TOLV_SESSION_GROUP(CSessionSocial)
TOLV_SESSION_GROUP(CSessionOptions)
TOLV_SESSION_GROUP(CSessionMapTables)
TOLV_SESSION_GROUP(CSessionIds)
TOLV_SESSION_GROUP(CSessionNameTables)
TOLV_SESSION_GROUP(CSessionTalkTables)
TOLV_SESSION_GROUP(CSessionStatus)
TOLV_SESSION_GROUP(CSessionClock)
TOLV_SESSION_GROUP(CSessionCurrentMap)
TOLV_SESSION_GROUP(CSessionScripts)
TOLV_SESSION_GROUP(CSessionCompanions)
TOLV_SESSION_GROUP(CSessionProhibitions)
TOLV_SESSION_GROUP(CSessionRecords)
TOLV_SESSION_GROUP(CSessionWorld)
TOLV_SESSION_GROUP(CSessionLookups)
TOLV_SESSION_GROUP(CSessionRefresh)
TOLV_SESSION_GROUP(CSessionQueries)
#undef TOLV_SESSION_GROUP

CSessionLoginData& LoginOf(CSession& session) { return session.Login(); }
const CSessionLoginData& LoginOf(const CSession& session) { return session.Login(); }
CSessionCharacterData& CharacterOf(CSession& session) { return session.Character(); }
const CSessionCharacterData& CharacterOf(const CSession& session) { return session.Character(); }

CSessionLoginData& SessionLoginData() { return Session().Login(); }
CSessionMapState& SessionMapState() { return Session().Map(); }
CSessionCharacterData& SessionCharacterData() { return Session().Character(); }
CSessionQuestData& SessionQuestData() { return Session().Quests(); }

void CSession::ResetLoginData() { *m_login = CSessionLoginData{}; }
void CSession::ResetMapState() { *m_map = CSessionMapState{}; }
void CSession::ResetCharacterData() {
  // The feeding schedules belong to the scheduler, not to the character:
  // held, they wait for the next character's switch.
  HoldAutoFeeding();
  const int32_t homunFeeding = m_character->homunFeedScheduleId;
  const int32_t petFeeding = m_character->petFeedScheduleId;
  *m_character = CSessionCharacterData{};
  m_character->homunFeedScheduleId = homunFeeding;
  m_character->petFeedScheduleId = petFeeding;
  *m_quests = CSessionQuestData{};
  // The character's own people and companions; the mercenary AI switch is
  // the player's option and stays.
  ClearParty();
  SetPendingPartyName("");
  ClearMemberNames();
  const int32_t mercAi = MercCounters()[kMercAiCounter];
  ResetCompanionState();
  MercCounters()[kMercAiCounter] = mercAi;
}

void CSession::RunStep(CSessionHooks::Step step) {
  if (step) step(*this);
}

const char* CSessionScripts::KeepText(std::string_view text) {
  m_keptTexts.emplace_back(text);
  return m_keptTexts.back().c_str();
}

void CSession::Init() {
  // The program folder: the program's path up to and including its last
  // backslash. A registry failure is silent.
  std::string folder = plat::GetProgramPath();
  const size_t slash = folder.rfind('\\');
  folder.resize(slash == std::string::npos ? 0 : slash + 1);
  if (auto key = plat::RegKey::Create(plat::RegRoot::CurrentUser, kRegistryKey)) {
    key->SetString(g_serverType == 1 ? "PellumPath" : "TolvPath", folder);
  }

  m_mapId = 0;
  // Init starts with no map rules; the map information table and the
  // server's packets fill them again.
  if (CMapPropertyMgr* mapProperties = CMapPropertyMgr::GetInstance()) mapProperties->Clear();
  m_isSimpleSkillWnd = 0;
  m_bShowSkillDescript = 1;
  SetShortcutPage(0);
  ResetCompanionState();
  m_accountId = 0;
  StartClocks();
  m_isEffectOn = 1;
  ResetMapState();
  // The Lua state is made by LoadLuaFiles; Init runs before it, once.
  m_luaBridge = nullptr;
  LoadProhibitionLog();
  ResetStoreSearchResults();
  ClearTabItemLists();
  ResetPendingItemSlots();
  PendingItemWord() = 0;
  ClearAchievementState();
  StartAchievementTimer();
  m_guildMemberListSort = 1;
  m_blockPrivateTab = m_itemDefaultSort = m_itemAscendingOrder = m_itemDescendingOrder = 0;
  m_showMenuIcon = 1;
  ResetLastWords();
}

bool CSession::LoadStartupData() {
  if (g_hooks.itemInfoMgr.create) g_hooks.itemInfoMgr.create();
  if (g_hooks.loadItemInfo && !g_hooks.loadItemInfo()) plat::ShowMessageBox("Error", "ItemInfo file Init");
  plat::SRand(plat::GetTickMs());
  LoadTextTables();
  LoadOptions();
  if (g_serviceType == 0) {
    if (!CEmbedFont::GetInstance()) CEmbedFont::CreateInstance(g_hooks.eotLoader);
    CEmbedFont::SetRoot(kMakerHomepageUrl);
    if (!CEmbedFont::LoadServiceFonts()) return false;
  }
  return true;
}

void CSession::LoadTextTables() {
  LoadArmorSoundTable();
  LoadMp3NameTable();
  LoadIndoorRswTable();
  LoadViewPointTable();
  FillSkillEffectTables();
  LoadMsgStringTable();
  g_forbiddenWordFilter.Load("manner.txt");
  LoadXmlTables();
  LoadMapNameTable();
  LoadItemTables();
  // The set-up program's window cannot be open beside us on this platform:
  // there is no other program window to find and close.
  LoadFogParameterTable();
  LoadLuaFiles();
  LoadNameAndSoundTables();
  BuildChatCommandTable();
  ResetCharacterState();
  ClearTradeLists();
  ClearInventoryAndEquip();
  BuildEmotionShortcutTable();
  LoadBuyingStoreItemList();
  ResetMapPosTable();
  LoadMapPosTable();
  LoadExceptionMinimapTable();
  RunStep(g_hooks.loadSignBoardList);
}

void CSession::LoadMannerTable() {
  LoadMsgStringTable();
  g_forbiddenWordFilter.Load("manner.txt");
  LoadXmlTables();
  LoadMapNameTable();
  LoadItemTables();
}

void CSession::ClearTradeLists() {
  ClearShopLists();
  ClearStorageItems();
  ResetOffers();
  SkillList().clear();
  ClearMemberNames();
  ClearParty();
  ResetPendingItemSlots();
}

void CSession::ClearInventoryAndEquip() {
  ResetInventoryList();
  m_character->runningAverage.clear();
  ResetEquipSlots();
}
