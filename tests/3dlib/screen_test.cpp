// Screen-space quads with their exact vertices, the mode's drawing helpers
// (cursor, fades on a manual clock, the screenshot step) and the screenshot
// writer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/screen_prims.h"
#include "3dlib/screenshot.h"
#include "3dlib/sprite_atlas.h"
#include "3dlib/texture.h"
#include "3dmath/math3d.h"
#include "app/globals.h"
#include "app/mode.h"
#include "app/mode_draw_host.h"
#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/jpeg.h"
#include "platform/paths.h"
#include "render_fixture.h"
#include "resource/act_res.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "resource/spr_res.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"

namespace {

void ExpectVertex(const D3DTLVERTEX& v, float x, float y, float z, float rhw, uint32_t colour, float u, float w) {
  EXPECT_FLOAT_EQ(v.sx, x);
  EXPECT_FLOAT_EQ(v.sy, y);
  EXPECT_FLOAT_EQ(v.sz, z);
  EXPECT_FLOAT_EQ(v.rhw, rhw);
  EXPECT_EQ(v.color, colour);
  EXPECT_FLOAT_EQ(v.tu, u);
  EXPECT_FLOAT_EQ(v.tv, w);
}

// A sprite of one 5 x 3 palette frame and an action file whose action a,
// motion m has one layer at (-3, -2) (m motions in action 0, 1, ...).
struct SpriteFiles {
  std::vector<uint8_t> spr, act;
  explicit SpriteFiles(const std::vector<int>& motionsPerAction) {
    tools::SprFile file;
    file.paletteFrames.push_back({5, 3, std::vector<uint8_t>(15, 7)});
    spr = tools::WriteSpr(file);
    tools::ActFile a;
    for (int n : motionsPerAction) {
      std::vector<tools::ActMotion> motions(static_cast<size_t>(n));
      for (auto& m : motions) {
        tools::ActLayer layer;
        layer.x = -3;
        layer.y = -2;
        layer.sprIndex = 0;
        m.layers.push_back(layer);
      }
      a.actions.push_back(motions);
    }
    act = tools::WriteAct(a);
  }
};

using ScreenPrims = RenderFixture;

TEST_F(ScreenPrims, RectsSkipZeroAlphaAndCarryTheirVertices) {
  DrawScreenRect(1, 2, 10, 20, 0x00FFFFFFu);
  EXPECT_TRUE(Flush().empty());
  DrawScreenRect(1, 2, 10, 20, 0x01FFFFFFu);
  const auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  ExpectVertex(v[0], 1, 2, 0.000001f, 0.999999f, 0x01FFFFFFu, 0, 0);
  ExpectVertex(v[3], 11, 22, 0.000001f, 0.999999f, 0x01FFFFFFu, 0, 0);
  DrawScreenTexture(0, 0, 4, 4, 0xFF000000u, nullptr);
  const auto t = Flush();
  ASSERT_EQ(t.size(), 4u);
  ExpectVertex(t[3], 4, 4, 0.000001f, 0.999999f, 0xFF000000u, 1, 1);
}

TEST_F(ScreenPrims, ImageUsesItsPartAndTheTexelOffset) {
  CTexture texture(300, 150, 0);
  ASSERT_EQ(texture.GetWidth(), 512u);
  DrawScreenImage(0, 0, 300, 150, 0xFFFFFFFFu, &texture);
  const auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].tu, (300 + g_fTexelOffsetU) / 512.0f);
  EXPECT_FLOAT_EQ(v[2].tv, (150 + g_fTexelOffsetV) / static_cast<float>(texture.GetHeight()));
}

TEST_F(ScreenPrims, LinesAreBandsAcrossTheSegment) {
  DrawScreenLine(10, 10, 10, 10, 2, nullptr, 0xFFFFFFFFu);
  EXPECT_TRUE(Flush().empty());
  DrawScreenLine(0, 0, 10, 0, 2, nullptr, 0xFFFFFFFFu);
  const auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0].sy, -2, 1e-4);
  EXPECT_NEAR(v[1].sy, 2, 1e-4);
  EXPECT_NEAR(v[3].sx, 10, 1e-4);
  EXPECT_FLOAT_EQ(v[0].sz, 0.8f);
  EXPECT_FLOAT_EQ(v[0].rhw, 1.0f);
}

