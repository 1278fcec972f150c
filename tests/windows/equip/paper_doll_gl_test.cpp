// What the player sees of the render-target window (293): the paper doll
// drawn by the real OpenGL device (EGL surfaceless, llvmpipe) into the
// window's own render target, the target put on the screen, read back and
// checked at key pixels: the black ground, and each layer over the ones the
// order puts before it (garment behind the body, body, head, the headgears
// in their Lua priority).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "3dlib/renderer.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "windows/equip/equip_fixture.h"
#include "windows/gl_screen.h"

namespace eqtest {
namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00,
                   kCyan = 0x00FFFF, kWhite = 0xFFFFFF;

class PaperDollGl : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    screen.Open(mgr, kScreenW, kScreenH, 0xFF405060);
  }
  void TearDown() override {
    screen.CloseWindows();
    EquipTest::TearDown();  // the resources go before the renderer and its atlas
    screen.CloseDevice();
  }
  // The demonstration look (job 4073, male, hair 1, garment 17, headgears
  // 1267, 495 and 873) on disk, each layer a block of one colour placed by
  // its clip offset.
  void WriteDemoCharacter() {
    CSessionNameTables& s = SessionNameTables();
    s.AccessoryNames()[1267] = "_bottom";
    s.AccessoryNames()[495] = "_top";
    s.AccessoryNames()[873] = "_mid";
    Lua("prio = {[1267] = 1, [873] = 2, [495] = 3} "
        "function GetLayerPriority(d, layer, view) return prio[view] or -1 end "
        "function DrawOnTop(r, s, j, a, f) return false end "
        "function ReqRobSprName(r) return 'cape' end");
    int head = 1;
    WriteLayer(s.GetRobeActName(4073, 1, 17, false), s.GetRobeSprName(4073, 1, 17, false), 30, 20, -15, -30, kYellow);
    WriteLayer(s.GetBodyActName(4073, 1, 0), s.GetBodySprName(4073, 1, 0), 20, 40, -10, -40, kRed);
    WriteLayer(s.GetHeadActName(4073, 1, &head), s.GetHeadSprName(4073, 1, &head), 24, 16, -12, -48, kGreen, true);
    const struct {
      int view, w, h, x, y;
      uint32_t colour;
    } gear[] = {{1267, 8, 6, -4, -38, kWhite}, {873, 12, 4, -6, -40, kCyan}, {495, 12, 8, -6, -52, kBlue}};
    for (const auto& g : gear)
      WriteLayer(s.GetAccessoryActName(4073, 1, &head, g.view), s.GetAccessorySprName(4073, 1, &head, g.view), g.w, g.h,
                 g.x, g.y, g.colour);
  }
  // One frame of the windows on the cleared screen, read back.
  void Shoot() { screen.Shoot(kScreenW - 1, kScreenH - 1); }
  // The pixel at (dx, dy) sprite pixels from the feet.
  uint32_t AtFeet(float dx, float dy) const {
    const int x = static_cast<int>(feetX + dx * scale), y = static_cast<int>(feetY + dy * scale);
    return screen.At(x, y);
  }
  uint32_t At(int x, int y) const { return screen.At(x, y); }

  wtest::GlScreen screen;
  float feetX = 0, feetY = 0, scale = 1;
};

TEST_F(PaperDollGl, LayersOfTheDollShowInTheirOrderInTheWindowsOwnTarget) {
  WriteDemoCharacter();
  UIWindow* w = mgr->MakeWindow(kWndRenderTarget);
  ASSERT_NE(w, nullptr);
  // The feet 40 pixels below the window's centre; the window at (0, 0).
  feetX = w->m_w / 2.0f + 0.5f;
  feetY = (w->m_h + 80) / 2.0f + 0.5f;
  scale = screen.renderer->GetSpriteScale(1.0f / 400) * CSessionIds::GetBodyScale(4073);
  Shoot();  // the first draw of the doll has no body yet when the garment's turn comes
  Shoot();
  EXPECT_EQ(At(3, 3), kBlack);
  EXPECT_EQ(At(w->m_w - 3, w->m_h - 3), kBlack);
  EXPECT_EQ(At(w->m_w + 5, 5), 0x405060u) << "outside the window: the screen's clear colour";
  EXPECT_EQ(AtFeet(12.5f, -15), kYellow) << "the garment beside the body";
  EXPECT_EQ(AtFeet(0, -20), kRed) << "the body over the garment";
  EXPECT_EQ(AtFeet(0, -5), kRed);
  EXPECT_EQ(AtFeet(7, -34), kGreen) << "the head over the body";
  EXPECT_EQ(AtFeet(0, -33.5f), kWhite) << "the bottom headgear over the head";
  EXPECT_EQ(AtFeet(5, -38.5f), kCyan) << "the middle headgear";
  EXPECT_EQ(AtFeet(0, -46), kBlue) << "the top headgear, the highest priority, over the head";
  EXPECT_EQ(AtFeet(0, -50), kBlue);
  EXPECT_EQ(AtFeet(0, 3), kBlack) << "below the feet";
}

}  // namespace
}  // namespace eqtest
