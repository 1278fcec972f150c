#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session_fixture.h"
#include "session/session_groups.h"
#include "tools/hud_data_writer.h"
#include "tools/session_data_writer.h"
#include "tools/session_queries_data_writer.h"
#include "ui/embed_font.h"

namespace {

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : plat::GetMessageBoxLog()) texts.push_back(box.caption + ": " + box.text);
  return texts;
}

std::vector<std::string> g_calls;

TEST(Session, CompanionFailuresAreReportedInOrderAndConstructionGoesOn) {
  SessionFolder folder;
  CSessionHooks hooks;
  auto fail = [] { return false; };
  for (auto* c : {&hooks.jsonInfoMgr, &hooks.petEvolutionMgr, &hooks.achievementMgr, &hooks.signBoardMgr,
                  &hooks.connectSnsMgr, &hooks.tagMgr}) {
    c->create = fail;
  }
  hooks.enumerateDisplayDevices = [] { return -1; };
  g_calls.clear();
  hooks.jsonInfoMgr.destroy = [] { g_calls.push_back("json"); };
  hooks.tagMgr.destroy = [] { g_calls.push_back("tag"); };
  hooks.releaseDisplayDevices = [] { g_calls.push_back("devices"); };
  SetSessionHooks(hooks);
  ASSERT_TRUE(CSession::CreateInstance());
  EXPECT_FALSE(CSession::CreateInstance());
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"Error: JsonInfoMgr::CreateInstance()", "Error: CPetEvolutionMgr file Init",
                                      "Error: CAchievementMgr file init", "Error: InstanceCSignBoardMgr file init",
                                      "Error: InstanceCConnectSnsMgr file init", "Error: InstanceCTagMgr file init",
                                      "Error: d3denum init"}));
  EXPECT_TRUE(g_session->CanMakeDoram());
  EXPECT_EQ(g_session->SkillUseLevels().size(), 5071u);
  EXPECT_EQ(g_session->m_luaBridge, nullptr);
  CSession::DestroyInstance();  // no Lua state: the Lua step is skipped
  EXPECT_EQ(g_calls, (std::vector<std::string>{"json", "tag", "devices"}));
}

TEST(Session, InitRecordsTheProgramFolderAndStartValues) {
  for (int serverType : {0, 1}) {
    SessionFolder folder;
    g_serverType = serverType;
    ASSERT_TRUE(CSession::CreateInstance());
    g_session->m_petId = 5;
    g_session->PendingItems()[2].m_index = 9;
    g_session->Init();
    std::string expected = plat::GetProgramPath();
    expected.resize(expected.rfind('\\') + 1);
    auto key = plat::RegKey::Open(plat::RegRoot::CurrentUser, "Software\\Meridox\\TolvarenOnline");
    ASSERT_TRUE(key.has_value());
    std::string value;
    EXPECT_TRUE(key->GetString(serverType == 1 ? "PellumPath" : "TolvPath", value));
    EXPECT_EQ(value, expected);
    EXPECT_FALSE(key->GetString(serverType == 1 ? "TolvPath" : "PellumPath", value));
    EXPECT_EQ(g_session->m_petId, -1);
    EXPECT_EQ(g_session->PendingItems()[2].m_index, 0);
    EXPECT_EQ(g_session->m_bShowSkillDescript, 1);
    EXPECT_EQ(g_session->CompanionTargets()[1], -1);
    EXPECT_EQ(g_session->MercName(), std::string("\xBF\xEB\xBA\xB4"));
    EXPECT_EQ(g_session->LastWordB(), 50);
    EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  }
}

