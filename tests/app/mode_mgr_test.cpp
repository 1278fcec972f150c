#include "app/mode_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_hosts.h"
#include "app/globals.h"
#include "app/mode_host.h"
#include "platform/codepage.h"
#include "platform/process.h"

namespace {

class ScriptedMode;

// A mode whose frames run a script: at frame n of mode type t, do something.
// Every call of the loop's contract is written to a shared log.
struct Script {
  std::vector<std::string> log;
  std::map<std::pair<int, int>, std::function<void(ScriptedMode&)>> actions;
};

class ScriptedMode : public CMode {
 public:
  static constexpr int kFrameLimit = 100;  // a broken loop fails the test instead of hanging

  ScriptedMode(Script& script, int type) : m_script(script), m_type(type) { Log("new"); }
  ~ScriptedMode() override { Log("delete"); }

  int Run() override {
    Log("run");
    while (m_loopCond && !g_quitFlag && m_frames < kFrameLimit) {
      ApplyPendingSubMode();
      OnUpdate();
    }
    return 0;
  }
  void OnInit(const std::string& worldName) override { Log("init " + worldName); }
  void OnExit() override { Log("exit"); }
  void OnUpdate() override {
    Log("frame " + std::to_string(m_frames));
    ++m_subModeCnt;
    auto action = m_script.actions.find({m_type, m_frames++});
    if (action != m_script.actions.end()) action->second(*this);
  }
  void OnChangeState(int subMode) override { Log("state " + std::to_string(subMode)); }

  void SetPendingSubMode(int subMode) { m_nextSubMode = subMode; }
  void Log(const std::string& what) { m_script.log.push_back(std::to_string(m_type) + " " + what); }

 private:
  Script& m_script;
  int m_type;
  int m_frames = 0;
};

class ModeMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_quitFlag = 0;
    g_serviceType = 0;
    SetModeHost({});
    g_modeMgr.SetModeFactory([this](int type) -> std::unique_ptr<CMode> {
      m_script.log.push_back("make " + std::to_string(type));
      if (type != kLoginModeType && type != kGameModeType) return nullptr;
      return std::make_unique<ScriptedMode>(m_script, type);
    });
  }
  void TearDown() override {
    g_modeMgr.SetModeFactory(nullptr);
    SetModeHost({});
    g_quitFlag = 0;
    g_serviceType = 0;
  }

  Script m_script;
};

struct EndCase {
  const char* name;
  std::function<void(ScriptedMode&)> end;
  std::vector<std::string> log;
};

