#include "session/session_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/host_info.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resource/spr_res.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "sound/sound_mgr.h"
#include "support/temp_dir.h"
#include "tools/session_data_writer.h"
#include "tools/session_queries_data_writer.h"

namespace {

// The game mode's switches, kept here while no game mode exists.
int32_t g_modeSwitches[256];
int32_t* ModeSwitch(int command) { return command >= 0 && command < 256 ? &g_modeSwitches[command] : nullptr; }

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = std::make_unique<SessionFolder>();
    std::string error;
    ASSERT_TRUE(tools::WriteSessionDefaultData(folder->Path() + "/data", folder->Path(), &error)) << error;
    ASSERT_TRUE(tools::WriteSessionQueriesDefaultData(folder->Path() + "/data", &error)) << error;
    std::fill(std::begin(g_modeSwitches), std::end(g_modeSwitches), 0);
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    CSprRes::SetHalving(false, false);
  }
  void TearDown() override {
    CSession::DestroyInstance();
    CSoundMgr::DestroyInstance();
    CSprRes::SetHalving(false, false);
    g_textureDivisor = 1;
    folder.reset();
  }
  // A new session that runs the option scripts and the saved options file.
  void StartSession() {
    CSession::DestroyInstance();
    CSessionHooks hooks;
    hooks.modeCommandSwitch = ModeSwitch;
    SetSessionHooks(hooks);
    ASSERT_TRUE(CSession::CreateInstance());
    g_session->LoadLuaFiles();
    g_session->BuildChatCommandTable();
    g_session->ResetCharacterState();
    g_session->LoadOptions();
  }
  std::string SavedFile() const { return testsupport::ReadHostFile(folder->Path() + "/savedata/OptionInfo.lua"); }
  void WriteSaved(const std::string& text) const { folder->Write("savedata/OptionInfo.lua", text); }

  std::unique_ptr<SessionFolder> folder;
};

TEST_F(OptionsTest, DefaultsWithoutAnOptionsFile) {
  StartSession();
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 100);
  EXPECT_EQ(CSoundMgr::GetMaxStreamVolume(), 100);
  EXPECT_EQ(CSoundMgr::GetSoundVolume(), 100);
  EXPECT_EQ(CSoundMgr::Get3DSoundVolume(), 100);
  EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -45.0f);
  EXPECT_FLOAT_EQ(g_indoorViewDistance, 300.0f);
  EXPECT_EQ(g_session->SkinName(), "<Basic Skin>");
  EXPECT_EQ(g_session->Display().width, 1024);
  EXPECT_EQ(g_session->Display().height, 768);
  EXPECT_EQ(g_session->m_skipPriceWarning, 1);
  EXPECT_EQ(g_session->m_muteSellWndSound, 1);
  EXPECT_EQ(g_session->m_isShowWhisperWnd, 1);
  EXPECT_EQ(g_session->m_monsterSnapOn_Skill, 1);
  EXPECT_EQ(g_session->m_monsterSnapActive, 0);  // from "/snap", off at start
  EXPECT_EQ(g_modeSwitches[106], 1);
  EXPECT_EQ(g_modeSwitches[108], 0x0101);
  EXPECT_TRUE(g_session->CommandSwitches().empty());
  EXPECT_EQ(g_textureDivisor, 1);
  // The low-memory flag follows the machine's physical memory.
  EXPECT_EQ(g_session->m_lowMemory, plat::GetPhysicalMemoryBytes() < 163000000 ? 1 : 0);
  // Without a main window the position is saved as 0, 0.
  g_session->SaveOptions();
  EXPECT_NE(SavedFile().find("OptionInfoList[\"Window_XPos\"] = 0\r\n"), std::string::npos);
}