// A group's operation that needs a sibling group takes it from its own
// session: with a live session beside a session of the test's own, each
// reaches only itself.
TEST(Session, GroupsReachTheirSiblingsInTheirOwnSessionNotTheLiveOne) {
  SessionFolder folder;
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->m_job = 1;
  g_session->Character().swapAmmoIndex = 3;
  auto own = std::make_unique<CSession>();
  own->m_job = 4001;
  own->Character().swapAmmoIndex = 7;

  CSessionInventory& inventory = *own;
  const CSessionSkills& skills = *own;
  EXPECT_EQ(&WholeSessionOf(inventory), own.get());
  EXPECT_EQ(&WholeSessionOf(skills), own.get());
  EXPECT_EQ(SameSession<CSessionStatus>(inventory).m_job, 4001);
  EXPECT_EQ(&SameSession<CSessionStatus>(skills), static_cast<const CSessionStatus*>(own.get()));
  EXPECT_EQ(&CharacterOf(WholeSessionOf(inventory)), &own->Character());
  EXPECT_EQ(&LoginOf(WholeSessionOf(skills)), &own->Login());
  // An operation of one group that reads the character record of its session.
  EXPECT_EQ(own->GetSwapAmmoIndex(), 7);
  EXPECT_EQ(g_session->GetSwapAmmoIndex(), 3);
}

TEST(Session, ServiceClockCountsThirtyOneDayMonthsNineHoursAhead) {
  // 1970-01-01 00:00:00 UTC: day 1, hour 9, year 1970 (mod 256 = 178), month 1.
  const uint32_t base = ServiceClockMs(0, 0);
  const uint32_t expected = ((1u * 24 + 9) * 3600u) * 1000u + 178u * 2076028928u - 1616567296u;
  EXPECT_EQ(base, expected);
  EXPECT_EQ(ServiceClockMs(1, 250) - base, 1250u);
  // 31 January to 1 February: a 31-day month makes the step one day.
  const uint32_t jan31 = ServiceClockMs(30 * 86400, 0);
  const uint32_t feb1 = ServiceClockMs(31 * 86400, 0);
  EXPECT_EQ(feb1 - jan31, 86400000u);
}

