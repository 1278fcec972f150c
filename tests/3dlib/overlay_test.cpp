// Frame overlays (age-rating fade, team scores, distortion) and the
// identifier overlay.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/engine_host.h"
#include "3dlib/overlays.h"
#include "3dlib/overlays_identifier.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/globals.h"
#include "platform/clock.h"
#include "platform/gfx_texture.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "render_fixture.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"

namespace {

class OverlayTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    m_savedService = g_serviceType;
    GetGameGradeState() = {};
    g_screenEffectCount = 0;
    g_screenEffectMode = 0;
    g_screenEffectPhase = 2;
  }
  void TearDown() override {
    g_serviceType = m_savedService;
    SetOverlayHost({});
    g_screenEffectCount = 0;
    g_textureDivisor = 1;
    g_3dHost.loadPicture = nullptr;
    RenderFixture::TearDown();
  }
  int m_savedService = 0;
};

TEST_F(OverlayTest, GameGradeFadesInOnTheHourAndOutFromSecondTen) {
  g_serviceType = 0;
  plat::ScopedManualClock clock(1000);
  clock->SetSeconds(plat::FromLocalTime(2024, 3, 5, 14, 0, 0, -1));
  m_renderer->DrawGameGrade();
  EXPECT_EQ(GetGameGradeState().state, 1);
  EXPECT_EQ(GetGameGradeState().alpha, 1);
  auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].color, 0x01FFFFFFu);
  EXPECT_FLOAT_EQ(v[0].rhw, 0.0999f);
  for (int i = 0; i < 5; ++i) m_renderer->DrawGameGrade();
  EXPECT_EQ(GetGameGradeState().alpha, 6);
  clock->SetSeconds(plat::FromLocalTime(2024, 3, 5, 14, 0, 10, -1));
  m_renderer->DrawGameGrade();
  EXPECT_EQ(GetGameGradeState().state, 2);
  EXPECT_EQ(GetGameGradeState().alpha, 5);
  for (int i = 0; i < 6; ++i) m_renderer->DrawGameGrade();
  EXPECT_EQ(GetGameGradeState().state, 0);
  Flush();
  clock->SetSeconds(plat::FromLocalTime(2024, 3, 5, 14, 0, 11, -1));
  m_renderer->DrawGameGrade();
  EXPECT_TRUE(Flush().empty());
  // Other services never show it.
  g_serviceType = 1;
  clock->SetSeconds(plat::FromLocalTime(2024, 3, 5, 15, 0, 0, -1));
  m_renderer->DrawGameGrade();
  EXPECT_EQ(GetGameGradeState().state, 0);
}