TEST_F(ScreenPrims, ActSpriteQuadHasTheLayerExtentsAndAtlasCoordinates) {
  SpriteFiles files({1});
  CSprRes spr;
  ASSERT_TRUE(spr.LoadFromBytes(files.spr, "s.spr"));
  CActRes act;
  ASSERT_TRUE(act.LoadFromBytes(files.act, "s.act", [&] { return &spr; }));
  DrawScreenActSprite(10, 20, &act, &spr, 0, 0, 1.0f, 0, 0xFAFFFFFFu);
  const auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  // left -3, right -3 + 5 - 1 = 1, top -2, bottom 0; plus the anchor and 0.5.
  const float u1 = 5.0f / 256.0f, v1 = 3.0f / 256.0f;
  ExpectVertex(v[0], 7.5f, 18.5f, 1e-6f, 0.999999f, 0xFAFFFFFFu, 0, 0);
  ExpectVertex(v[1], 11.5f, 18.5f, 1e-6f, 0.999999f, 0xFAFFFFFFu, u1, 0);
  ExpectVertex(v[2], 7.5f, 20.5f, 1e-6f, 0.999999f, 0xFAFFFFFFu, 0, v1);
  ExpectVertex(v[3], 11.5f, 20.5f, 1e-6f, 0.999999f, 0xFAFFFFFFu, u1, v1);
  // Drawn again: the atlas hits, no second cell.
  DrawScreenActSprite(10, 20, &act, &spr, 0, 0, 2.0f, 90, 0xFFFFFFFFu);
  EXPECT_EQ(m_renderer->GetSpriteAtlas()->PageCount(), 1u);
  EXPECT_EQ(Flush().size(), 4u);
}

TEST_F(ScreenPrims, TextureRectScalesUvToTheUsedPartAndTakesDepthFromRhw) {
  CTexture texture(300, 150, 0);
  DrawScreenTextureRect(0, 0, 30, 15, 0, 0.0999f, 0x80FFFFFFu, &texture, 0, 0, 1, 1);
  const auto v = Flush();
  ASSERT_EQ(v.size(), 4u);
  ExpectVertex(v[3], 30, 15, RhwToDepth(0.0999f), 0.0999f, 0x80FFFFFFu, 300.0f / 512.0f,
               150.0f / static_cast<float>(texture.GetHeight()));
  InitTrigTables();
  DrawScreenTextureRect(0, 0, 20, 10, 180, 1.0f, 0xFFFFFFFFu, nullptr, 0, 0, 1, 1);
  const auto r = Flush();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(r[0].sx, 20, 1e-3);  // rotated half a turn about the centre
  EXPECT_NEAR(r[0].sy, 10, 1e-3);
}

// The mode's helpers through the host filled by the engine.
class ModeDrawTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ModeDrawHost host;
    FillModeDrawHost(&host);
    host.getMouse = [this](int* x, int* y, int* left) {
      *x = mouseX;
      *y = 5;
      *left = leftButton;
    };
    host.chatLine = [this](const std::string& text, uint32_t) { chat.push_back(text); };
    host.selectedServerName = [] { return std::string("Sv:1"); };
    SetModeDrawHost(std::move(host));
    ModeHost modeHost;
    modeHost.sendWindowMgrMsg = [this](int msg, intptr_t a, intptr_t, intptr_t) -> intptr_t {
      if (msg == 16) frames.push_back(static_cast<int>(a));
      return 0;
    };
    SetModeHost(std::move(modeHost));
  }
  void TearDown() override {
    SetModeDrawHost({});
    SetModeHost({});
    RenderFixture::TearDown();
  }
  int mouseX = 30;
  int leftButton = 0;
  std::vector<int> frames;
  std::vector<std::string> chat;
};

TEST_F(ModeDrawTest, FadeOutRunsItsLoopOnTheManualClockAndDarkensTheSameFrame) {
  plat::ScopedManualClock clock(0xFFFFFF00u);  // wraps during the fade
  CMode mode;
  m_device->ResetCounters();
  mode.FadeOut(false);
  EXPECT_GE(m_device->Presents(), 200u);
  EXPECT_LE(m_device->Presents(), 255u);
  // Fade-in: alpha 255 - elapsed while under 255 ms.
  CMode next;
  clock->Advance(1000);
  next.DrawFadeIn();
  EXPECT_TRUE(Flush().empty());
}

