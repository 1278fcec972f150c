// What the real program draws of the engine's own: in a virtual X server the
// login screen shows its identifier at the lower right; on the default
// meadow a model monster stands in its standing pose, and a cooling skill on
// the shortcut bar is swept over dark while the same picture beside it is
// not.
//
// The monster's model file keeps its body far under the ground in its rest
// pose; only the standing animation (the file its job names for model kind
// 0) brings it up onto the meadow, so a model that never plays it shows
// nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/model_writers.h"
#include "windows/chat/shortcut_wnd.h"
#include "windows/status/basic_info_wnd.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::Rgb;
using testsupport::ScreenShot;
using testsupport::VarPkt;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
constexpr int kTipCloseFrame = 225, kTipCloseX = 782, kTipCloseY = 200;
// F12 shows the shortcut bar; F1 uses its first slot.
constexpr int kBarKeyFrame = 240, kUseKeyFrame = 300;
constexpr int kLoginShot = 20, kMapShot = 700, kLastFrame = 705;

constexpr int32_t kGolemId = 110077;
constexpr int kGolemJob = 1288;  // the job whose class name names model kind 0's standing animation
constexpr int kCoolingSkill = 142, kOtherSkill = 5;
constexpr uint32_t kCoolMs = 120000;
// The model's colour: a pink that nothing of the meadow has.
constexpr uint8_t kGolemRgb[3] = {255, 0, 160};

// A box of 20 units standing on the model's origin, bound rigidly to the one
// bone, which rests 5000 units down; the file's one animation holds the bone
// at the origin.
tools::GrnFile GolemFile() {
  tools::GrnFile f;
  tools::GrnTexture skin;
  skin.name = "golem.bmp";
  skin.width = skin.height = 2;
  for (int i = 0; i < 4; ++i) skin.rgba.insert(skin.rgba.end(), {kGolemRgb[0], kGolemRgb[1], kGolemRgb[2], 255});
  f.textures = {skin};
  f.materials = {{"skin", {{GrannyDiffuseMaterialMapType, 0}}}};
  tools::GrnSkeleton skeleton;
  skeleton.name = "golem";
  tools::GrnBone root;
  root.name = "root";
  root.position[1] = -5000;
  skeleton.bones = {root};
  f.skeletons = {skeleton};
  tools::GrnMesh box;
  box.name = "body";
  // Each face: its normal axis and sign; four corners, two triangles.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const uint32_t first = static_cast<uint32_t>(box.rigid.size());
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (int corner = 0; corner < 4; ++corner) {
        granny_pnt332_vertex vertex{};
        float p[3];
        p[axis] = 10.0f * sign;
        p[u] = corner & 1 ? 10.0f : -10.0f;
        p[v] = corner & 2 ? 10.0f : -10.0f;
        vertex.Position[0] = p[0];
        vertex.Position[1] = p[1] + 10.0f;
        vertex.Position[2] = p[2];
        vertex.Normal[axis] = sign;
        vertex.UV[0] = corner & 1 ? 1.0f : 0.0f;
        vertex.UV[1] = corner & 2 ? 1.0f : 0.0f;
        box.rigid.push_back(vertex);
      }
      for (uint32_t index : {0u, 1u, 2u, 2u, 1u, 3u}) box.indices.push_back(first + index);
    }
  }
  box.boneBindings = {"root"};
  box.groups = {{0, 0, 12}};
  box.materials = {0};
  f.meshes = {box};
  f.models = {{"golem", 0, {0}}};
  tools::GrnAnimation stand;
  stand.name = "stand";
  stand.duration = 1.0f;
  stand.tracks = {{"root", {{0, 0, 0, 0}, {1, 0, 0, 0}}, {}}};
  f.animations = {stand};
  return f;
}

// A 37-byte skill record of the skill list: id, target kind, level, cost,
// range, name, raisable.
Bytes SkillRecord(int skillId, int targetKind) {
  const Bytes packet =
      Pkt(0).U16(static_cast<uint16_t>(skillId)).I32(targetKind).U16(1).U16(1).U16(1).Fixed("", 24).U8(0).Finish();
  return Bytes(packet.begin() + 2, packet.end());  // without the id
}

// A newest stand entry of a monster of the job on cell (x, y), facing south.
Bytes MonsterEntry(int32_t id, int job, int x, int y) {
  return VarPkt(0x09ff)
      .U8(5)
      .I32(id)
      .I32(0)
      .U16(150)
      .Zeros(2 + 2 + 4)
      .U16(static_cast<uint16_t>(job))
      .Zeros(2 + 4 + 2 + 2 * 6 + 4 + 2 * 2 + 4)
      .U8(0)
      .U8(1)
      .U8(static_cast<uint8_t>(x >> 2))
      .U8(static_cast<uint8_t>((x & 3) << 6 | y >> 4))
      .U8(static_cast<uint8_t>((y & 15) << 4 | 4))
      .Zeros(2 + 1 + 2 + 2 + 4 + 4 + 1 + 2)
      .Text("Golem")
      .Finish();
}