TEST_F(OverlayTest, TeamScoresPlaceDigitsAndHideOnNegative) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  ASSERT_TRUE(CFileMgr::CreateInstance());
  ASSERT_TRUE(CResMgr::CreateInstance());
  RegisterResourceTypes(*CResMgr::GetInstance());
  tools::SprFile spr;
  spr.paletteFrames.push_back({4, 4, std::vector<uint8_t>(16, 5)});
  tools::ActFile act;
  for (int d = 0; d < 10; ++d) {
    tools::ActMotion m;
    tools::ActLayer layer;
    layer.sprIndex = 0;
    m.layers.push_back(layer);
    act.actions.push_back({m});
  }
  const auto sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  const std::string folder = dir.File("data/sprite/\xec\x9d\xb4\xed\x8c\xa9\xed\x8a\xb8");  // 이팩트
  plat::CreateDirectory(dir.File("data"));
  plat::CreateDirectory(dir.File("data/sprite"));
  plat::CreateDirectory(folder);
  testsupport::WriteHostFile(folder + "/RankFont.spr", std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(folder + "/RankFont.act", std::string(actBytes.begin(), actBytes.end()));

  int a = 12, b = 3;
  OverlayHost host;
  host.mapFlagB = [] { return 1; };
  host.teamScores = [&](int* ta, int* tb) { *ta = a, *tb = b; };
  SetOverlayHost(host);
  m_renderer->DrawTeamScores();
  auto v = Flush();
  // Two images, then team A's units and tens, team B's units (wide layout).
  ASSERT_EQ(v.size(), 5u * 4u);
  const float w = static_cast<float>(kWidth);
  EXPECT_FLOAT_EQ(v[0].sx, w - 280);
  EXPECT_EQ(v[0].color, 0xCDFFFFFFu);
  EXPECT_FLOAT_EQ(v[8].sx, w - 175 + 0.5f);
  EXPECT_FLOAT_EQ(v[8].sy, 50 + 0.5f);
  EXPECT_FLOAT_EQ(v[12].sx, w - 207 + 0.5f);
  EXPECT_FLOAT_EQ(v[16].sx, w - 175 + 0.5f);
  EXPECT_FLOAT_EQ(v[16].sy, 108 + 0.5f);
  a = 7;
  m_renderer->DrawTeamScores();
  v = Flush();
  ASSERT_EQ(v.size(), 4u * 4u);
  EXPECT_FLOAT_EQ(v[8].sx, w - 207 + 0.5f);
  a = -1;
  m_renderer->DrawTeamScores();
  EXPECT_TRUE(Flush().empty());
  CResMgr::DestroyInstance();
  CFileMgr::DestroyInstance();
}

// Every picture the overlays ask for: 64 x 32, opaque black in the top-left
// corner and grey elsewhere.
bool BlackCornerPicture(const char*, CTexPicture* out) {
  static const std::vector<uint32_t> pixels = [] {
    std::vector<uint32_t> p(64 * 32, 0xFF808080u);
    p[0] = 0xFF000000u;
    return p;
  }();
  *out = {64, 32, pixels.data(), false};
  return true;
}

uint16_t FirstTexel(CTexture& texture) {
  plat::GfxTexture* store = texture.GetGfxTexture();
  uint16_t texel = 0;
  std::memcpy(&texel, store->LockRead(0), sizeof texel);
  store->UnlockRead();
  return texel;
}

TEST_F(OverlayTest, PicturesKeepTheirBlackAndFollowTheTextureDetail) {
  g_serviceType = 0;
  g_3dHost.loadPicture = &BlackCornerPicture;
  g_textureDivisor = 2;
  plat::ScopedManualClock clock(1000);
  clock->SetSeconds(plat::FromLocalTime(2024, 3, 5, 14, 0, 0, -1));
  OverlayHost host;
  host.mapFlagB = [] { return 1; };
  host.teamScores = [](int* a, int* b) { *a = 1, *b = 2; };
  SetOverlayHost(host);
  m_renderer->DrawGameGrade();
  // The age-rating rectangle is as wide as the texture's picture.
  const auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].sx - v[0].sx, 32.0f);
  m_renderer->DrawTeamScores();
  const char* const pictures[] = {
      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_GameGrade.tga",  // the age rating
      "effect\\\xBB\xE7\xC0\xDA(A).bmp",                                            // team A
      "effect\\\xB5\xB6\xBC\xF6\xB8\xAE(B).bmp",                                    // team B
  };
  CTexMgr* textures = CTexMgr::Instance();
  ASSERT_EQ(textures->Count(), 3u);  // all three were asked for
  for (const char* path : pictures) {
    CTexture* texture = textures->GetTexture(path, false, false);
    EXPECT_EQ(texture->GetImageWidth(), 32u) << path;
    EXPECT_EQ(texture->GetImageHeight(), 16u) << path;
    EXPECT_EQ(FirstTexel(*texture), 0x8000u) << path;  // opaque black, not keyed out
  }
}