// The 85 scripts in their order, as this test expects them to run.
const char* const kScriptOrder[] = {"Lua Files\\DataInfo\\ChangeDirectoryList",
                                    "Lua Files\\MsgString_KR",
                                    "Lua Files\\Common",
                                    "Lua Files\\wndInfo",
                                    "Lua Files\\HotKey",
                                    "SaveData\\UserKeys",
                                    "Lua Files\\Emotion\\EmotionList_F",
                                    "Lua Files\\Emotion\\EmotionList",
                                    "Lua Files\\DataInfo\\NPCIdentity",
                                    "Lua Files\\DataInfo\\jobName_F",
                                    "Lua Files\\DataInfo\\jobName",
                                    "Lua Files\\DataInfo\\PetInfo",
                                    "Lua Files\\DataInfo\\AccessoryId",
                                    "Lua Files\\DataInfo\\accName_F",
                                    "Lua Files\\DataInfo\\accName",
                                    "xofyldas",
                                    "SaveData\\ChatWndInfo_U",
                                    "Lua Files\\ChatWndInfo\\ChatWndInfo",
                                    "Lua Files\\ChatWndInfo\\ChatWndInfo_F",
                                    "Lua Files\\SkillInfoz\\jobinheritlist",
                                    "Lua Files\\SkillInfoz\\SkillID",
                                    "Lua Files\\SkillInfoz\\SkillInfoList",
                                    "Lua Files\\SkillInfoz\\SkillDescript",
                                    "Lua Files\\SkillInfoz\\skilltreeview",
                                    "Lua Files\\SkillInfoz\\SkillInfo_F",
                                    "Lua Files\\StateIcon\\EFSTIDs",
                                    "Lua Files\\StateIcon\\StateIconInfo",
                                    "Lua Files\\StateIcon\\StateIconInfo_F",
                                    "Lua Files\\StateIcon\\StateIconImgInfo",
                                    "lua files\\seekparty\\party_booking_config",
                                    "lua files\\seekparty\\party_booking_function",
                                    "System\\LuaFiles514\\OptionInfo",
                                    "Lua Files\\OptionInfo\\CmdInfo",
                                    "Lua Files\\OptionInfo\\OptionInfo_F",
                                    "SaveData\\OptionInfo",
                                    "Lua Files\\DataInfo\\SpriteRobeId",
                                    "Lua Files\\DataInfo\\SpriteRobeName_F",
                                    "Lua Files\\DataInfo\\SpriteRobeName",
                                    "Lua Files\\SprEditInfo\\2DLayerDir_F",
                                    "Lua Files\\SprEditInfo\\BigLayerDir_male",
                                    "Lua Files\\SprEditInfo\\BigLayerDir_female",
                                    "Lua Files\\SprEditInfo\\SmallLayerDir_male",
                                    "Lua Files\\SprEditInfo\\SmallLayerDir_female",
                                    "Lua Files\\SprEditInfo\\_New_2DLayerDir_F",
                                    "Lua Files\\SprEditInfo\\_New_BigLayerDir_male",
                                    "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
                                    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male",
                                    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female",
                                    "Lua Files\\DataInfo\\NpcLocationRadius",
                                    "Lua Files\\DataInfo\\NpcLocationRadius_F",
                                    "Lua Files\\EffectTool\\effectmsgid",
                                    "Lua Files\\EffectTool\\effectfunc",
                                    "Lua Files\\EffectTool\\EffectToolUtil_ver_2",
                                    "Lua Files\\SkillEffectInfo\\EffectID",
                                    "Lua Files\\SkillEffectInfo\\ActorState",
                                    "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
                                    "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
                                    "Lua Files\\DataInfo\\OlmirMoveMapServiceList",
                                    "Lua Files\\DataInfo\\OlmirMoveMapServiceList_F",
                                    "Lua Files\\DataInfo\\HelpMsgStr",
                                    "Lua Files\\EntryQueue\\EntryQueueList",
                                    "Lua Files\\DataInfo\\WeaponTable",
                                    "Lua Files\\DataInfo\\WeaponTable_F",
                                    "Lua Files\\DataInfo\\JobIdentity",
                                    "Lua Files\\DataInfo\\ShadowTable",
                                    "Lua Files\\DataInfo\\ShadowTable_F",
                                    "Lua Files\\DataInfo\\EnumVAR",
                                    "Lua Files\\DataInfo\\AddRandomOptionNameTable",
                                    "Lua Files\\DataInfo\\AddRandomOption_F",
                                    "Lua Files\\DressRoom\\Dress_f",
                                    "Lua Files\\DressRoom\\jobDressList",
                                    "Lua Files\\DataInfo\\TitleTable",
                                    "Lua Files\\HatEffectInfo\\HatEffectInfo",
                                    "Lua Files\\SignBoardList_F",
                                    "Lua Files\\SignBoardList",
                                    "Lua Files\\StylingShop\\StylingShopInfo_F",
                                    "Lua Files\\StylingShop\\StylingShopInfo",
                                    "Lua Files\\EffectTool\\ForceRenderEffect",
                                    "Lua Files\\OffsetItemPos\\OffsetItemPos_F",
                                    "Lua Files\\OffsetItemPos\\OffsetItemPos",
                                    "Lua Files\\datainfo\\LapineDdukDDakBox",
                                    "Lua Files\\datainfo\\LapineUpgradeBox",
                                    "Lua Files\\transparentItem\\transparentItem",
                                    "Lua Files\\transparentItem\\transparentItem_f",
                                    "Lua Files\\DataInfo\\TB_Layer_Priority"};

bool IsLocal(const std::string& name) { return name.rfind("SaveData", 0) == 0 || name.rfind("System", 0) == 0; }

std::string HostPath(const std::string& name) {
  std::string path = IsLocal(name) ? name : "data/LuaFiles514/" + name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path + ".lua";
}