// The window stays until shutdown: a mode that ends because the program ends
// (its window closed, or the player quit) darkens its last frame as one that
// ends for the next mode does.
TEST_F(ModeDrawTest, FadeOutRunsAlsoWhenTheProgramEnds) {
  enum class End { kWindowClosed, kQuit, kNextMode };
  for (const End end : {End::kWindowClosed, End::kQuit, End::kNextMode}) {
    plat::ScopedManualClock clock(1000);
    CMode mode;
    m_device->ResetCounters();
    if (end == End::kWindowClosed) g_quitFlag = 1;
    if (end == End::kQuit) g_modeMgr.Quit();
    mode.FadeOut(false);
    EXPECT_GE(m_device->Presents(), 200u) << static_cast<int>(end);
    EXPECT_GE(plat::GetTickMs(), 1000u + 255u) << static_cast<int>(end);  // the quarter second went by
    g_quitFlag = 0;
    g_modeMgr = CModeMgr{};
  }
}

TEST_F(ModeDrawTest, CursorWithoutFilesDrawsNothingAndAnimatesWithFiles) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  plat::ScopedManualClock clock(1000);
  ASSERT_TRUE(CFileMgr::CreateInstance());
  ASSERT_TRUE(CResMgr::CreateInstance());
  RegisterResourceTypes(*CResMgr::GetInstance());
  {
    CMode mode;
    mode.DrawMouseCursor();
    EXPECT_TRUE(Flush().empty());
    EXPECT_TRUE(frames.empty());
  }
  CResMgr::DestroyInstance();
  SpriteFiles files({1, 10, 1, 1, 1, 4});
  plat::CreateDirectory("data");
  plat::CreateDirectory("data/sprite");
  testsupport::WriteHostFile(dir.File("data/sprite/cursors.spr"), std::string(files.spr.begin(), files.spr.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/cursors.act"), std::string(files.act.begin(), files.act.end()));
  ASSERT_TRUE(CResMgr::CreateInstance());
  RegisterResourceTypes(*CResMgr::GetInstance());
  {
    CMode mode;
    mode.SetCursor(5);  // 4 motions, one frame every 20 x 24 = 480 ms
    for (int i = 0; i < 6; ++i) {
      mode.DrawMouseCursor();
      clock->Advance(480);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    const auto v = Flush();
    ASSERT_EQ(v.size(), 6u * 4u);
    EXPECT_FLOAT_EQ(v[0].sx, 30 - 3 + 0.5f);
    frames.clear();
    mode.SetCursor(1);  // 10 motions, played once
    clock->Advance(96 * 10 * 3);
    mode.DrawMouseCursor();
    EXPECT_EQ(frames.back(), 9);
  }
  CResMgr::DestroyInstance();
  CFileMgr::DestroyInstance();
}

TEST_F(ModeDrawTest, ScreenShotStepWritesOneNumberedFileAndSkipsExistingNames) {
  testsupport::TempDir dir;
  g_programFolder = dir.Path();
  const int savedService = g_serviceType;
  g_serviceType = 15;  // no server name
  plat::CreateDirectory(dir.Path() + "/ScreenShot");
  // The counter is process-wide: find the next name as the step will.
  testsupport::WriteHostFile(dir.File("ScreenShot/screen000.jpg"), "taken");
  testsupport::WriteHostFile(dir.File("ScreenShot/screen001.jpg"), "taken");
  CMode mode;
  mode.SendMsg(kModeMsgScreenShot, reinterpret_cast<intptr_t>("my/"));
  mode.SendMsg(kModeMsgScreenShot);
  mode.ProcessScreenShot();
  mode.ProcessScreenShot();  // the request was cleared: one file
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_NE(chat[0].find("my_screen"), std::string::npos) << chat[0];
  EXPECT_NE(chat[0].find(" is Saved."), std::string::npos);
  // Existing files are untouched.
  EXPECT_EQ(plat::GetFileSize(dir.File("ScreenShot/screen000.jpg")), 5);
  mode.SendMsg(kModeMsgScreenShot);
  mode.ProcessScreenShot();
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_EQ(chat[1].find("screen000"), std::string::npos);
  EXPECT_EQ(chat[1].find("screen001"), std::string::npos);
  const std::string written = chat[1].substr(0, chat[1].size() - std::string(" is Saved.").size());
  EXPECT_GT(plat::GetFileSize(written), 100);
  EXPECT_TRUE(mode.GetScreenShotPrefix().empty());
  g_serviceType = savedService;
}

// A link planted under the names the step tries next (dangling: its target
// not made yet) takes the name: the picture goes under the next free one and
// nothing is made through a link.
TEST_F(ModeDrawTest, ScreenShotNeverWritesThroughALink) {
  testsupport::TempDir dir;
  testsupport::TempDir outside;
  g_programFolder = dir.Path();
  const int savedService = g_serviceType;
  g_serviceType = 15;  // no server name
  plat::CreateDirectory(dir.Path() + "/ScreenShot");
  CMode mode;
  // The counter is process-wide: one picture tells the number it stands at.
  mode.SendMsg(kModeMsgScreenShot);
  mode.ProcessScreenShot();
  ASSERT_EQ(chat.size(), 1u);
  const size_t at = chat[0].find("screen") + 6;
  const int next = std::stoi(chat[0].substr(at, 3)) + 1;
  const auto name = [&](int n) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", n);
    return std::string("ScreenShot/linkscreen") + number + ".jpg";
  };
  for (int n = next; n < next + 3; ++n)
    std::filesystem::create_symlink(outside.File("made" + std::to_string(n)), dir.File(name(n)));
  mode.SendMsg(kModeMsgScreenShot, reinterpret_cast<intptr_t>("link"));
  mode.ProcessScreenShot();
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_NE(chat[1].find(std::filesystem::path(name(next + 3)).filename().string()), std::string::npos) << chat[1];
  EXPECT_GT(plat::GetFileSize(dir.File(name(next + 3))), 100);
  for (int n = next; n < next + 3; ++n) {
    EXPECT_FALSE(std::filesystem::exists(outside.File("made" + std::to_string(n))));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File(name(n))));
  }
  g_serviceType = savedService;
}