TEST_F(OptionsTest, ClampsAndDerivedValues) {
  WriteSaved(
      "OptionInfoList[\"Indoor_ViewLatitude\"] = -80.0\r\n"
      "OptionInfoList[\"Outdoor_ViewDistance\"] = 1000.0\r\n"
      "OptionInfoList[\"Indoor_ViewDistance\"] = 100.0\r\n"
      "OptionInfoList[\"Outdoor_ViewLatitude\"] = -10.0\r\n"
      "OptionInfoList[\"Bgm_Volume\"] = 200\r\n"
      "OptionInfoList[\"Effect_Volume\"] = -5\r\n"
      "OptionInfoList[\"WIDTH\"] = 0\r\n"
      "OptionInfoList[\"HEIGHT\"] = 600\r\n"
      "OptionInfoList[\"SPRITEMODE\"] = 1\r\n"
      "OptionInfoList[\"TEXTUREMODE\"] = 0\r\n"
      "OptionInfoList[\"bWarningPriceCheck\"] = 1\r\n");
  StartSession();
  EXPECT_FLOAT_EQ(g_indoorViewLatitude, -55.0f);
  EXPECT_FLOAT_EQ(g_outdoorViewDistance, 400.0f);
  EXPECT_FLOAT_EQ(g_indoorViewDistance, 230.0f);
  EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -25.0f);
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 127);
  EXPECT_EQ(CSoundMgr::GetMaxStreamVolume(), 127);
  EXPECT_EQ(CSoundMgr::GetSoundVolume(), 0);
  EXPECT_EQ(g_session->Display().width, 1024);
  EXPECT_EQ(g_session->Display().height, 768);
  EXPECT_FALSE(CSprRes::GetHalveWidth());
  EXPECT_TRUE(CSprRes::GetHalveHeight());
  EXPECT_EQ(g_textureDivisor, 4);
  EXPECT_EQ(g_session->m_skipPriceWarning, 0);
  // The player left the main window partly off the screen.
  plat::MainWindowDesc window;
  window.x = window.y = -8;
  ASSERT_TRUE(plat::CreateMainWindow(window));
  g_session->SaveOptions();
  plat::DestroyMainWindow();
  EXPECT_NE(SavedFile().find("OptionInfoList[\"bWarningPriceCheck\"] = 1\r\n"), std::string::npos);
  EXPECT_NE(SavedFile().find("OptionInfoList[\"Window_XPos\"] = -8\r\n"), std::string::npos);
  EXPECT_NE(SavedFile().find("OptionInfoList[\"Outdoor_ViewLatitude\"] = -25.000000\r\n"), std::string::npos);
}

TEST_F(OptionsTest, SpriteModes) {
  const struct {
    int mode;
    bool width, height;
  } cases[] = {{0, true, true}, {2, false, false}, {7, false, false}};
  for (const auto& c : cases) {
    WriteSaved("OptionInfoList[\"SPRITEMODE\"] = " + std::to_string(c.mode) + "\r\n");
    StartSession();
    EXPECT_EQ(CSprRes::GetHalveWidth(), c.width) << c.mode;
    EXPECT_EQ(CSprRes::GetHalveHeight(), c.height) << c.mode;
  }
}