std::string Escaped(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The settings queries and the transparent-item list answer as the data
// scripts would, so that the sequence runs without a box.
const char kSettingsFunctions[] = R"(
function GetTableIntValueForC(t, k) return 1 end
function GetTableBoolValueForC(t, k) return true end
function GetTableStringValueForC(t, k) return nil end
)";
const char kTransparentItemFunction[] = "function querytransparentiteminfo(i) return 0, 0, 0, 0 end\n";

// The session resets two hot keys right after the saved keys, and asks for
// the party finder's regions after the skill scripts (defined before the hot
// key script, which one test replaces).
const char* const kHotKeyFunctions =
    "function ResetTheHotKey(kind, key, a, b) HotKeysReset = (HotKeysReset or 0) + 1 end\n"
    "function queryRegionInfo(n) return 0, nil end\n";

void WriteOrderScripts(const SessionFolder& folder, const std::string& extra = {}) {
  for (const char* name : kScriptOrder) {
    const std::string n(name);
    const std::string more = n == "Lua Files\\ChatWndInfo\\ChatWndInfo_F"           ? extra
                             : n == "Lua Files\\Common"                             ? kSettingsFunctions
                             : n == "Lua Files\\transparentItem\\transparentItem_f" ? kTransparentItemFunction
                             : n == "Lua Files\\wndInfo"                            ? kHotKeyFunctions
                                                                                    : "";
    folder.Write(HostPath(name), "Loaded = Loaded or {}\nLoaded[#Loaded + 1] = \"" + Escaped(name) + "\"\n" + more);
  }
}

std::vector<std::string> LoadedNames() {
  std::vector<std::string> names;
  lua_State* L = g_session->m_luaBridge->GetState();
  lua_getglobal(L, "Loaded");
  for (int i = 1; lua_istable(L, -1); ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    names.emplace_back(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return names;
}

TEST(SessionScripts, RunAllEightyFiveInTheirOrderFromLuaSources) {
  SessionFolder folder;
  WriteOrderScripts(folder, "CanDragWnd = 2\n");
  CSessionHooks hooks;
  g_calls.clear();
  hooks.loadWorldViewData = [](CSession&) { g_calls.push_back("worldview"); };
  SetSessionHooks(hooks);
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadLuaFiles();
  std::vector<std::string> expected(std::begin(kScriptOrder), std::end(kScriptOrder));
  EXPECT_EQ(expected.size(), 85u);
  // The saved chat layout and the saved keys are read as data: their own
  // statements never run in the game's state, so they add no line.
  expected.erase(std::find(expected.begin(), expected.end(), "SaveData\\ChatWndInfo_U"));
  expected.erase(std::find(expected.begin(), expected.end(), "SaveData\\UserKeys"));
  EXPECT_EQ(LoadedNames(), expected);
  EXPECT_EQ(g_session->m_canDragWnd, 0);  // only 1 allows dragging
  EXPECT_TRUE(g_session->UsesNewDrawOnTop());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"worldview"}));
  EXPECT_EQ(g_session->m_luaBridge->GetGlobalNumber("HotKeysReset"), 2);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_TRUE(plat::IsDirectory("data"));
}

TEST(SessionScripts, SavedChatLayoutWithItsTableSkipsTheDefaultLayout) {
  SessionFolder folder;
  WriteOrderScripts(folder, "CanDragWnd = 1\n");
  folder.Write("SaveData/ChatWndInfo_U.lua", "ChatSubWnd_1 = {}\n");
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadLuaFiles();
  const std::vector<std::string> names = LoadedNames();
  EXPECT_EQ(names.size(), 82u);  // neither the saved files' own lines nor the default layout
  EXPECT_EQ(std::count(names.begin(), names.end(), "Lua Files\\ChatWndInfo\\ChatWndInfo"), 0);
  EXPECT_EQ(g_session->m_canDragWnd, 1);
}

