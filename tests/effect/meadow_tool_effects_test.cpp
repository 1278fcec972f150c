// End to end on the default data: the replay enters the meadow, whose map
// places an animated emitter and a paw; the meadow's effect-tool script tunes
// both; the pooled manager's frames step them and draw them on the recording
// device with their first pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "app/lua_bridge.h"
#include "effect/animated_emitter_effect.h"
#include "effect/effect_hosts.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/particle.h"
#include "effect/picture_effects.h"
#include "mode/game_mode_base.h"
#include "net/replay_file_list.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "tools/effect_data_writer.h"
#include "tools/map_data_writer.h"

namespace {

std::string TextureName(const CParticle& p) { return p.m_texture ? p.m_texture->m_name : ""; }

class MeadowToolEffects : public GameModeBase {
 protected:
  void SetUp() override {
    GameModeBase::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteDefaultMapData(m_dir.File("data"), m_dir.Path(), &error)) << error;
    ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
    SessionOptions().m_isEffectOn = 1;
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    for (const char* script : {"Lua Files\\EffectTool\\effectfunc", "Lua Files\\EffectTool\\EffectToolUtil_ver_2"})
      ASSERT_TRUE(SessionScripts().m_luaBridge->LoadScript(script, true, false, false)) << script;
    // The answers of the session's other scripts, which this test does not load.
    const std::string others =
        "function IsForceRenderEffect(id) return false end\n"
        "function GetNpcLocationRadius(name) return 0 end\n";
    ASSERT_TRUE(
        SessionScripts().m_luaBridge->RunBuffer(std::vector<uint8_t>(others.begin(), others.end()), "test", true));
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    InstallEffectHosts();  // the effect-tool setters reach the manager
    ASSERT_TRUE(CEffectMgr::CreateInstance());
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    ClearEffectHosts();
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    GameModeBase::TearDown();
  }
};