TEST_F(OptionsTest, SaveThenLoadGivesBackEveryValue) {
  StartSession();
  CSession& s = *g_session;
  g_trilinearFilter = 1;
  CSoundMgr::SetMaxStreamVolume(55);
  CSoundMgr::SetSoundVolume(66);
  s.m_isShowWhisperWnd = 0;
  s.m_isShowWhisperWnd_Friend = 0;
  s.m_isPlayWhisperOpenSound = 0;
  g_outdoorViewLatitude = -30.5f;
  g_outdoorViewDistance = 350.25f;
  g_indoorViewLatitude = -40.0f;
  g_indoorViewDistance = 250.0f;
  s.SkinName() = "My \"Skin\"\\\r\n";
  s.SkinName().push_back('\0');
  s.SkinName() += "end";
  s.m_channelCopId = 77;
  s.m_isSimpleSkillWnd = 1;
  s.m_bShowSkillDescript = 1;
  s.m_bCanSetChatMode = 0;
  s.m_bLockMouse = 1;
  s.m_bShowBattleFieldIcon = 0;
  s.m_mouseExclusive = 0;
  s.Display() = COptionDisplay{1, 1280, 1024, 0, 0, 32, 2, 3, 0, 1};
  s.m_lockItemDrop = 1;
  s.m_skipPriceWarning = 0;
  s.m_muteSellWndSound = 0;
  s.m_guildMemberListSort = 0;
  s.m_blockPrivateTab = 1;
  s.m_itemDefaultSort = 1;
  s.m_itemAscendingOrder = 1;
  s.m_itemDescendingOrder = 1;
  s.m_showMenuIcon = 0;
  // Switches: a session one, a mode one, the sound manager's.
  s.m_monsterSnapOn_NoSkill = 1;
  s.m_isNoCtrl = 1;
  g_modeSwitches[106] = 0;
  g_modeSwitches[229] = 1;
  g_soundMgr->m_isPlayBGM = 0;
  s.SaveOptions();
  EXPECT_FALSE(std::filesystem::exists(folder->Path() + "/savedata/OptionInfo.lua.tmp"));
  const std::string saved = SavedFile();
  EXPECT_EQ(saved.rfind("CmdOnOffList = {}\r\n", 0), 0u);  // the scripts' half first

  // A new run: reset what the options feed, then load.
  g_trilinearFilter = 0;
  CSoundMgr::DestroyInstance();
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  g_outdoorViewLatitude = g_outdoorViewDistance = g_indoorViewLatitude = g_indoorViewDistance = 0;
  std::fill(std::begin(g_modeSwitches), std::end(g_modeSwitches), 0);
  StartSession();
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  CSession& t = *g_session;
  EXPECT_EQ(g_trilinearFilter, 1);
  EXPECT_EQ(CSoundMgr::GetMaxStreamVolume(), 55);
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 55);
  EXPECT_EQ(CSoundMgr::GetSoundVolume(), 66);
  EXPECT_EQ(CSoundMgr::Get3DSoundVolume(), 66);
  EXPECT_EQ(t.m_isShowWhisperWnd, 0);
  EXPECT_EQ(t.m_isShowWhisperWnd_Friend, 0);
  EXPECT_EQ(t.m_isPlayWhisperOpenSound, 0);
  EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -30.5f);
  EXPECT_FLOAT_EQ(g_outdoorViewDistance, 350.25f);
  EXPECT_FLOAT_EQ(g_indoorViewLatitude, -40.0f);
  EXPECT_FLOAT_EQ(g_indoorViewDistance, 250.0f);
  // Texts cross the Lua bridge as C texts: the name ends at its NUL.
  EXPECT_EQ(t.SkinName(), "My \"Skin\"\\\r\n");
  EXPECT_EQ(t.m_channelCopId, 77);
  EXPECT_EQ(t.m_isSimpleSkillWnd, 1);
  EXPECT_EQ(t.m_bShowSkillDescript, 1);
  EXPECT_EQ(t.m_bCanSetChatMode, 0);
  EXPECT_EQ(t.m_bLockMouse, 1);
  EXPECT_EQ(t.m_bShowBattleFieldIcon, 0);
  EXPECT_EQ(t.m_mouseExclusive, 0);
  EXPECT_EQ(t.Display().isFullScreen, 1);
  EXPECT_EQ(t.Display().width, 1280);
  EXPECT_EQ(t.Display().height, 1024);
  EXPECT_EQ(t.Display().oldWidth, 1280);
  EXPECT_EQ(t.Display().oldHeight, 1024);
  EXPECT_EQ(t.Display().bitPerPixel, 32);
  EXPECT_EQ(t.Display().deviceCnt, 2);
  EXPECT_EQ(t.Display().modeCnt, 3);
  EXPECT_EQ(t.Display().spriteMode, 0);
  EXPECT_EQ(t.Display().textureMode, 1);
  EXPECT_EQ(t.m_lockItemDrop, 1);
  EXPECT_EQ(t.m_skipPriceWarning, 0);
  EXPECT_EQ(t.m_muteSellWndSound, 0);
  EXPECT_EQ(t.m_guildMemberListSort, 0);
  EXPECT_EQ(t.m_blockPrivateTab, 1);
  EXPECT_EQ(t.m_itemDefaultSort, 1);
  EXPECT_EQ(t.m_itemAscendingOrder, 1);
  EXPECT_EQ(t.m_itemDescendingOrder, 1);
  EXPECT_EQ(t.m_showMenuIcon, 0);
  EXPECT_EQ(t.m_monsterSnapOn_NoSkill, 1);
  EXPECT_EQ(t.m_monsterSnapActive, 1);
  EXPECT_EQ(t.m_isNoCtrl, 1);
  EXPECT_EQ(g_modeSwitches[106], 0);
  EXPECT_EQ(g_modeSwitches[229], 1);
  EXPECT_EQ(t.GetMinEffectWord(), 1);
  EXPECT_EQ(g_soundMgr->m_isPlayBGM, 0);
  bool sawNoCtrl = false;
  for (const CCommandSwitch& entry : t.CommandSwitches()) {
    ASSERT_NE(entry.variable, nullptr);
    if (std::string(entry.word) == "/noctrl") {
      sawNoCtrl = true;
      EXPECT_EQ(entry.command, 109);
      EXPECT_EQ(entry.variable, &t.m_isNoCtrl);
    }
  }
  EXPECT_TRUE(sawNoCtrl);
  EXPECT_EQ(t.CommandSwitches().size(), 32u);
}

TEST_F(OptionsTest, NothingIsSavedWhenTheScriptLeftNoFile) {
  StartSession();
  std::filesystem::remove_all(folder->Path() + "/savedata");  // the script cannot create its file
  g_session->SaveOptions();
  EXPECT_FALSE(std::filesystem::exists(folder->Path() + "/savedata"));
}

