// The game mode under the mode manager: a map change builds a fresh game
// mode, world and view; request 141 goes back to the login mode; every map's
// model-loader thread is joined and its world gone before the next mode
// starts (the sanitizer checks that nothing leaks).

#include <gtest/gtest.h>

#include "3dlib/world.h"
#include "app/mode_mgr.h"
#include "game_mode_fixture.h"
#include "mode/login_host.h"

namespace {

struct Script {
  int frames = 0;
  std::vector<std::string> maps;  // the map of each game mode, in order
  std::vector<bool> hadLoader;    // a model-loader thread ran for that map
  int logins = 0;
};
Script g_script;

// Runs in every input pass of a game-mode frame (twice per frame).
void ScriptStep() {
  CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
  if (!mode) return;
  ++g_script.frames;
  if (g_script.maps.empty() || g_script.maps.back() != mode->GetMapName() || g_script.frames == 1) {
    g_script.maps.push_back(mode->GetMapName());
    g_script.hadLoader.push_back(mode->m_world->HasLoaderThread() || mode->m_world->GetLinkedCount() > 0);
  }
  if (g_script.frames == 6) g_modeMgr.ChangeMode(kGameModeType, "second.rsw");
  if (g_script.frames == 12) mode->SendMsg(141);
}

// The login mode's place: it counts and ends the program's loop.
class LoginStandIn : public CMode {
 public:
  int Run() override {
    ++g_script.logins;
    g_modeMgr.Quit();
    return 0;
  }
};

class GameModeLife : public GameModeFixture {};

TEST_F(GameModeLife, AMapChangeBuildsAFreshModeAndRequest141GoesBackToTheLogin) {
  for (const char* name : {"first", "second"}) {
    tools::MapSpec spec;
    spec.name = name;
    spec.tilesX = spec.tilesZ = 40;
    spec.models = tools::RingOfModels(3, 60);
    for (const auto& m : tools::RingOfModels(12, 260)) spec.models.push_back(m);  // far: the loader's
    ASSERT_TRUE(tools::WriteMap(m_dir.File("data"), spec));
  }
  g_script = Script{};
  LoginModeHost host;
  host.readMouse = [] {
    ScriptStep();
    return UIMouseInput{};
  };
  SetLoginModeHost(host);
  g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
    if (type == kGameModeType) return std::make_unique<CGameMode>();
    if (type == kLoginModeType) return std::make_unique<LoginStandIn>();
    return nullptr;
  });
  g_modeMgr.Run(kGameModeType, "first.rsw");
  g_modeMgr.SetModeFactory(nullptr);
  SetLoginModeHost(LoginModeHost{});

  EXPECT_EQ(g_script.maps, (std::vector<std::string>{"first.rsw", "second.rsw"}));
  EXPECT_EQ(g_script.hadLoader, (std::vector<bool>{true, true}));
  EXPECT_EQ(g_script.logins, 1);
  EXPECT_EQ(GetGameModeState(), nullptr);
  EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

}  // namespace