TEST(SessionScripts, HostileSavedChatLayoutIsReportedOnceAndTheDefaultLayoutIsUsed) {
  SessionFolder folder;
  WriteOrderScripts(folder, "CanDragWnd = 1\n");
  // Runs code in the game's state when taken as a script; as data it is refused.
  folder.Write("SaveData/ChatWndInfo_U.lua", "ChatSubWnd_1 = {}\nLoaded = nil\nos.remove('data')\n");
  plat::ClearMessageBoxLog();
  ResetLuaErrorBoxes();
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadLuaFiles();
  const std::vector<std::string> names = LoadedNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Lua Files\\ChatWndInfo\\ChatWndInfo"), 1);
  EXPECT_EQ(names.size(), 83u);
  EXPECT_TRUE(plat::IsDirectory("data"));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].caption, "SaveData\\ChatWndInfo_U");
}

TEST(SessionScripts, WithoutTheNewLayerTableNoNewLayerScriptRunsAndOneNoticeIsShown) {
  SessionFolder folder;
  WriteOrderScripts(folder);
  std::filesystem::remove(folder.Path() + "/" + HostPath("Lua Files\\SprEditInfo\\_New_2DLayerDir_F"));
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadLuaFiles();
  const std::vector<std::string> names = LoadedNames();
  EXPECT_EQ(names.size(), 78u);  // the five new layer scripts and the two saved files (data only) add none
  for (const std::string& name : names) EXPECT_EQ(name.find("_New_"), std::string::npos) << name;
  EXPECT_FALSE(g_session->UsesNewDrawOnTop());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"\xBE\xCB\xB8\xB2: NO!! 2D_LAYER_NEW_TABLE"});
}

TEST(SessionScripts, SavedHotKeysAreTakenAsDataOverTheDefaults) {
  SessionFolder folder;
  WriteOrderScripts(folder);
  // The real hot-key script, with the functions the order test needs.
  folder.Write(HostPath("Lua Files\\HotKey"),
               std::string(tools::HotKeyScript()) + "function queryRegionInfo(n) return 0, nil end\n");
  // The player's file may say more than its table: none of it runs.
  folder.Write("SaveData/UserKeys.lua",
               "UserHotKeyList = { [1] = { [0] = { key = 65, modifier = 17, name = \"Ctrl+A\" },\n"
               "                           [3] = { key = 1e300, modifier = \"x\", name = {} } } }\n"
               "HotKeyList = {}\nInjected = true\nfunction GetHotKey() return 1, 1, \"no\", \"no\" end\n");
  plat::ClearMessageBoxLog();
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadLuaFiles();
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_EQ(g_session->m_luaBridge->GetGlobalNumber("Injected"), -1);
  EXPECT_EQ(g_session->GetOriginalHotKeyListSize(0), 36);  // the defaults stay
  const CHotKeyInfo changed = g_session->GetHotKey(0, 0);
  EXPECT_EQ(changed.a, 65);
  EXPECT_EQ(changed.b, 17);
  EXPECT_EQ(changed.text1, "Ctrl+A");
  EXPECT_EQ(changed.text2, "Shortcut row 1, slot 1");  // descriptions are the game's
  // Values of the wrong kind read as nothing.
  const CHotKeyInfo odd = g_session->GetHotKey(0, 3);
  EXPECT_EQ(odd.a, 0);
  EXPECT_EQ(odd.b, 0);
  EXPECT_EQ(odd.text1, "");
  EXPECT_EQ(g_session->GetHotKey(0, 1).text1, "F2");
}

TEST(SessionScripts, PlayerWritableScriptsRunOnlyAsSource) {
  SessionFolder folder;
  WriteOrderScripts(folder);
  // A compiled chunk saved as the player's key file is refused; the game
  // data folder may still hold compiled chunks.
  lua_State* L = luaL_newstate();
  ASSERT_EQ(luaL_loadstring(L, "Injected = true"), 0);
  std::string chunk;
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t n, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
        return 0;
      },
      &chunk);
  lua_close(L);
  folder.Write("SaveData/UserKeys.lub", chunk);
  folder.Write("data/LuaFiles514/Lua Files/HotKey.lub", chunk);
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadLuaFiles();
  const std::vector<std::string> names = LoadedNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "SaveData\\UserKeys"), 0);  // .lub found first, and refused
  EXPECT_EQ(g_session->m_luaBridge->GetGlobalNumber("Injected"), -1);  // set by the data folder's chunk: a boolean
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "SaveData\\UserKeys");
}