TEST_F(ModeMgrTest, EveryWayOfEndingAModeEndsOrChainsTheLoop) {
  const std::vector<std::string> loginUntilFrame1 = {"make 0", "0 new",     "0 init login.rsw",
                                                     "0 run",  "0 frame 0", "0 frame 1"};
  auto then = [&](std::vector<std::string> tail) {
    std::vector<std::string> all = loginUntilFrame1;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const EndCase cases[] = {
      {"quit", [](ScriptedMode&) { g_modeMgr.Quit(); }, then({"0 exit", "0 delete"})},
      {"send msg 2", [](ScriptedMode& m) { EXPECT_EQ(m.SendMsg(kModeMsgQuit), 0); }, then({"0 exit", "0 delete"})},
      {"window closed", [](ScriptedMode&) { g_quitFlag = 1; }, then({"0 exit", "0 delete"})},
      {"unknown type", [](ScriptedMode&) { g_modeMgr.ChangeMode(7, "x.rsw"); }, then({"0 exit", "0 delete", "make 7"})},
      {"change to game", [](ScriptedMode&) { g_modeMgr.ChangeMode(kGameModeType, "prontera.rsw"); },
       then({"0 exit", "0 delete", "make 1", "1 new", "1 init prontera.rsw", "1 run", "1 frame 0", "1 exit",
             "1 delete"})},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_script = {};
    g_quitFlag = 0;
    m_script.actions[{0, 1}] = c.end;
    m_script.actions[{1, 0}] = [](ScriptedMode&) { g_modeMgr.Quit(); };
    g_modeMgr.Run(kLoginModeType, "login.rsw");
    EXPECT_EQ(m_script.log, c.log);
    EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
  }
}

TEST_F(ModeMgrTest, RunWithoutFactoryReturnsAtOnce) {
  g_modeMgr.SetModeFactory(nullptr);
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
}

TEST_F(ModeMgrTest, GameAndLoginModeAreReachableOnlyWhileTheyRun) {
  m_script.actions[{0, 0}] = [](ScriptedMode& m) {
    EXPECT_EQ(g_modeMgr.GetLoginMode<ScriptedMode>(), &m);
    EXPECT_EQ(g_modeMgr.GetGameMode<ScriptedMode>(), nullptr);
    EXPECT_EQ(g_modeMgr.GetCurWorldName(), "login.rsw");
    g_modeMgr.ChangeMode(kGameModeType, "geffen.rsw");
  };
  m_script.actions[{1, 0}] = [](ScriptedMode& m) {
    EXPECT_EQ(g_modeMgr.GetGameMode<ScriptedMode>(), &m);
    EXPECT_EQ(g_modeMgr.GetLoginMode<ScriptedMode>(), nullptr);
    EXPECT_EQ(g_modeMgr.GetCurWorldName(), "geffen.rsw");
    g_modeMgr.Quit();
  };
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  EXPECT_EQ(g_modeMgr.GetGameMode<ScriptedMode>(), nullptr);
  EXPECT_EQ(g_modeMgr.GetLoginMode<ScriptedMode>(), nullptr);
}

TEST_F(ModeMgrTest, PendingSubStateIsAppliedBeforeTheNextFrame) {
  m_script.actions[{0, 0}] = [](ScriptedMode& m) { m.SetPendingSubMode(4); };
  m_script.actions[{0, 2}] = [](ScriptedMode& m) {
    EXPECT_EQ(m.GetSubMode(), 4);
    EXPECT_EQ(m.GetSubModeCnt(), 2);  // frames 1 and 2 ran in the new state
    g_modeMgr.Quit();
  };
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  const std::vector<std::string> expected = {"make 0",    "0 new",     "0 init login.rsw", "0 run",  "0 frame 0",
                                             "0 state 4", "0 frame 1", "0 frame 2",        "0 exit", "0 delete"};
  EXPECT_EQ(m_script.log, expected);
}

TEST_F(ModeMgrTest, QuitSavesTheUserConfigAndOpensTheHomepageOnlyForServiceType11) {
  int saves = 0;
  ModeHost host;
  host.saveUserConfig = [&saves] { ++saves; };
  host.regionalHomepageUrl = [] { return std::string("https://region.example/"); };
  SetModeHost(host);
  m_script.actions[{0, 0}] = [](ScriptedMode& m) { m.SendMsg(kModeMsgQuit); };
  for (int serviceType : {0, 11}) {
    SCOPED_TRACE(serviceType);
    g_serviceType = serviceType;
    const size_t opened = plat::GetOpenedUrlLog().size();
    g_modeMgr.Run(kLoginModeType, "login.rsw");
    const std::vector<std::string> log = plat::GetOpenedUrlLog();
    ASSERT_EQ(log.size(), opened + (serviceType == 11 ? 1 : 0));
    if (serviceType == 11) {
      EXPECT_NE(log.back().find("https://region.example/"), std::string::npos);
    }
  }
  EXPECT_EQ(saves, 2);
}

// The program's own hosts know the region's homepage: its client opens it
// when it quits.
TEST_F(ModeMgrTest, AServiceType11ClientQuitsToItsRegionalHomepage) {
  InstallAppHosts();
  g_serviceType = 11;
  m_script.actions[{0, 0}] = [](ScriptedMode& m) { m.SendMsg(kModeMsgQuit); };
  plat::ClearOpenedUrlLog();
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  ClearAppHosts();
  EXPECT_EQ(plat::GetOpenedUrlLog(), std::vector<std::string>{kRegionalHomepageUrl});
}

TEST(Mode, ScreenShotMessageTakesAnOptionalPrefix) {
  CMode mode;
  EXPECT_EQ(mode.SendMsg(kModeMsgScreenShot), 0);
  EXPECT_TRUE(mode.IsScreenShotRequested());
  EXPECT_EQ(mode.GetScreenShotPrefix(), "");
  const char* prefix = "boss_";
  mode.SendMsg(kModeMsgScreenShot, reinterpret_cast<intptr_t>(prefix));
  EXPECT_EQ(mode.GetScreenShotPrefix(), "boss_");
  mode.SendMsg(kModeMsgScreenShot, reinterpret_cast<intptr_t>(""));
  EXPECT_EQ(mode.GetScreenShotPrefix(), "");
  EXPECT_EQ(mode.SendMsg(999, 1, 2, 3, 4), 0);
  EXPECT_TRUE(mode.IsLooping());
}

// Underscores become blanks only where they are characters of their own: in
// code page 932 the second byte of 0x83 0x5F is an underscore too.
TEST(Mode, BalloonTextTurnsOnlyWholeUnderscoresIntoBlanks) {
  std::string shown;
  ModeHost host;
  host.showBalloon = [&shown](UITransBalloonText*, const std::string& text, int, int, uint32_t,
                              int) -> UITransBalloonText* {
    shown = text;
    return nullptr;
  };
  SetModeHost(host);
  const int savedCodePage = plat::GetServiceCodePage();
  plat::SetServiceCodePage(932);
  CMode mode;
  mode.ShowBalloonText("a_\x83\x5F_b", 0, 0, 0, 0);
  EXPECT_EQ(shown, "a \x83\x5F b");
  plat::SetServiceCodePage(savedCodePage);
  SetModeHost({});
}

TEST(Mode, SetCursorTellsTheWindowManagerOnlyOnAChange) {
  std::vector<std::pair<int, intptr_t>> sent;
  ModeHost host;
  host.sendWindowMgrMsg = [&sent](int message, intptr_t a, intptr_t, intptr_t) -> intptr_t {
    sent.emplace_back(message, a);
    return 77;
  };
  SetModeHost(host);
  CMode mode;
  EXPECT_EQ(mode.SetCursor(0), 0);  // unchanged: not sent
  EXPECT_EQ(mode.SetCursor(5), 77);
  EXPECT_EQ(mode.SetCursor(5), 5);
  EXPECT_EQ(mode.GetCursorType(), 5);
  EXPECT_EQ(mode.GetCursorFrame(), 0);
  SetModeHost({});
  EXPECT_EQ(mode.SetCursor(1), 1);  // no window manager: the type
  const std::vector<std::pair<int, intptr_t>> expected = {{15, 5}};
  EXPECT_EQ(sent, expected);
}

}  // namespace