// The server's name goes into the file name with its unsafe characters
// replaced, but never a trail byte of a double-byte character: in code page
// 932 the second byte of 0x83 0x5C is a backslash.
TEST_F(ModeDrawTest, ScreenShotNameKeepsDoubleByteCharactersOfTheServerName) {
  testsupport::TempDir dir;
  g_programFolder = dir.Path();
  const int savedService = g_serviceType;
  const int savedCodePage = plat::GetServiceCodePage();
  g_serviceType = 2;
  plat::SetServiceCodePage(932);
  GetModeDrawHost().selectedServerName = [] { return std::string("\x83\x5C:x"); };
  CMode mode;
  mode.SendMsg(kModeMsgScreenShot);
  mode.ProcessScreenShot();
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_NE(chat[0].find("screen\x83\x5C_x"), std::string::npos) << chat[0];
  const std::string written = chat[0].substr(0, chat[0].size() - std::string(" is Saved.").size());
  EXPECT_GT(plat::GetFileSize(written), 100);
  plat::SetServiceCodePage(savedCodePage);
  g_serviceType = savedService;
}

// A lead byte before a separator in the server's name is no character: both
// become '_', so the picture stays in the folder (a separator kept there
// named a subfolder that does not exist, and nothing was saved).
TEST_F(ModeDrawTest, ScreenShotNameTurnsALeadByteBeforeASeparatorIntoUnderscores) {
  testsupport::TempDir dir;
  g_programFolder = dir.Path();
  const int savedService = g_serviceType;
  const int savedCodePage = plat::GetServiceCodePage();
  g_serviceType = 2;
  plat::SetServiceCodePage(949);
  for (const char* server : {"Sv\x81/x", "Sv\x81\\x"}) {
    SCOPED_TRACE(server);
    GetModeDrawHost().selectedServerName = [server] { return std::string(server); };
    CMode mode;
    mode.SendMsg(kModeMsgScreenShot);
    mode.ProcessScreenShot();
    ASSERT_FALSE(chat.empty());
    EXPECT_NE(chat.back().find("screenSv__x"), std::string::npos) << chat.back();
    const std::string written = chat.back().substr(0, chat.back().size() - std::string(" is Saved.").size());
    EXPECT_GT(plat::GetFileSize(written), 100);
  }
  plat::SetServiceCodePage(savedCodePage);
  g_serviceType = savedService;
}