bool GolemPink(Rgb p) { return p.r > 90 && p.g < 60 && p.b > 40 && p.b < p.r; }
bool White(Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }

// The mean brightness of the rectangle.
double Brightness(const ScreenShot& shot, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb p = shot.At(x, y);
      sum += p.r + p.g + p.b;
      ++n;
    }
  }
  return n > 0 ? sum / (3.0 * n) : 0;
}

TEST(RenderProgram, TheIdentifierTheStandingModelAndACoolDownSweepAreOnTheScreen) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});
  const std::vector<uint8_t> golem = tools::WriteGranny(GolemFile());
  fs::create_directories(program / "data/model/3dmob");
  std::ofstream(program / "data/model/3dmob/meadow_golem_0.gr2", std::ios::binary)
      .write(reinterpret_cast<const char*>(golem.data()), static_cast<std::streamsize>(golem.size()));
  std::ofstream(program / "data/LuaFiles514/Lua Files/DataInfo/jobName.lua", std::ios::app)
      << "JobNameTable[" << kGolemJob << "] = \"meadow_golem_0.gr2\"\n";

  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      testsupport::ClickStep(kTipCloseFrame, kTipCloseX, kTipCloseY) + std::to_string(kBarKeyFrame) + " key 123; " +
      std::to_string(kUseKeyFrame) + " key 112; ";
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kLoginShot) + "," + std::to_string(kMapShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  // Once the map is loaded: two skills on the bar, the monster in front of
  // the player. The first skill's use starts its cool-down.
  auto& map = servers.map;
  bool placed = false, cooled = false;
  const bool ended = client.WaitForEnd(std::chrono::seconds(300), [&] {
    servers.Pump();
    if (!placed && !map.ReceivedOf(0x007D).empty()) {
      placed = true;
      map.Push(VarPkt(0x010f).Bytes(SkillRecord(kCoolingSkill, 4)).Bytes(SkillRecord(kOtherSkill, 1)).Finish());
      PacketWriter bar = Pkt(0x07D9);
      bar.U8(1).U32(kCoolingSkill).U16(1).U8(1).U32(kOtherSkill).U16(1).Zeros(36 * 7);  // kind 1: skills
      map.Push(bar.Finish());
      map.Push(MonsterEntry(kGolemId, kGolemJob, 24, 27));
    }
    if (placed && !cooled && !map.ReceivedOf(0x083C).empty()) {
      cooled = true;
      map.Push(Pkt(0x043D).U16(kCoolingSkill).U32(kCoolMs).Finish());
    }
  });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  ASSERT_TRUE(placed) << "the road never reached the map\n" << errors;
  EXPECT_TRUE(cooled) << "the skill was not used\n" << errors;

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 2u) << errors;
  std::optional<ScreenShot> login = ScreenShot::Load(shots[0]);
  std::optional<ScreenShot> meadow = ScreenShot::Load(shots[1]);
  ASSERT_TRUE(login && meadow);

  // The identifier: white text with a dark border in its 310 x 15 picture,
  // 4 pixels in from the lower right corner (the right end lies under the
  // input-method window).
  const int idLeft = kScreenW - 310 - 4, idTop = kScreenH - 15 - 4;
  EXPECT_GT(login->Count(idLeft, idTop, idLeft + 240, kScreenH - 4, White).count, 150);

  // The monster in its standing pose, in front of the player.
  EXPECT_GT(meadow->Count(kScreenW / 4, kScreenH / 5, kScreenW * 3 / 4, kScreenH * 4 / 5, GolemPink).count, 200);

  // The bar shows at the top, right of the basic information window: the
  // cooling skill's picture is swept over dark (the sweep starts from twelve
  // o'clock, so its lower half is still covered), the same picture of the
  // other skill is not.
  const int left = UIBasicInfoWnd::kWidth, top = 4 + 14, bottom = 4 + 22;
  const double cooling =
      Brightness(*meadow, left + UIShortCutWnd::SlotX(0) + 2, top, left + UIShortCutWnd::SlotX(0) + 22, bottom);
  const double other =
      Brightness(*meadow, left + UIShortCutWnd::SlotX(1) + 2, top, left + UIShortCutWnd::SlotX(1) + 22, bottom);
  EXPECT_LT(cooling, other * 0.6) << cooling << " against " << other;
}

}  // namespace
