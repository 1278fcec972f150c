// The engine behind the window framework: FreeType text on window surfaces,
// the renderer as compositor, the platform EOT loader.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "3dlib/gdi_text.h"
#include "3dlib/screen_prims.h"
#include "app/globals.h"
#include "app/mode.h"
#include "app/mode_draw_host.h"
#include "platform/font.h"
#include "platform/gfx_texture.h"
#include "render_fixture.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/eot_writer.h"
#include "tools/spr_writer.h"
#include "ui/embed_font.h"
#include "ui/render_adapters.h"
#include "ui/text_engine.h"
#include "ui/ui_compositor.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

using AdapterTest = RenderFixture;

TEST_F(AdapterTest, TextEngineMeasuresAndDrawsHangulWithExactColours) {
  g_languageGroup = 0;
  UIRenderAdapters adapters;
  adapters.Install(nullptr);
  UITextEngine* engine = GetUITextEngine();
  ASSERT_EQ(engine, adapters.GetTextEngine());
  UIFontSpec font;
  int w = 0, h = 0;
  engine->Measure("\xc7\xd1\xb1\xdb", font, &w, &h);
  EXPECT_GT(w, 10);
  EXPECT_EQ(h, 12);
  UISurface surface(40, 16);
  engine->Draw(surface, -3, 2, "\xc7\xd1\xb1\xdb", font, 0x0000FF);  // red, hanging off the left edge
  int red = 0;
  for (uint32_t p : surface.GetPixels()) {
    ASSERT_TRUE(p == kColorKey || p == 0xFFFF0000u) << std::hex << p;
    red += p == 0xFFFF0000u;
  }
  EXPECT_GT(red, 20);
  adapters.Uninstall();
  EXPECT_EQ(GetUITextEngine(), nullptr);
  CFontCache::Clear();
}

TEST_F(AdapterTest, CompositorPutsUploadedWindowsAsTilesAndQuads) {
  UIRenderAdapters adapters;
  UIScreenCompositor* c = adapters.GetCompositor();
  UIWindow window;
  window.Create(300, 20);
  c->PutWindow(window, 0, 0, 255);  // never uploaded: nothing
  EXPECT_TRUE(Flush().empty());
  c->UploadWindow(window);
  c->PutWindow(window, 5, 6, 128);
  const auto v = Flush();
  ASSERT_EQ(v.size(), 8u);  // two tiles
  EXPECT_FLOAT_EQ(v[0].sx, 5);
  EXPECT_EQ(v[0].color >> 24, 128u);
  c->DrawBackdrop({1, 2, 11, 12}, 0x80000000u);
  EXPECT_EQ(Flush().size(), 4u);
  c->ForgetWindow(window);
  c->PutWindow(window, 5, 6, 255);
  EXPECT_TRUE(Flush().empty());
}

TEST_F(AdapterTest, DetachingFromAWindowManagerDropsTheCanvasesOfItsWindows) {
  // Kept by window address, they would outlive the manager's windows and pile
  // up with every manager made after it.
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  UIRenderAdapters adapters;
  adapters.Install(UIWindowMgr::GetInstance());
  UIWindow window;
  window.Create(300, 20);
  adapters.GetCompositor()->UploadWindow(window);
  adapters.Uninstall();
  adapters.GetCompositor()->PutWindow(window, 5, 6, 255);
  EXPECT_TRUE(Flush().empty());
  UIWindowMgr::DestroyInstance();
}

// The cursor is drawn at every frame, by the window manager's compositor and
// by the mode: files found nowhere are not searched for again (cursor files
// put on disk afterwards stay unseen) until the program notes that the
// folders' files changed.
TEST_F(AdapterTest, CursorFilesFoundNowhereAreNotSearchedForAgainUntilTheFilesChange) {
  UIRenderAdapters adapters;
  ModeDrawHost host;
  FillModeDrawHost(&host);
  SetModeDrawHost(std::move(host));
  struct Case {
    const char* what;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"the window manager's compositor", [&] { adapters.GetCompositor()->DrawCursor(0, 0, 30, 5); }},
      {"the mode", [] { CMode().DrawMouseCursor(); }},
  };
  tools::SprFile spr;
  spr.paletteFrames.push_back({5, 3, std::vector<uint8_t>(15, 7)});
  tools::ActLayer layer;
  layer.sprIndex = 0;
  tools::ActFile act;
  act.actions.push_back({tools::ActMotion{}});
  act.actions[0][0].layers.push_back(layer);
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    testsupport::ScopedWorkingFolder cwd{dir.Path()};
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance());
    c.draw();
    EXPECT_TRUE(Flush().empty());
    testsupport::WriteHostFile(dir.File("data/sprite/cursors.spr"), std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(dir.File("data/sprite/cursors.act"), std::string(actBytes.begin(), actBytes.end()));
    c.draw();
    EXPECT_TRUE(Flush().empty());
    CFileMgr::NoteFilesChanged();
    c.draw();
    EXPECT_EQ(Flush().size(), 4u);
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
  }
  SetModeDrawHost({});
}