TEST(SessionTables, FogAndViewPointRecordsSpanLinesAndSortStably) {
  SessionFolder folder;
  folder.WriteData("fogParameterTable.txt", "b.rsw#1#2#\r\n3#4#\r\na.rsw#5#6#7#8#\r\ncut#9#");
  folder.WriteData("ViewPointTable.txt", "m#1#2#3#4#5#6#7#8#9#\r\n");
  ASSERT_TRUE(CSession::CreateInstance());
  EXPECT_TRUE(g_session->LoadFogParameterTable());
  EXPECT_TRUE(g_session->LoadViewPointTable());
  const auto& fog = g_session->FogParameterTable();
  ASSERT_EQ(fog.size(), 2u);
  EXPECT_EQ(fog[0].m_mapName, "a.rsw");
  EXPECT_EQ(fog[1].m_mapName, "b.rsw");
  EXPECT_EQ(fog[1].m_values, (std::vector<std::string>{"1", "2", "3", "4"}));
  ASSERT_EQ(g_session->ViewPointTable().size(), 1u);
  EXPECT_EQ(g_session->ViewPointTable()[0].m_values.size(), 9u);
}

TEST(SessionTables, PairTablesKeepDuplicatesInFileOrderAndDropAnOddToken) {
  SessionFolder folder;
  folder.WriteData("mapNameTable.txt", "z.rsw#Zed#\r\nb.rsw#First#\r\nb.rsw#Second#\r\nodd.rsw#\r\n");
  folder.WriteData("indoorRswTable.txt", "c.rsw#a.rsw#\xB0.rsw#b.rsw#\r\n");
  folder.WriteData("BuyingStoreItemList.txt", "501#\r\n502#x#\r\n");
  folder.WriteData("ExceptionMinimapNameTable.txt", "y#x#\r\n");
  ASSERT_TRUE(CSession::CreateInstance());
  EXPECT_TRUE(g_session->LoadMapNameTable());
  EXPECT_FALSE(g_session->LoadMp3NameTable());  // missing: empty, no box
  EXPECT_TRUE(g_session->LoadIndoorRswTable());
  EXPECT_TRUE(g_session->LoadBuyingStoreItemList());
  EXPECT_TRUE(g_session->LoadExceptionMinimapTable());
  const auto& names = g_session->MapNameTable();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_STREQ(names[0].second, "First");
  EXPECT_STREQ(names[1].second, "Second");
  EXPECT_STREQ(names[2].first, "z.rsw");
  ASSERT_EQ(g_session->IndoorRswTable().size(), 4u);
  EXPECT_STREQ(g_session->IndoorRswTable()[3], "\xB0.rsw");  // byte order
  EXPECT_EQ(g_session->BuyingStoreItemIds(), (std::vector<int>{501, 502, 0}));
  EXPECT_EQ(g_session->ExceptionMinimapNames(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(g_session->Mp3NameTable().empty());
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST(SessionTables, MapPositionGroupsTakeTheFirstCountAndSkipStrayRecords) {
  SessionFolder folder;
  folder.WriteData("mapPosTable.txt",
                   "0#early#1#1#2#2#\r\n"  // before the count: no group to go into
                   "2@\r\n"
                   "0#a#10#20#30#40#\r\n"
                   "0#b#5#25#35#38#\r\n"
                   "7#far#0#0#1#1#\r\n"  // group 7 does not exist
                   "-1#neg#0#0#1#1#\r\n"
                   "5@\r\n"  // a second count changes nothing
                   "1#c#1#2#3#4#\r\n"
                   "1#a#0#0#9#9#\r\n");
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->ResetMapPosTable();
  EXPECT_TRUE(g_session->LoadMapPosTable());
  EXPECT_EQ(g_session->MapPosGroupCount(), 2);
  ASSERT_EQ(g_session->MapPosGroups().size(), 2u);
  EXPECT_EQ(g_session->MapPosGroups()[0].size(), 2u);
  EXPECT_EQ(g_session->MapPosAll().count("early"), 0u);
  EXPECT_EQ(g_session->MapPosAll().count("far"), 0u);
  EXPECT_EQ(g_session->MapPosAll().at("a").x2, 9);  // the later record of a map wins
  const CMapPosRect bounds0 = g_session->MapPosGroupBounds().at(0);
  EXPECT_EQ(bounds0.x1, 5);
  EXPECT_EQ(bounds0.y1, 20);
  EXPECT_EQ(bounds0.x2, 35);
  EXPECT_EQ(bounds0.y2, 40);
  EXPECT_EQ(g_session->MapPosGroupBounds().at(1).x2, 9);
}

TEST(SessionTables, AnAtSignIsPartOfAMapNameOutsideTheGroupCount) {
  SessionFolder folder;
  folder.WriteData("fogParameterTable.txt", "1@tower.rsw#1#2#3#4#\r\n");
  folder.WriteData("ViewPointTable.txt", "2@cata.rsw#1#2#3#4#5#6#7#8#9#\r\n");
  folder.WriteData("mapPosTable.txt", "1@\r\n0#1@tower#1#2#3#4#\r\n");
  ASSERT_TRUE(CSession::CreateInstance());
  EXPECT_TRUE(g_session->LoadFogParameterTable());
  EXPECT_TRUE(g_session->LoadViewPointTable());
  g_session->ResetMapPosTable();
  EXPECT_TRUE(g_session->LoadMapPosTable());
  ASSERT_EQ(g_session->FogParameterTable().size(), 1u);
  EXPECT_EQ(g_session->FogParameterTable()[0].m_mapName, "1@tower.rsw");
  ASSERT_EQ(g_session->ViewPointTable().size(), 1u);
  EXPECT_EQ(g_session->ViewPointTable()[0].m_mapName, "2@cata.rsw");
  EXPECT_EQ(g_session->MapPosGroupCount(), 1);
  EXPECT_EQ(g_session->MapPosAll().count("1@tower"), 1u);
}

// Numbers of the tables are read as the C library reads a decimal: blanks
// before the digits do not matter.
TEST(SessionTables, NumbersMayHaveBlanksBeforeThem) {
  SessionFolder folder;
  folder.WriteData("BuyingStoreItemList.txt", " 501#\t502#  -7#\r\n");
  folder.WriteData("mapPosTable.txt", " 1@\r\n 0#m# 10#\t20# 30#  40#\r\n");
  ASSERT_TRUE(CSession::CreateInstance());
  EXPECT_TRUE(g_session->LoadBuyingStoreItemList());
  EXPECT_EQ(g_session->BuyingStoreItemIds(), (std::vector<int>{501, 502, -7}));
  g_session->ResetMapPosTable();
  EXPECT_TRUE(g_session->LoadMapPosTable());
  EXPECT_EQ(g_session->MapPosGroupCount(), 1);
  ASSERT_EQ(g_session->MapPosAll().count("m"), 1u);
  const CMapPosRect rect = g_session->MapPosAll().at("m");
  EXPECT_EQ(rect.x1, 10);
  EXPECT_EQ(rect.y1, 20);
  EXPECT_EQ(rect.x2, 30);
  EXPECT_EQ(rect.y2, 40);
  EXPECT_EQ(g_session->MapPosGroups()[0].size(), 1u);
}

TEST(SessionTables, AnAbsurdGroupCountIsClamped) {
  SessionFolder folder;
  folder.WriteData("mapPosTable.txt", "2000000000@\r\n1023#m#1#1#2#2#\r\n");
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->ResetMapPosTable();
  EXPECT_TRUE(g_session->LoadMapPosTable());
  EXPECT_EQ(g_session->MapPosGroupCount(), CSession::kMaxMapPosGroups);
  EXPECT_EQ(g_session->MapPosGroups()[1023].size(), 1u);
}

TEST(Session, TradeListResetAlsoEmptiesTheSkillsAndTheParty) {
  SessionFolder folder;
  ASSERT_TRUE(CSession::CreateInstance());
  CSkillData skill;
  skill.m_skillId = 28;
  g_session->SkillList().push_back(skill);
  CPartyMemberRecord member;
  member.m_valid = 1;
  member.m_accountId = 7;
  member.m_name = "Ann";
  g_session->UpdatePartyMember(member);
  g_session->UpdateMemberNameEntry(member);
  g_session->SetPartyLeader(true);
  g_session->SetPartyName("Crew");
  g_session->ClearTradeLists();
  EXPECT_TRUE(g_session->SkillList().empty());
  EXPECT_EQ(g_session->GetPartyMemberCount(), 0);
  EXPECT_EQ(g_session->GetMemberNameCount(), 0);
  EXPECT_FALSE(g_session->IsPartyLeader());
  EXPECT_TRUE(g_session->PartyName().empty());
}

TEST(SessionStartup, StartsOnTheGeneratedDefaultDataWithoutAMessageBox) {
  SessionFolder folder;
  std::string error;
  ASSERT_TRUE(tools::WriteSessionDefaultData(folder.Path() + "/data", folder.Path(), &error)) << error;
  ASSERT_TRUE(tools::WriteHudDefaultData(folder.Path() + "/data", &error)) << error;
  ASSERT_TRUE(tools::WriteSessionQueriesDefaultData(folder.Path() + "/data", &error)) << error;
  ASSERT_TRUE(CSession::CreateInstance());
  LoadClientInfo("clientinfo.xml");
  EXPECT_EQ(g_serviceType, 0);
  g_session->Init();
  EXPECT_TRUE(g_session->LoadStartupData());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(g_quitFlag, 0);
  EXPECT_NE(CEmbedFont::GetInstance(), nullptr);
  EXPECT_EQ(g_session->m_canDragWnd, 1);
  EXPECT_TRUE(g_session->UsesNewDrawOnTop());
  // The Lua functions the later start-up tables call answer "nothing".
  double shadow = 0;
  EXPECT_TRUE(CallLuaFunction(g_session->m_luaBridge, "ReqshadowFactor", "d>l", 1, &shadow));
  EXPECT_LT(shadow, 0);
  EXPECT_EQ(g_session->m_luaBridge->GetTableInt("OptionInfoList", 1), -1);
  int value = 0;
  EXPECT_TRUE(CallLuaFunction(g_session->m_luaBridge, "GetTableIntValueForC", "ss>d", "NoTable", "x", &value));
  EXPECT_EQ(value, -1);
  EXPECT_STREQ(GetItemTableEntry(123).m_identifiedName, "Unknown Item");
  CSession::DestroyInstance();
  EXPECT_EQ(CEmbedFont::GetInstance(), nullptr);
  ClientInfo::Reset();
}

TEST(SessionStartup, AMissingEmbeddedFontEndsStartUpWithFailure) {
  SessionFolder folder;
  std::string error;
  ASSERT_TRUE(tools::WriteSessionDefaultData(folder.Path() + "/data", folder.Path(), &error)) << error;
  ASSERT_TRUE(tools::WriteSessionQueriesDefaultData(folder.Path() + "/data", &error)) << error;
  std::filesystem::remove(folder.Path() + "/System/Font/RixKid_10.eot");
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->Init();
  EXPECT_FALSE(g_session->LoadStartupData());
  const auto boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("RixKid_10.eot"), std::string::npos);
}

}  // namespace
