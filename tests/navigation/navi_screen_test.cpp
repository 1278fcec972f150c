// What the player sees of the navigation windows, drawn by the real OpenGL
// device (EGL surfaceless, llvmpipe) with the generated default pictures and
// read back: on the meadow a search for the hillside, its first entry picked
// by a click, the directions and the route guide pressed; the result row's
// map icon and the guide's start icon are checked at key pixels.

#include <gtest/gtest.h>

#include <memory>

#include "3dlib/gdi_text.h"
#include "navi_window_world.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "tools/hud_data_writer.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/list_box_variants.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/gl_screen.h"
#include "windows_fixture.h"

namespace {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr uint32_t kBackground = 0xFF203040;

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

class NaviScreen : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    screen.Open(mgr, kScreenW, kScreenH, kBackground);
    if (IsSkipped() || HasFatalFailure()) return;
    world = navitest::MakeWindowWorld(*mgr);
    ASSERT_NE(world, nullptr);
    // The bundled world: the meadow's path leads to the hillside.
    NaviMapNode* meadow = world->AddMap("meadow", 48, 48, 5001, "Green Meadow");
    NaviMapNode* hillside = world->AddMap("hillside", 24, 24, 5001, "Windy Hillside");
    world->AddLink(meadow, 44, 24, hillside, 4, 12, 200, 1, "Hillside Path");
    world->AddMonster(hillside, "Hill Hare", 8, 0, (1 << 16) | 1063);
    world->PlaceAt("meadow", 24, 24);
  }
  void TearDown() override {
    screen.CloseWindows();
    CFontCache::Clear();
    screen.CloseDevice();
    world.reset();
    NaviManager::DestroyInstance();
    WindowsTest::TearDown();
  }
  bool Is(int x, int y, uint32_t argb) const { return Near(screen.At(x, y), argb & 0xFFFFFF, 8); }

  wtest::GlScreen screen;
  std::unique_ptr<navitest::World> world;
};

TEST_F(NaviScreen, ASearchedMapIsPickedAndItsRouteGuideShowsTheStart) {
  auto* navi = Make<UINavigationV4Wnd>(kWndNavi);
  ASSERT_NE(navi, nullptr);
  EXPECT_EQ(navi->m_x, kScreenW - UINavigationV4Wnd::kWidth);
  navi->m_searchEdit->SetText("hillside");
  navi->SendMsg(navi->m_searchEdit, kMsgEnter);
  ASSERT_EQ(navi->m_results->GetItemCount(), 1);
  // The first row of the results, pressed where the player would.
  int rowX = 40, rowY = 8;
  navi->m_results->LocalToScreen(&rowX, &rowY);
  Click(rowX, rowY);
  EXPECT_EQ(world->manager.GetOrigin().kind, kNaviPointMap);
  screen.Shoot(0, kScreenH - 1);
  // The map icon starts the row: 3 pixels in from the list's left edge.
  const int listX = navi->m_x + 1, listY = navi->m_y + 70;
  EXPECT_TRUE(Is(listX + 3 + 4, listY + 6, tools::kHudNaviIconMap)) << std::hex << screen.At(listX + 7, listY + 6);

  // Directions, then the route guide beside the window.
  for (const int id : {kNaviCtlDirections, kNaviCtlGuide}) {
    UIWindow* button = nullptr;
    for (UIWindow* child : navi->m_children)
      if (child->m_id == id) button = child;
    ASSERT_NE(button, nullptr) << id;
    ClickOn(button);
  }
  ASSERT_EQ(world->manager.GetPathLength(), 1);
  auto* guide = dynamic_cast<UINavigationRuideWnd*>(mgr->GetWindow(kWndNaviRouteGuide));
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->m_list->GetItemCount(), 2);
  EXPECT_EQ(guide->m_list->m_items[0], "meadow (44 24)");
  screen.Shoot(0, kScreenH - 1);
  const int guideX = guide->m_x + 2, guideY = guide->m_y + 20;
  EXPECT_TRUE(Is(guideX + 3 + 4, guideY + 6, tools::kHudNaviIconStart))
      << std::hex << screen.At(guideX + 7, guideY + 6);
}

}  // namespace
