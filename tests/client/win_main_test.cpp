#include "client/win_main.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/granny_model_res.h"
#include "3dlib/tex_mgr.h"
#include "app/json_info_mgr.h"
#include "app/time_scheduler.h"
#include "client/hooks.h"
#include "client/main_window.h"
#include "client/managers.h"
#include "client/startup_trace.h"
#include "client_fixture.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "mode/login_mode.h"
#include "net/packet_id_key_stream.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "session/achievement_mgr.h"
#include "session/champion_monster_mgr.h"
#include "session/clan_info_mgr.h"
#include "session/cooltimer_mgr.h"
#include "session/item_info_mgr.h"
#include "session/map_property_mgr.h"
#include "session/pet_evolution_mgr.h"
#include "session/quest_mgr.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/town_info_mgr.h"
#include "sound/sound_mgr.h"
#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/temp_dir.h"
#include "tables/sprite_data_info_mgr.h"
#include "ui/window_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "windows/mail_data_mgr.h"
#include "windows/roullette_mgr.h"
#include "windows/settings/skin_mgr.h"
#include "world/ui_resource_mgr.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole client in a copy of the generated program folder.
class WholeRun : public ProgramFolderFixture {
 protected:
  void SetUp() override {
    ProgramFolderFixture::SetUp();
    SetStartupTraceSink(&m_trace);
  }
  void TearDown() override {
    SetStartupTraceSink(nullptr);
    ProgramFolderFixture::TearDown();
  }
  std::string SavedOptions() const { return testsupport::ReadHostFile(WorkPath() + "/savedata/OptionInfo.lua"); }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // What the window and the device were made with.
  struct Made {
    int width = 0, height = 0, x = 0, y = 0;
    uint32_t deviceWidth = 0, deviceHeight = 0;
  };
  void RecordWhatIsMade(Made* made) {
    SetStartupStepHook([made](const std::string& step) {
      if (step == "InitDisplayDevice") {
        made->width = g_displayOptions.width;
        made->height = g_displayOptions.height;
        plat::GetMainWindowPosition(made->x, made->y);
      } else if (step == "CreateManagers") {
        made->deviceWidth = g_3dDevice.GetWidth();
        made->deviceHeight = g_3dDevice.GetHeight();
      }
    });
  }
  // Runs the program as a new process would start (an earlier run closed its
  // window); what the window and the device are made with goes to made.
  void RunRecording(Made* made) {
    g_quitFlag = 0;
    m_trace.clear();
    RecordWhatIsMade(made);
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  }
  // The login road into the meadow against the scripted servers, closed
  // on the map; the program's result.
  int RunTheMeadowRoad() {
    testsupport::FakeServers servers;
    testsupport::ScriptMeadowRoad(servers);
    testsupport::WriteHostFile(WorkPath() + "/data/clientinfo.xml", testsupport::MeadowClientInfo(servers));
    setenv("TOLV_MANUAL_CLOCK", "17", 1);
    setenv("TOLV_INPUT_SCRIPT", testsupport::MeadowRoadClicks(1024, 768, 30, 55, 85, 120).c_str(), 1);
    setenv("TOLV_CLOSE_AFTER_FRAMES", "300", 1);
    // The scripted servers answer on their own thread while the program runs.
    std::atomic<bool> running{true};
    std::thread pump([&] {
      while (running) {
        servers.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    const int result = WinMain(nullptr, nullptr, "/account:clientinfo.xml -t:TOKEN player1 0 normal", 1);
    running = false;
    pump.join();
    unsetenv("TOLV_INPUT_SCRIPT");
    return result;
  }
  std::vector<std::string> m_trace;
};

// The names of the process's threads now.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
    std::string name = testsupport::ReadHostFile((task.path() / "comm").string());
    while (!name.empty() && name.back() == '\n') name.pop_back();
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(WholeRun, ADisplayModeChangedInTheGameIsSavedOnceAndUsedAfterARestart) {
  Made first;
  SetStartupStepHook([&first](const std::string& step) {
    if (step == "InitDisplayDevice") {
      first.width = g_displayOptions.width;
      plat::GetMainWindowPosition(first.x, first.y);
    } else if (step == "CModeMgr::Run") {
      // The player picks another mode while playing: the session's values change.
      g_session->Display().width = 800;
      g_session->Display().height = 600;
    }
  });
  ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  EXPECT_EQ(first.width, 1024);
  EXPECT_EQ(first.x, (1920 - 1024) / 2);  // centred: no saved position yet
  const std::string saved = SavedOptions();
  EXPECT_EQ(Count(saved, "OptionInfoList[\"WIDTH\"] = 800\r\n"), 1u);
  EXPECT_EQ(Count(saved, "\"WIDTH\""), 1u);
  EXPECT_NE(saved.find("OptionInfoList[\"OLD_HEIGHT\"] = 600\r\n"), std::string::npos);
  EXPECT_NE(saved.find("OptionInfoList[\"Window_XPos\"] = 448\r\n"), std::string::npos);
  EXPECT_NE(saved.find("OptionInfoList[\"Window_YPos\"] = 156\r\n"), std::string::npos);
  EXPECT_FALSE(plat::RegKey::Open(plat::RegRoot::CurrentUser, g_programKey + "\\Option"));

  // The next start makes the window and the device in the new mode, at the
  // place the window had (its saved size is the current one).
  Made second;
  RunRecording(&second);
  EXPECT_EQ(second.width, 800);
  EXPECT_EQ(second.height, 600);
  EXPECT_EQ(second.deviceWidth, 800u);
  EXPECT_EQ(second.deviceHeight, 600u);
  EXPECT_EQ(second.x, 448);
  EXPECT_EQ(second.y, 156);
  EXPECT_EQ(Count(SavedOptions(), "OptionInfoList[\"WIDTH\"] = 800\r\n"), 1u);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(WholeRun, DisplayValuesOfTheRegistryAreTakenOnceThenIgnored) {
  auto writeRegistry = [](uint32_t width, uint32_t height) {
    std::optional<plat::RegKey> key = plat::RegKey::Create(plat::RegRoot::CurrentUser, g_programKey + "\\Option");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetDword("WIDTH", width) && key->SetDword("HEIGHT", height) && key->SetDword("Window_XPos", 12) &&
                key->SetDword("Window_YPos", 34) && key->SetDword("Window_Width", width) &&
                key->SetDword("Window_Height", height) && key->SetDword("BITPERPIXEL", 32));
  };
  writeRegistry(800, 600);
  Made first;
  RunRecording(&first);
  EXPECT_EQ(first.width, 800);
  EXPECT_EQ(first.deviceHeight, 600u);
  EXPECT_EQ(first.x, 12);
  EXPECT_EQ(first.y, 34);
  uint32_t left = 0;
  std::optional<plat::RegKey> key = plat::RegKey::Open(plat::RegRoot::CurrentUser, g_programKey + "\\Option");
  ASSERT_TRUE(key);
  EXPECT_FALSE(key->GetDword("WIDTH", left));
  EXPECT_FALSE(key->GetDword("Window_XPos", left));
  EXPECT_NE(SavedOptions().find("OptionInfoList[\"WIDTH\"] = 800\r\n"), std::string::npos);
  EXPECT_NE(SavedOptions().find("OptionInfoList[\"BITPERPIXEL\"] = 32\r\n"), std::string::npos);

  // A registry value that turns up again loses to the options file.
  writeRegistry(1280, 1024);
  Made second;
  RunRecording(&second);
  EXPECT_EQ(second.width, 800);
  EXPECT_EQ(second.x, 12);
}

TEST_F(WholeRun, AModeTheDeviceCannotMakeFallsBackAndIsSavedAsUsed) {
  ASSERT_TRUE(plat::CreateDirectory("savedata"));
  testsupport::WriteHostFile(WorkPath() + "/savedata/OptionInfo.lua",
                             "OptionInfoList[\"WIDTH\"] = 100000\r\nOptionInfoList[\"BITPERPIXEL\"] = 24\r\n");
  Made made;
  RunRecording(&made);
  EXPECT_EQ(made.width, 1024);
  EXPECT_EQ(made.deviceWidth, 1024u);
  EXPECT_NE(SavedOptions().find("OptionInfoList[\"WIDTH\"] = 1024\r\n"), std::string::npos);
  EXPECT_NE(SavedOptions().find("OptionInfoList[\"BITPERPIXEL\"] = 32\r\n"), std::string::npos);
}

// The skin is listed after the options are loaded, so the one the player
// chose in an earlier run is current again, and is what the next save keeps.
TEST_F(WholeRun, TheSkinOfTheOptionsFileIsCurrentAndSavedAgain) {
  ASSERT_TRUE(plat::CreateDirectory("savedata"));
  ASSERT_TRUE(plat::CreateDirectory("skin"));
  ASSERT_TRUE(plat::CreateDirectory("skin\\Autumn"));
  testsupport::WriteHostFile(WorkPath() + "/savedata/OptionInfo.lua", "OptionInfoList[\"SkinName\"] = \"Autumn\"\r\n");
  std::string currentInTheGame;
  SetStartupStepHook([&currentInTheGame](const std::string& step) {
    if (step == "CModeMgr::Run") currentInTheGame = g_skinMgr.GetCurrentName();
  });
  ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  EXPECT_EQ(currentInTheGame, "Autumn");
  EXPECT_NE(SavedOptions().find("OptionInfoList[\"SkinName\"] = \"Autumn\"\r\n"), std::string::npos);
}

TEST_F(WholeRun, StartsRunsAndShutsDownInOrder) {
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.caption << ": " << box.text;
  const std::vector<std::string> startup = {"CUnhandledExceptionHandler::Install",
                                            "ParseCommandLine",
                                            "CFileMgr::AddPak",
                                            "LoadClientInfo",
                                            "CheckSelfUpdate",
                                            "CSession::Init",
                                            "ReadSetupOptions",
                                            "CreateFolder savedata",
                                            "ResetFrameTimer",
                                            "CSoundMgr::CreateInstance",
                                            "CSession::InitGameData",
                                            "CResMgr::LoadResNameTable",
                                            "CreateMainWindow",
                                            "InitDisplayDevice",
                                            "CreateManagers"};
  ASSERT_GE(m_trace.size(), startup.size());
  EXPECT_EQ(std::vector<std::string>(m_trace.begin(), m_trace.begin() + startup.size()), startup);
  std::vector<std::string> rest;
  for (const std::string& step : m_trace) {
    if (step.find("::CreateInstance") == std::string::npos || step == "CSoundMgr::CreateInstance") {
      rest.push_back(step);
    }
  }
  const std::vector<std::string> tail = {"CreateManagers",
                                         "C3dDevice::InitRenderer",
                                         "InstallRenderHooks",
                                         "InitWinsock",
                                         "InitFrameTimer",
                                         "UIWindowMgr::LoadUIRectInfo",
                                         "C3dGrannyAnimLib::Load",
                                         "CSkinMgr::ScanSkins",
                                         "InitTrigTables",
                                         "CreateFolders",
                                         "COpeningVideo::Play",
                                         "CModeMgr::Run",
                                         "UIWindowMgr::ReleaseWallpaper",
                                         "CConnection::Disconnect",
                                         "UIWindowMgr::SaveUIRectInfo",
                                         "ClearRenderHooks",
                                         "CSession::SaveOptions",
                                         "CResMgr::Reset",
                                         "CTexMgr::Clear",
                                         "CloseMainWindow",
                                         "DestroyManagers",
                                         "CSoundMgr::DestroyInstance",
                                         "CUnhandledExceptionHandler::Uninstall"};
  auto at = std::find(rest.begin(), rest.end(), "CreateManagers");
  ASSERT_NE(at, rest.end());
  EXPECT_EQ(std::vector<std::string>(at, rest.end()), tail);
  for (const char* folder : {"savedata", "memo", "Replay", "Navigationdata"}) EXPECT_TRUE(plat::IsDirectory(folder));
  // The options went to the options file, and nowhere else.
  EXPECT_NE(SavedOptions().find("OptionInfoList[\"WIDTH\"] = 1024\r\n"), std::string::npos);
  EXPECT_FALSE(plat::RegKey::Open(plat::RegRoot::CurrentUser, g_programKey + "\\Option"));
  // The login mode entered its start state and leaves the login step for the next time.
  EXPECT_EQ(g_loginStartState, 3);
}

// The start-up check. A host, hook or callback that running code reads and
// that the program leaves unset is a feature that silently does nothing; the
// check looks at start-up, once the login lets the player choose a
// character, and on the map. On the map exactly these are unset, each for
// the reason beside it.
const char* const kHostsLeftUnset[] = {
    // The fade between modes draws the logo only when asked, and both modes
    // fade out without it.
    "ModeDrawHost.drawLogo",
    // Without it the session's mode messages go to the current mode, which
    // is where they belong.
    "CSessionHooks.sendModeMsg",
    // The quick-slot letter keys are asked only in the window manager's
    // letter-key shortcut mode; the program has no option, key or command
    // that turns that mode on, nor a rule for the slot a letter would use.
    "UIWindowMgr::QuickSlotHook",
    // Only the one-skill slot control asks for a skill's record: a finished
    // control that no window of the program places.
    "UISlotHost.getSkillInfo",
    // The text mark-up keeps no state of its own: there is no tag manager to
    // make with the session.
    "CSessionHooks.tagMgr",
};

// What the game mode sets when it enters a map (and takes away when it
// leaves): unset before, set on the map.
const char* const kHostsOfTheMap[] = {
    "CSessionWorld.actorNameQuery", "CSessionWorld.actorLookup", "GuildCharNameQuery",
    "ItemCreatorNameQuery",         "UIWindowMgr::HotKeyHook",   "UIWindowMgr::HideAllHook",
};

bool Listed(std::span<const char* const> list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST_F(WholeRun, OnTheRoadIntoAMapOnlyTheHostsLeftUnsetOnPurposeAreUnset) {
  EXPECT_EQ(RunTheMeadowRoad(), 0);

  const std::vector<std::string>* startUp = GetReportedUnsetHosts(HostCheck::kStartUp);
  const std::vector<std::string>* login = GetReportedUnsetHosts(HostCheck::kLogin);
  const std::vector<std::string>* map = GetReportedUnsetHosts(HostCheck::kMap);
  ASSERT_NE(startUp, nullptr);
  ASSERT_NE(login, nullptr) << "the login never offered the character";
  ASSERT_NE(map, nullptr) << "the map was never entered";
  for (const auto& [when, unset] : {std::pair{"at start-up", startUp}, std::pair{"after the login", login}}) {
    for (const std::string& name : *unset) {
      EXPECT_TRUE(Listed(kHostsLeftUnset, name) || Listed(kHostsOfTheMap, name))
          << "left unset " << when << ": " << name;
    }
  }
  std::vector<std::string> unset = *map;
  std::vector<std::string> expected(std::begin(kHostsLeftUnset), std::end(kHostsLeftUnset));
  std::sort(unset.begin(), unset.end());
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> missing, noLongerUnset;
  std::set_difference(unset.begin(), unset.end(), expected.begin(), expected.end(), std::back_inserter(missing));
  std::set_difference(expected.begin(), expected.end(), unset.begin(), unset.end(), std::back_inserter(noLongerUnset));
  for (const std::string& name : missing) ADD_FAILURE() << "left unset on the map: " << name;
  for (const std::string& name : noLongerUnset) ADD_FAILURE() << "set now, take it off the list: " << name;
}

// The end leaves nothing to wait for, also after a map (whose models the
// world's loader thread reads) was reached: when the program's routine
// returns, every thread it started has ended and no scheduler is left with
// its schedules. The libraries' own threads stay for the whole process (the
// software GL's, and the audio device's, which is left to the exit); a first
// run without a map starts them.
TEST_F(WholeRun, TheEndAfterAMapLeavesNoThreadRunning) {
  ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  const std::vector<std::string> before = ThreadNames();
  g_quitFlag = 0;
  EXPECT_EQ(RunTheMeadowRoad(), 0);
  EXPECT_NE(GetReportedUnsetHosts(HostCheck::kMap), nullptr) << "the map was never entered";
  EXPECT_EQ(ThreadNames(), before);
  EXPECT_EQ(CTimeScheduler::GetInstance(), nullptr);
}

// The default data's loading picture is found at start-up (the resource
// manager knows the folder of the interface pictures), so the login screens
// show it behind their windows.
TEST_F(WholeRun, TheLoginBackgroundIsTheDefaultLoadingPicture) {
  std::string background;
  SetStartupStepHook([&](const std::string& step) {
    if (step == "CModeMgr::Run") background = LoginBackgroundName();
  });
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  EXPECT_EQ(background, "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\loading00.jpg");
}

TEST_F(WholeRun, ReplayModeSkipsTheSocketsAndStartsInState29) {
  g_restartAtExit = true;
  EXPECT_EQ(WinMain(nullptr, nullptr, "Replay", 1), 0);
  g_restartAtExit = false;
  // The restart page is a message text: only a web address would be opened.
  EXPECT_EQ(m_trace.back(), "OpenUrl 3445");
  EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "InitWinsock"), 0);
  // The replay notice (state 29) was the login mode's start; the next login mode starts at the login step.
  EXPECT_EQ(g_loginStartState, 3);
  EXPECT_TRUE(plat::IsDirectory("Navigationdata"));
  g_isReplayMode = false;
}

// Every process-wide manager, list and store that a built feature reaches
// through its GetInstance is there once the real start-up hands over to the
// mode manager: a feature whose manager only a test makes is dead in the
// program.
TEST_F(WholeRun, StartUpMakesEveryManagerTheBuiltFeaturesUse) {
  struct Manager {
    const char* name;
    bool (*exists)();
  };
  static const Manager kManagers[] = {
      {"CFileMgr", [] { return CFileMgr::GetInstance() != nullptr; }},
      {"CResMgr", [] { return CResMgr::GetInstance() != nullptr; }},
      {"CTexMgr", [] { return CTexMgr::Instance() != nullptr; }},
      {"C3dGrannyAnimLib", [] { return C3dGrannyAnimLib::Instance() != nullptr; }},
      {"CSoundMgr", [] { return g_soundMgr != nullptr; }},
      {"CSession", [] { return g_session != nullptr; }},
      {"UIWindowMgr", [] { return UIWindowMgr::GetInstance() != nullptr; }},
      {"CReplayMgr", [] { return CReplayMgr::GetInstance() != nullptr; }},
      {"CReplayFileList", [] { return CReplayFileList::GetInstance() != nullptr; }},
      {"CTolvConnection", [] { return CTolvConnection::GetInstance() != nullptr; }},
      {"CReassemblyPacketMgr", [] { return CReassemblyPacketMgr::GetInstance() != nullptr; }},
      {"CPacketIdKeyStream", [] { return CPacketIdKeyStream::GetInstance() != nullptr; }},
      {"CEffectMgr", [] { return CEffectMgr::GetInstance() != nullptr; }},
      {"CEffectMemoryMgr", [] { return CEffectMemoryMgr::GetInstance() != nullptr; }},
      {"CEntryQueueMgr", [] { return CEntryQueueMgr::GetInstance() != nullptr; }},
      {"CTimeScheduler", [] { return CTimeScheduler::GetInstance() != nullptr; }},
      {"CUIResourceMgr", [] { return CUIResourceMgr::GetInstance() != nullptr; }},
      {"CTownInfoMgr", [] { return CTownInfoMgr::GetInstance() != nullptr; }},
      {"CCooltimerMgr", [] { return CCooltimerMgr::GetInstance() != nullptr; }},
      {"CQuestMgr", [] { return CQuestMgr::GetInstance() != nullptr; }},
      {"CClanInfoMgr", [] { return CClanInfoMgr::GetInstance() != nullptr; }},
      {"CChampionMonsterMgr", [] { return CChampionMonsterMgr::GetInstance() != nullptr; }},
      {"CSpriteDataInfoMgr", [] { return CSpriteDataInfoMgr::GetInstance() != nullptr; }},
      {"CMapPropertyMgr", [] { return CMapPropertyMgr::GetInstance() != nullptr; }},
      {"CMailDataMgr", [] { return CMailDataMgr::GetInstance() != nullptr; }},
      {"CRoulletteMgr", [] { return CRoulletteMgr::GetInstance() != nullptr; }},
      {"CItemInfoMgr", [] { return CItemInfoMgr::GetInstance() != nullptr; }},
      {"CAchievementMgr", [] { return CAchievementMgr::GetInstance() != nullptr; }},
      {"CPetEvolutionMgr", [] { return CPetEvolutionMgr::GetInstance() != nullptr; }},
      {"JsonInfoMgr", [] { return JsonInfoMgr::GetInstance() != nullptr; }},
  };
  for (const char* cmdLine : {"", "Replay"}) {
    SCOPED_TRACE(std::string("command line \"") + cmdLine + "\"");
    std::vector<std::string> missing;
    bool reached = false;
    SetStartupStepHook([&](const std::string& step) {
      if (step != "CModeMgr::Run") return;
      reached = true;
      for (const Manager& m : kManagers)
        if (!m.exists()) missing.push_back(m.name);
    });
    g_quitFlag = 0;
    EXPECT_EQ(WinMain(nullptr, nullptr, cmdLine, 1), 0);
    EXPECT_TRUE(reached);
    for (const std::string& name : missing) ADD_FAILURE() << "not made by the start-up: " << name;
    g_isReplayMode = false;
  }
}

// A missing embedded font ends the program as a regular exit, before the
// main window is made.
TEST_F(WholeRun, AMissingEmbeddedFontEndsTheProgramWithItsBox) {
  fs::remove(fs::path(WorkPath()) / "System" / "Font" / "RixKid_10.eot");
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  const auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "Error");
  EXPECT_NE(log[0].textUtf8.find("RixKid_10.eot 파일 없음!"), std::string::npos) << log[0].textUtf8;
  EXPECT_EQ(std::find(m_trace.begin(), m_trace.end(), "CreateMainWindow"), m_trace.end());
}

TEST_F(WholeRun, AFailingManagerEndsStartUpWithItsBox) {
  // A manager made beforehand (it reads its script list from the data folder
  // through the session's scripts, so a session stands for the making).
  ASSERT_TRUE(CFileMgr::CreateInstance());
  ASSERT_TRUE(CreateSession());
  ASSERT_TRUE(CQuestMgr::CreateInstance());
  DestroySession();
  CFileMgr::DestroyInstance();
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 1);
  const auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "ERROR");
  EXPECT_EQ(log[0].text, "CQuestMgr::CreateInstance()");
  EXPECT_EQ(m_trace.back(), "CQuestMgr::CreateInstance");
}

}  // namespace