TEST_F(OverlayTest, DistortionRunsItsCyclesAndSkipsModeTwo) {
  auto& pixels = m_device->BackBuffer();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
  g_screenEffectCount = 10000;
  g_screenEffectMode = 2;
  const std::vector<uint32_t> before = pixels;
  m_renderer->DrawOverlays();
  EXPECT_EQ(g_screenEffectCount, 10000);
  EXPECT_EQ(pixels, before);

  g_screenEffectCount = 1;
  g_screenEffectMode = 0;
  m_renderer->DrawOverlays();
  // Period 2: even rows stay, every odd row repeats the even row below it.
  const int w = kWidth, h = kHeight;
  EXPECT_EQ(pixels[static_cast<size_t>(h - 1) * w], before[static_cast<size_t>(h - 1) * w]);
  EXPECT_EQ(pixels[static_cast<size_t>(h - 3) * w + 5], before[static_cast<size_t>(h - 2) * w + 5]);
  EXPECT_EQ(pixels[static_cast<size_t>(h - 4) * w], before[static_cast<size_t>(h - 4) * w]);
  for (int frame = 1; frame < 8; ++frame) {
    EXPECT_EQ(g_screenEffectCount, 1) << frame;
    m_renderer->DrawOverlays();
  }
  EXPECT_EQ(g_screenEffectCount, 0);
  EXPECT_EQ(g_screenEffectPhase, 2);
  OverlayHost hidden;
  hidden.showEffects = [] { return false; };
  SetOverlayHost(hidden);
  g_screenEffectCount = 1;
  m_renderer->DrawOverlays();
  EXPECT_EQ(g_screenEffectPhase, 2);
}

TEST_F(OverlayTest, DistortionTearsTheBottomRowWhenItIsNotABandStart) {
  // With period 2 and an even height the bottom row is an odd row: it is
  // taken into the row buffer and then torn like every other odd row.
  static_assert(kHeight % 2 == 0);
  auto& pixels = m_device->BackBuffer();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
  const std::vector<uint32_t> before = pixels;
  // A seed whose first draw tears by a non-zero shift.
  uint32_t seed = 1;
  for (;; ++seed) {
    plat::SRand(seed);
    if (plat::Rand() % 8 != 0) break;
  }
  plat::SRand(seed);
  const int shiftPixels = (plat::Rand() % 8) * 16 / 4;
  plat::SRand(seed);
  g_screenEffectCount = 1;
  g_screenEffectMode = 1;
  m_renderer->DrawOverlays();
  const size_t bottom = static_cast<size_t>(kHeight - 1) * kWidth;
  for (int x = 0; x < shiftPixels; ++x) EXPECT_EQ(pixels[bottom + x], before[bottom + x]) << x;
  for (int x = shiftPixels; x < kWidth; ++x) EXPECT_EQ(pixels[bottom + x], before[bottom + x - shiftPixels]) << x;
}

TEST(IdentifierOverlay, RendersOnceWithBorderAndKeepsTheKeyElsewhere) {
  ASSERT_TRUE(CReassemblySerialOutput::CreateInstance());
  CReassemblySerialOutput* first = CReassemblySerialOutput::GetInstance();
  EXPECT_FALSE(CReassemblySerialOutput::CreateInstance());
  EXPECT_EQ(CReassemblySerialOutput::GetInstance(), first);
  const CDCBitmap* picture = first->GetPicture();
  int white = 0, black = 0, key = 0;
  for (int y = 0; y < picture->GetHeight(); ++y)
    for (int x = 0; x < picture->GetWidth(); ++x) {
      const uint32_t p = picture->GetPixel(x, y) & 0x00FFFFFF;
      white += p == 0xFFFFFF;
      black += p == 0;
      key += p == 0xFF00FF;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(black, white);
  EXPECT_EQ(white + black + key, picture->GetWidth() * picture->GetHeight());
  EXPECT_EQ(picture->GetPixel(picture->GetWidth() - 1, 0), kDCColorKey);
  CReassemblySerialOutput::DestroyInstance();
  EXPECT_EQ(CReassemblySerialOutput::GetInstance(), nullptr);
  CReassemblySerialOutput::Draw(0, 0);  // no instance: nothing
}

}  // namespace