TEST_F(MeadowToolEffects, TheReplaysMapEntryPlacesTheTunedEmitterAndPawWithTheirFirstPictures) {
  ASSERT_TRUE(CReplayFileList::CreateInstance());
  CReplayFileList* files = CReplayFileList::GetInstance();
  files->Scan();
  ASSERT_EQ(files->GetEntryCount(), 1);
  files->Select(0);
  files->SetReplayMgr(CReplayMgr::GetInstance());
  ASSERT_EQ(files->OpenFile(CReplayMgr::kRead), 1);
  const auto& info = CReplayMgr::GetInstance()->GetInfo();
  SessionStatus().m_startX = info.cellX;
  SessionStatus().m_startY = info.cellY;
  const std::string map = std::string(info.mapName.data()) + ".rsw";
  CReplayMgr::GetInstance()->CloseFile();
  CReplayFileList::DestroyInstance();

  Enter(map);
  auto* emitter = dynamic_cast<CAnimatedEmitterEffect*>(EffectMgr().GetToolEffect(1073, 0));
  auto* paw = dynamic_cast<CEvilsPawEffect*>(EffectMgr().GetToolEffect(1039, 0));
  ASSERT_NE(emitter, nullptr);
  ASSERT_NE(paw, nullptr);
  // The script's values.
  EXPECT_EQ(emitter->m_sizeRange[0], 5.0f);
  EXPECT_EQ(emitter->m_rateRange[1], 2.0f);
  EXPECT_EQ(paw->m_frameHold, 7);
  EXPECT_EQ(paw->m_pawSize, 4);

  // Three steps and drawn frames of the pooled effects (the game mode's own
  // frames would also start the player's aura, an object effect).
  FlushRecordedDraws(m_recording->m_renderer, m_recording->m_device);
  size_t drawnQuads = 0;
  for (int i = 0; i < 3; ++i) {
    EffectMgr().ProcessAll();
    EffectMgr().RenderAll();
    for (const RecordedDraw& d : FlushRecordedDraws(m_recording->m_renderer, m_recording->m_device))
      drawnQuads += d.vertices.size() / 4;
  }
  EXPECT_EQ(drawnQuads, 3u * (4 + 1));  // the four emitter particles and the paw
  ASSERT_EQ(paw->m_particles.size(), 1u);
  const CParticle& quad = *paw->m_particles[0];
  EXPECT_EQ(TextureName(quad), "effect\\1-1.tga");
  EXPECT_EQ(quad.m_size, 4.0f);
  EXPECT_NEAR(quad.m_pos.y, paw->m_pos.y - 6.0f, 1e-4);
  ASSERT_EQ(emitter->GetParticles().size(), 4u);
  for (const CParticle* p : emitter->GetParticles()) {
    const std::string name = TextureName(*p);
    EXPECT_TRUE(name == "EFFECT\\shockwave_a.bmp" || name == "EFFECT\\plazma_a.bmp") << name;
    EXPECT_NE(GetResAs<CBitmapRes>(name.c_str()), nullptr) << name;  // in the default data
  }
  EXPECT_NE(GetResAs<CBitmapRes>(TextureName(quad).c_str()), nullptr);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

// The sparkle stands by the sign, right over the guide and the jelly beside
// him, and adds its pictures onto the scene (source alpha onto one): even
// with all of its particles at full strength over one another, in their
// brightest pictures, it adds less than half of full white to any colour, so
// what stands behind it still shows.
TEST_F(MeadowToolEffects, TheSparkleByTheSignNeverWashesOutWhatStandsBehindIt) {
  ASSERT_TRUE(CReplayFileList::CreateInstance());
  CReplayFileList* files = CReplayFileList::GetInstance();
  files->Scan();
  files->Select(0);
  files->SetReplayMgr(CReplayMgr::GetInstance());
  ASSERT_EQ(files->OpenFile(CReplayMgr::kRead), 1);
  const auto& info = CReplayMgr::GetInstance()->GetInfo();
  SessionStatus().m_startX = info.cellX;
  SessionStatus().m_startY = info.cellY;
  const std::string map = std::string(info.mapName.data()) + ".rsw";
  CReplayMgr::GetInstance()->CloseFile();
  CReplayFileList::DestroyInstance();
  Enter(map);
  auto* emitter = dynamic_cast<CAnimatedEmitterEffect*>(EffectMgr().GetToolEffect(1073, 0));
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->m_emitSrcBlend, 5);
  EXPECT_EQ(emitter->m_emitDestBlend, 2);
  int brightest = 0;  // of the pictures of both sequences, any channel
  for (const char* name :
       {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp", "EFFECT\\shockwave_c.bmp", "EFFECT\\shockwave_d.bmp",
        "EFFECT\\shockwave_e.bmp", "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp"}) {
    const CBitmapRes* picture = GetResAs<CBitmapRes>(name);
    ASSERT_NE(picture, nullptr) << name;
    for (int y = 0; y < picture->GetHeight(); ++y)
      for (int x = 0; x < picture->GetWidth(); ++x)
        for (int shift : {0, 8, 16}) brightest = std::max<int>(brightest, (picture->GetPixel(x, y) >> shift) & 0xFF);
  }
  for (int channel = 0; channel < 3; ++channel) {
    const int added = emitter->m_initialCount * emitter->m_color[channel] * brightest / 255;
    EXPECT_LT(added, 128) << "channel " << channel << ": " << emitter->m_initialCount << " particles of colour "
                          << emitter->m_color[channel] << " over pictures of brightness " << brightest;
  }
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

// The paw floats over the meadow blended by its pictures' alpha: each of its
// twenty pictures is a dusky paw on a clear ground, never a bright puff,
// which hung in the sky as a large white glow.
TEST_F(MeadowToolEffects, ThePawsPicturesAreADuskyPawNotABrightGlow) {
  for (int set = 1; set <= 2; ++set) {
    for (int picture = 1; picture <= 10; ++picture) {
      const std::string name = "effect\\" + std::to_string(set) + "-" + std::to_string(picture) + ".tga";
      const CBitmapRes* bitmap = GetResAs<CBitmapRes>(name.c_str());
      ASSERT_NE(bitmap, nullptr) << name;
      ASSERT_TRUE(bitmap->HasAlpha()) << name;
      int shown = 0, bright = 0;
      for (int y = 0; y < bitmap->GetHeight(); ++y) {
        for (int x = 0; x < bitmap->GetWidth(); ++x) {
          const uint32_t argb = bitmap->GetPixel(x, y);
          if ((argb >> 24) < 128) continue;
          ++shown;
          const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
          if (r + g + b > 3 * 180) ++bright;
        }
      }
      const int area = bitmap->GetWidth() * bitmap->GetHeight();
      EXPECT_GT(shown, area / 8) << name;      // the paw is there
      EXPECT_LT(shown, area * 2 / 3) << name;  // on a clear ground
      EXPECT_LT(bright, shown / 10) << name;   // and dark: only its claws are light
    }
  }
}

}  // namespace