TEST_F(AdapterTest, WindowCanvasFollowsItsSurfaceAcrossFramesDrawnAlikeAndDrawnAnew) {
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  UIRenderAdapters adapters;
  adapters.Install(mgr);
  class Fill : public UIWindow {
   public:
    void OnDraw() override { ClearDC(colour); }
    uint32_t colour = 0x0000FF;
  };
  auto* window = new Fill();
  window->Create(16, 16);
  mgr->AddWindow(window);
  // A frame with the window marked for drawing; the first texel of the
  // texture it is put from.
  const auto frame = [&](uint32_t colour) {
    window->colour = colour;
    window->Invalidate();
    mgr->Render();
    m_device->ClearLog();
    m_renderer->DrawScene();
    EXPECT_EQ(m_device->Draws().size(), 1u);
    if (m_device->Draws().empty() || !m_device->Draws()[0].textures[0]) return uint32_t{0};
    plat::GfxTexture* texture = m_device->Draws()[0].textures[0];
    uint32_t texel = 0;
    std::memcpy(&texel, texture->LockRead(0), sizeof(texel));
    texture->UnlockRead();
    return texel;
  };
  const uint32_t red = frame(0x0000FF);
  EXPECT_EQ(frame(0x0000FF), red);
  const uint32_t green = frame(0x00FF00);
  EXPECT_NE(green, red);
  EXPECT_EQ(frame(0x00FF00), green);
  EXPECT_EQ(frame(0x0000FF), red);
  adapters.Uninstall();
  UIWindowMgr::DestroyInstance();
}

TEST_F(AdapterTest, PrimitiveWindowIsRenderedIntoItsTextureAndPutFromIt) {
  UIRenderAdapters adapters;
  UIScreenCompositor* c = adapters.GetCompositor();
  UIWindow window(1);
  window.Create(16, 8);
  window.SetColorQuad(16, 8, 0xFF000000u);
  RPQuadFace* face = m_renderer->GetQuadRP();
  for (int i = 0; i < 4; ++i) face->verts[i] = {2.0f + (i & 1), 1.0f + i / 2, 0, 1, 0xFFFF0000u, 0, 0, 0};
  face->srcAlphaMode = plat::d3d::kBlendSrcAlpha;
  face->destAlphaMode = plat::d3d::kBlendOne;  // additive: a draw of its own
  window.AddRP(face);
  m_device->ClearLog();
  c->UploadWindow(window);
  // Both go into the window's own 16 x 8 target: the flat quad untextured in
  // window pixels, then the engine's face as it is.
  const auto& draws = m_device->Draws();
  ASSERT_EQ(draws.size(), 2u);
  plat::GfxTexture* target = draws[0].target;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Width(), 16u);
  EXPECT_EQ(draws[1].target, target);
  EXPECT_EQ(draws[0].textures[0], nullptr);
  EXPECT_EQ(draws[1].destBlend, plat::d3d::kBlendOne);
  D3DTLVERTEX v[4];
  std::memcpy(v, draws[0].vertices.data(), sizeof v);
  EXPECT_FLOAT_EQ(v[3].sx, 16);
  EXPECT_EQ(v[0].color, 0xFF000000u);
  std::memcpy(v, draws[1].vertices.data(), sizeof v);
  EXPECT_FLOAT_EQ(v[0].sx, 2);
  EXPECT_EQ(m_device->GetRenderTarget(), nullptr);

  // Put on the screen: one quad of the window's size sampling that texture.
  c->PutWindow(window, 30, 20, 255);
  m_device->ClearLog();
  m_renderer->DrawScene();
  ASSERT_EQ(m_device->Draws().size(), 1u);
  EXPECT_EQ(m_device->Draws()[0].textures[0], target);
  EXPECT_EQ(m_device->Draws()[0].target, nullptr);
  std::memcpy(v, m_device->Draws()[0].vertices.data(), sizeof v);
  EXPECT_FLOAT_EQ(v[0].sx, 30);
  EXPECT_FLOAT_EQ(v[3].sy, 28);

  // A resized window gets a target of its new size.
  window.Resize(10, 6);
  window.SetColorQuad(10, 6, 0xFF000000u);
  m_device->ClearLog();
  c->UploadWindow(window);
  ASSERT_EQ(m_device->Draws().size(), 1u);
  EXPECT_EQ(m_device->Draws()[0].target->Width(), 10u);
  c->ForgetWindow(window);
}

// Texts drawn before the font arrived must be drawn again with it.
TEST(AdapterEot, LoaderRegistersUnderTheFileNameAndMovesTheGlyphVersion) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::vector<uint8_t> ttf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  tools::EotNames names;
  names.family = "Other";
  const std::vector<uint8_t> eot = tools::WrapTtfAsEot(ttf, names);
  UIRenderAdapters adapters;
  adapters.Install(nullptr);
  const uint64_t before = GetUITextEngine()->GetGlyphVersion();
  EXPECT_EQ(adapters.GetEotLoader()->LoadEot(std::vector<char>(eot.begin(), eot.end()), "RixMagic_10.eot", ""), 1);
  EXPECT_TRUE(plat::HasFontFamily("RixMagic_10.eot"));
  const uint64_t registered = GetUITextEngine()->GetGlyphVersion();
  EXPECT_NE(registered, before);
  EXPECT_EQ(adapters.GetEotLoader()->LoadEot(std::vector<char>(10, 'x'), "Bad.eot", ""), 0);
  EXPECT_EQ(GetUITextEngine()->GetGlyphVersion(), registered);
  plat::ClearMemoryFonts();
  EXPECT_NE(GetUITextEngine()->GetGlyphVersion(), registered);
}

}  // namespace