TEST(ScreenshotPixels, StampCoversTheLowerRightAndKeepsMagentaTransparent) {
  const int w = 12, h = 6;
  std::vector<uint32_t> screen(static_cast<size_t>(w) * h, 0xFF102030u);
  std::vector<uint32_t> stampPixels = {0xFFAABBCCu, 0x00FF00FFu, 0xFF010203u, 0xFFFF00FFu};
  ScreenStamp stamp{2, 2, stampPixels.data()};
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  ConvertBackBufferToBgr(reinterpret_cast<const uint8_t*>(screen.data()), w * 4, 32, w, h, 0, 0, w, h, &stamp,
                         bgr.data());
  auto at = [&](int x, int y) {
    const uint8_t* p = &bgr[(static_cast<size_t>(y) * w + x) * 3];
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  };
  EXPECT_EQ(at(0, 0), 0x102030u);
  EXPECT_EQ(at(10, 4), 0xAABBCCu);
  EXPECT_EQ(at(11, 4), 0x102030u);  // magenta with any alpha shows the picture
  EXPECT_EQ(at(10, 5), 0x010203u);
  EXPECT_EQ(at(9, 4), 0x102030u);
  // A region: columns 2..5 of rows 1..2.
  std::vector<uint8_t> region(4 * 2 * 3);
  screen[static_cast<size_t>(1) * w + 2] = 0xFF0000FFu;
  ConvertBackBufferToBgr(reinterpret_cast<const uint8_t*>(screen.data()), w * 4, 32, w, h, 2, 1, 4, 2, nullptr,
                         region.data());
  EXPECT_EQ(region[0], 0xFF);
  EXPECT_EQ(region[1], 0);
}

TEST_F(ScreenPrims, ScreenshotAndRegionWriteJpegFiles) {
  testsupport::TempDir dir;
  std::fill(m_device->BackBuffer().begin(), m_device->BackBuffer().end(), 0xFF2080F0u);
  const std::string path = dir.File("shot.jpg");
  ASSERT_TRUE(m_renderer->SaveScreenshot(path.c_str(), nullptr));
  std::string bytes = testsupport::ReadHostFile(path);
  plat::JpegPicture picture;
  ASSERT_TRUE(plat::DecodeJpeg({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, picture, 1 << 20));
  EXPECT_EQ(picture.width, kWidth);
  EXPECT_EQ(picture.height, kHeight);
  EXPECT_NEAR(picture.bgr[0], 0xF0, 6);
  EXPECT_NEAR(picture.bgr[2], 0x20, 6);
  const int rect[4] = {10, 20, 30, 30};
  const std::string region = dir.File("region.jpg");
  ASSERT_TRUE(m_renderer->SaveScreenRegion(region.c_str(), rect));
  bytes = testsupport::ReadHostFile(region);
  ASSERT_TRUE(plat::DecodeJpeg({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, picture, 1 << 20));
  EXPECT_EQ(picture.width, 20);
  EXPECT_EQ(picture.height, 10);
  const int outside[4] = {10, 20, 100, 30};
  EXPECT_FALSE(m_renderer->SaveScreenRegion(dir.File("outside.jpg").c_str(), outside));
  // A picture is a new file: a name taken is refused and its file kept.
  EXPECT_FALSE(m_renderer->SaveScreenRegion(path.c_str(), rect));
  EXPECT_FALSE(m_renderer->SaveScreenshot(region.c_str(), nullptr));
  EXPECT_EQ(testsupport::ReadHostFile(region), bytes);
}

TEST_F(ScreenPrims, ScreenTextDrawsOnTheBackBufferAndMeasures) {
  std::fill(m_device->BackBuffer().begin(), m_device->BackBuffer().end(), 0xFF000000u);
  DrawScreenText(2, 2, "Hi", 0xFFFFFF);
  int white = 0;
  for (uint32_t p : m_device->BackBuffer()) white += (p & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(white, 5);
  const CTextSize size = MeasureScreenText("Hi", 0, 1, 14, false);
  EXPECT_GT(size.cx, 5);
  EXPECT_EQ(size.cy, 14);
  EXPECT_EQ(MeasureScreenText("", 0, 1, 14, false).cx, 0);
  EXPECT_EQ(MeasureScreenText(nullptr, 3, 1, 14, false).cy, 0);
}

}  // namespace
