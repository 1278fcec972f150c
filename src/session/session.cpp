#include "session/session.h"

#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "platform/registry.h"
#include "session/achievement_mgr.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/item_table.h"
#include "session/map_property_mgr.h"
#include "session/map_state.h"
#include "session/party_booking_data.h"
#include "ui/embed_font.h"
#include "ui/forbidden_word_filter.h"
#include "ui/msg_str.h"

CSession* g_session = nullptr;

namespace {

CSessionHooks g_hooks;

const char kRegistryKey[] = "Software\\Meridox\\TolvarenOnline";
// "용병" in code page 949: the mercenary's name until the server names it.
const char kDefaultMercName[] = "\xBF\xEB\xBA\xB4";

void ReportCompanionFailure(const char* text) { plat::ShowMessageBox("Error", text); }

void CreateCompanion(const CSessionHooks::Companion& companion, const char* failText) {
  if (companion.create && !companion.create()) ReportCompanionFailure(failText);
}

void DestroyCompanion(const CSessionHooks::Companion& companion) {
  if (companion.destroy) companion.destroy();
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

void SetSessionHooks(const CSessionHooks& hooks) { g_hooks = hooks; }
const CSessionHooks& GetSessionHooks() { return g_hooks; }

uint32_t ServiceClockMs(int64_t utcSeconds, int milliseconds) {
  const int64_t days = utcSeconds >= 0 ? utcSeconds / 86400 : (utcSeconds - 86399) / 86400;
  const int64_t secOfDay = utcSeconds - days * 86400;
  int64_t year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(days, year, month, day);
  const uint32_t hour = static_cast<uint32_t>(secOfDay / 3600);
  const uint32_t minute = static_cast<uint32_t>(secOfDay / 60 % 60);
  const uint32_t second = static_cast<uint32_t>(secOfDay % 60);
  // Unsigned arithmetic: the clock wraps at 32 bits by design.
  uint32_t ms = ((((static_cast<uint32_t>(day) * 24 + hour + 9) * 60 + minute) * 60 + second) * 1000) +
                static_cast<uint32_t>(milliseconds);
  ms += static_cast<uint32_t>(((year % 256) + 256) % 256) * 2076028928u;
  ms -= static_cast<uint32_t>(month) * 1616567296u;
  return ms;
}

bool CSession::CreateInstance() {
  if (g_session) return false;
  g_session = new CSession();
  return true;
}

void CSession::DestroyInstance() {
  delete g_session;
  g_session = nullptr;
}

CSession::CSession()
    : m_login(std::make_unique<CSessionLoginData>()),
      m_map(std::make_unique<CSessionMapState>()),
      m_character(std::make_unique<CSessionCharacterData>()) {
  CreateCompanion(g_hooks.jsonInfoMgr, "JsonInfoMgr::CreateInstance()");
  CreateCompanion(g_hooks.petEvolutionMgr, "CPetEvolutionMgr file Init");
  CreateCompanion(g_hooks.achievementMgr, "CAchievementMgr file init");
  if (g_hooks.achievementMgr.create) m_achievementSource = CAchievementMgr::GetInstance();
  m_useNewDrawOnTop = 0;
  CreateCompanion(g_hooks.signBoardMgr, "InstanceCSignBoardMgr file init");
  CreateCompanion(g_hooks.connectSnsMgr, "InstanceCConnectSnsMgr file init");
  CreateCompanion(g_hooks.tagMgr, "InstanceCTagMgr file init");
  if (g_hooks.enumerateDisplayDevices && g_hooks.enumerateDisplayDevices() < 0) ReportCompanionFailure("d3denum init");
  m_canMakeDoram = 1;
  m_doramWords[0] = m_doramWords[1] = 0;
  m_partyBooking = std::make_unique<CPartyBookingData>();
  m_numbers = std::make_unique<CCharacterNumbers>();
}

CSession::~CSession() {
  DestroyCompanion(g_hooks.jsonInfoMgr);
  m_prohibitionLog.clear();
  if (m_luaBridge) {
    m_luaBridge->Close();
    delete m_luaBridge;
    m_luaBridge = nullptr;
  }
  for (CMapPosGroup& group : m_mapPosGroups) group.clear();
  m_mapPosGroups.clear();
  if (g_serviceType == 0) CEmbedFont::DestroyInstance();
  DestroyCompanion(g_hooks.itemInfoMgr);
  DestroyCompanion(g_hooks.petEvolutionMgr);
  m_achievementSource = nullptr;  // the definitions go with their companion
  DestroyCompanion(g_hooks.achievementMgr);
  DestroyCompanion(g_hooks.signBoardMgr);
  DestroyCompanion(g_hooks.connectSnsMgr);
  DestroyCompanion(g_hooks.tagMgr);
  if (g_hooks.releaseDisplayDevices) g_hooks.releaseDisplayDevices();
  m_levelLimits.fill(0);
  // Every other member goes with the object, in reverse order of declaration.
}

void CSession::ResetLoginData() { *m_login = CSessionLoginData{}; }
void CSession::ResetMapState() { *m_map = CSessionMapState{}; }
void CSession::ResetCharacterData() { *m_character = CSessionCharacterData{}; }

void CSession::RunStep(CSessionHooks::Step step) {
  if (step) step(*this);
}

const char* CSession::KeepText(std::string_view text) {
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
  m_petId = -1;
  std::memset(m_petName, 0, sizeof m_petName);
  m_petClass = -1;
  m_petStateWords = {1, 100, 100, 100, -1, 100};
  m_petAccessory = 0;
  ResetPetTalkTable();
  m_accountId = 0;
  m_kstClockOffset = static_cast<int32_t>(ServiceClockMs(plat::GetTimeSeconds(), 0) - plat::GetTickMs());
  m_homunId = -1;
  std::memset(m_homunName, 0, sizeof m_homunName);
  // Eight 0, then -1, 1, 0, 999999, 0, 999999, 100, one word Init leaves
  // alone, 0, 999999, 100, 100, 0.
  const int32_t keptHomunWord = m_homunStatus[15];
  m_homunStatus = {0, 0, 0, 0, 0, 0, 0, 0, -1, 1, 0, 999999, 0, 999999, 100, keptHomunWord, 0, 999999, 100, 100, 0};
  m_homunCounters.fill(0);
  m_mercId = -1;
  std::memset(m_mercName, 0, sizeof m_mercName);
  std::memcpy(m_mercName, kDefaultMercName, sizeof kDefaultMercName);
  m_mercStatus = {0, 0, 0, 0, 0, 0, 0, 0, 0, 999999, -1, 1, 0, 999999, 0, 0, 0, 0, 0};
  m_mercCounters.fill(0);
  m_startTick = plat::GetTickMs();
  m_isEffectOn = 1;
  ResetMapState();
  // The Lua state is made by LoadLuaFiles; Init runs before it, once.
  m_luaBridge = nullptr;
  LoadProhibitionLog();
  ResetStoreSearchResults();
  m_companionTargets.fill(-1);
  ClearTabItemLists();
  for (CItemData& item : m_pendingItems) item.Clear();
  m_pendingItemWord = 0;
  ClearAchievementState();
  m_achievementTimer = plat::GetTickMs();
  m_guildMemberListSort = 1;
  m_blockPrivateTab = m_itemDefaultSort = m_itemAscendingOrder = m_itemDescendingOrder = 0;
  m_showMenuIcon = 1;
  m_lastFlag = 0;
  m_lastWordA = -1;
  m_lastWordB = 50;
}

void CSession::ClearAchievementState() {
  m_completedAchievements.clear();
  m_achievementIds2.clear();
  m_trackedAchievements.clear();
  m_achievementWords.fill(0);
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
  m_mapPosWord = 0;
  m_mapPosGroupCount = -1;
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
  m_isPartyLeader = 0;
  m_partyName.clear();
  for (CItemData& item : m_pendingItems) item.Clear();
}

void CSession::ClearInventoryAndEquip() {
  ResetInventoryList();
  m_runningAverage.clear();
  ResetEquipSlots();
}

void CSession::ResetStoreSearchResults() {
  m_storeSearchResults.clear();
  m_storeSearchPage = m_storeSearchPageCount = 0;
  m_storeSearchSelection.fill(-1);
}

void CSession::ResetHomunCounters() { m_homunCounters.fill(0); }

void CSession::ResetMercCounters() {
  for (size_t i = 0; i < m_mercCounters.size(); ++i) {
    if (i != 4) m_mercCounters[i] = 0;  // the fifth is the AI switch, an option
  }
}

void CSession::SetAllSkillMarks() {
  for (auto& [id, mark] : m_skillMarks) mark = 1;
}
