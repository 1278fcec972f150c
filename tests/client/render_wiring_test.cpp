// What the real start-up gives the drawing before it hands over to the mode
// manager: the identifier of the login screen, the job names that name the
// models' standing animations, the window manager's hand-over of the sweeps a
// window queued, and the ground colour and sun the placed models and the
// lens flare ask for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "3dlib/granny_model_res.h"
#include "3dlib/model_env.h"
#include "3dlib/overlays_identifier.h"
#include "client/managers.h"
#include "client/startup_trace.h"
#include "client/win_main.h"
#include "client_fixture.h"
#include "ui/ui_window.h"

namespace {

namespace fs = std::filesystem;

using StartUpWiring = ProgramFolderFixture;

TEST_F(StartUpWiring, TheModeManagerStartsWithEveryDrawingHookInPlace) {
  // The job of model kind 0 names a model file of the data.
  std::ofstream(fs::path(WorkPath()) / "data/LuaFiles514/Lua Files/DataInfo/jobName.lua", std::ios::app)
      << "JobNameTable[1288] = \"meadow_golem_0.gr2\"\n";
  bool reached = false, identifier = false, sweeps = false, ground = false, sun = false;
  std::string standing;
  SetStartupStepHook([&](const std::string& step) {
    if (step != "CModeMgr::Run") return;
    reached = true;
    const CReassemblySerialOutput* serial = CReassemblySerialOutput::GetInstance();
    identifier = serial && serial->IsReady();
    standing = C3dGrannyAnimLib::Instance()->AnimationFileName(0, 0);
    sweeps = GetUIWindowHost().submitWindowOverlays != nullptr;
    ground = g_modelEnv.groundColorAt != nullptr;
    sun = g_modelEnv.sunOffset != nullptr;
  });
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
  ASSERT_TRUE(reached);
  EXPECT_TRUE(identifier) << "the login screen's identifier was not made";
  EXPECT_EQ(standing, "model\\3dmob\\meadow_golem_0.gr2");
  EXPECT_TRUE(sweeps) << "the sweeps a window queues are never drawn";
  EXPECT_TRUE(ground) << "the placed models cannot see the ground's colour";
  EXPECT_TRUE(sun) << "the lens flare cannot see the sun";
  // Shut down: nothing of the drawing is left behind.
  EXPECT_EQ(CReassemblySerialOutput::GetInstance(), nullptr);
}

}  // namespace