TEST_F(OptionsTest, LineFormats) {
  EXPECT_EQ(FormatOptionInt("WIDTH", -8), "OptionInfoList[\"WIDTH\"] = -8\r\n");
  EXPECT_EQ(FormatOptionFloat("X", -45.0f), "OptionInfoList[\"X\"] = -45.000000\r\n");
  EXPECT_EQ(FormatOptionFloat("X", 0.5f), "OptionInfoList[\"X\"] = 0.500000\r\n");
  EXPECT_EQ(FormatOptionText("SkinName", std::string("a\"b\\c\rd\ne\0f", 11)),
            "OptionInfoList[\"SkinName\"] = \"a\\\"b\\\\c\\rd\\ne\\000f\"\r\n");
  // 200 bytes with CR LF and the terminating zero: the longest name fits
  // exactly, one more byte and the line is left out.
  const size_t frame = std::string("OptionInfoList[\"SkinName\"] = \"\"\r\n").size() + 1;
  EXPECT_EQ(FormatOptionText("SkinName", std::string(200 - frame, 'a')).size(), 199u);
  EXPECT_EQ(FormatOptionText("SkinName", std::string(201 - frame, 'a')), "");
  EXPECT_EQ(FormatOptionText("SkinName", std::string(100, '"')), "");  // escaping counts
}

TEST_F(OptionsTest, ALongSkinNameIsSkippedAndReadsAsTheDefault) {
  StartSession();
  g_session->SkinName() = std::string(300, 'x') + "\"]=nil os.exit() --";
  g_session->SaveOptions();
  EXPECT_EQ(SavedFile().find("SkinName"), std::string::npos);
  StartSession();
  EXPECT_EQ(g_session->SkinName(), "<Basic Skin>");
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST_F(OptionsTest, SwitchWordsThatNameNoSwitch) {
  StartSession();
  CSession& s = *g_session;
  const size_t before = s.CommandSwitches().size();
  s.SetCmdOnOffValue("", 1);
  s.SetCmdOnOffValue(nullptr, 1);
  s.SetCmdOnOffValue("/sit", 1);
  s.SetCmdOnOffValue("snap", 1);
  EXPECT_EQ(s.CommandSwitches().size(), before);
  EXPECT_EQ(s.GetCmdOnOffValue("/sit"), -1);
  EXPECT_EQ(s.GetCmdOnOffValue(""), -1);
  s.SetCmdOnOffValue("/showname", 0x1234);
  EXPECT_EQ(g_modeSwitches[108], 0x1234);
  EXPECT_EQ(s.GetCmdOnOffValue("/showname"), 0x34);
  s.UpdateMonsterSnap(1);
  EXPECT_EQ(s.m_monsterSnapActive, 1);
  s.m_monsterSnapOn_Skill = 0;
  s.UpdateMonsterSnap(1);
  EXPECT_EQ(s.m_monsterSnapActive, 0);
}

}  // namespace

TEST_F(OptionsTest, ResetCharacterStatePutsTheNumbersIntoTheirStartValues) {
  StartSession();
  CSession& s = *g_session;
  CCharacterNumbers& n = s.Numbers();
  s.m_charStatus.baseExp = 5;
  s.m_charStatus.jobExpNext = 7;
  n.weight = 3000;
  n.maxWeight = 8000;
  n.statCosts[4] = 9;
  n.vendingSlots = 4;
  n.battlefieldScores = {3, 4};
  n.partySharing = {1, 1, 1};
  n.attackRange = 1;
  s.StatBonus()[2] = 6;
  s.AmmoIndex() = 12;
  const char name[64] = "Tester";
  s.SetCharacterName(name);
  CSessionLoginData& login = s.Login();
  login.charRecords[0].SetU32(0, 500);
  login.charRecords[CSessionLoginData::kMaxCharRecords - 1].SetName("last");
  login.charRecordCount = CSessionLoginData::kMaxCharRecords;
  s.ResetCharacterState();
  EXPECT_EQ(s.m_charStatus.baseExp, 0);
  EXPECT_EQ(s.m_charStatus.baseExpNext, 999999);
  EXPECT_EQ(s.m_charStatus.jobExpNext, 999999);
  EXPECT_EQ(n.weight, 0);
  EXPECT_EQ(n.maxWeight, 0);
  EXPECT_EQ(n.statCosts, (std::array<int32_t, 6>{2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(n.vendingSlots, 13);
  EXPECT_EQ(n.buyingStoreSlots, 5);
  EXPECT_EQ(n.battlefieldScores, (std::array<int32_t, 2>{-1, -1}));
  EXPECT_EQ(n.partySharing, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(n.attackRange, 20);
  EXPECT_EQ(s.StatBonus()[2], 0);
  EXPECT_EQ(s.AmmoIndex(), 0);
  EXPECT_STREQ(s.GetCharacterName(), "");
  // The account's slot records are all zero again.
  EXPECT_EQ(login.charRecordCount, 0);
  for (const CharacterInfo& record : login.charRecords) EXPECT_EQ(record.bytes, CharacterInfo{}.bytes);
}
