// The engine behind the window framework: FreeType text on window surfaces,
// the renderer as compositor, the platform EOT loader.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "3dlib/gdi_text.h"
#include "app/globals.h"
#include "platform/font.h"
#include "render_fixture.h"
#include "tools/eot_writer.h"
#include "ui/embed_font.h"
#include "ui/render_adapters.h"
#include "ui/text_engine.h"
#include "ui/ui_compositor.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"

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

TEST(AdapterEot, LoaderRegistersUnderTheFileName) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::vector<uint8_t> ttf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  tools::EotNames names;
  names.family = "Other";
  const std::vector<uint8_t> eot = tools::WrapTtfAsEot(ttf, names);
  UIRenderAdapters adapters;
  EXPECT_EQ(adapters.GetEotLoader()->LoadEot(std::vector<char>(eot.begin(), eot.end()), "RixMagic_10.eot", ""), 1);
  EXPECT_TRUE(plat::HasFontFamily("RixMagic_10.eot"));
  EXPECT_EQ(adapters.GetEotLoader()->LoadEot(std::vector<char>(10, 'x'), "Bad.eot", ""), 0);
  plat::ClearMemoryFonts();
}

}  // namespace
