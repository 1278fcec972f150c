#include "client/win_main.h"

#include <filesystem>

#include "client/managers.h"
#include "client/startup_trace.h"
#include "client_fixture.h"
#include "platform/paths.h"
#include "resource/file_mgr.h"
#include "session/quest_mgr.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole client in a copy of the generated program folder.
class WholeRun : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    for (const char* folder : {"data", "System"}) {
      fs::copy(fs::path(TOLV_BUILD_DIR) / folder, fs::path(WorkPath()) / folder, fs::copy_options::recursive);
    }
    setenv("TOLV_MANUAL_CLOCK", "1", 1);
    setenv("TOLV_CLOSE_AFTER_FRAMES", "5", 1);
    SetStartupTraceSink(&m_trace);
  }
  void TearDown() override {
    SetStartupTraceSink(nullptr);
    unsetenv("TOLV_MANUAL_CLOCK");
    unsetenv("TOLV_CLOSE_AFTER_FRAMES");
    DestroyManagers();
    ClientFixture::TearDown();
  }
  std::vector<std::string> m_trace;
};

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
  EXPECT_TRUE(plat::RegKey::Open(plat::RegRoot::CurrentUser, g_programKey + "\\Option"));
  EXPECT_EQ(g_loginStartState, 0);
}

TEST_F(WholeRun, ReplayModeSkipsTheSocketsAndStartsInState29) {
  g_restartAtExit = true;
  EXPECT_EQ(WinMain(nullptr, nullptr, "Replay", 1), 0);
  g_restartAtExit = false;
  // The restart page is a message text: only a web address would be opened.
  EXPECT_EQ(m_trace.back(), "OpenUrl 3445");
  EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "InitWinsock"), 0);
  EXPECT_EQ(g_loginStartState, 29);
  EXPECT_TRUE(plat::IsDirectory("Navigationdata"));
  g_isReplayMode = false;
}

TEST_F(WholeRun, AFailingManagerEndsStartUpWithItsBox) {
  // A manager made beforehand (it reads its script list from the data folder).
  ASSERT_TRUE(CFileMgr::CreateInstance());
  ASSERT_TRUE(CQuestMgr::CreateInstance());
  CFileMgr::DestroyInstance();
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 1);
  const auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "ERROR");
  EXPECT_EQ(log[0].text, "CQuestMgr::CreateInstance()");
  EXPECT_EQ(m_trace.back(), "CQuestMgr::CreateInstance");
}

}  // namespace
