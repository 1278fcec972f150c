// What the player sees of the world map, drawn by the real OpenGL device
// (EGL surfaceless, llvmpipe) with the generated default pictures and the
// generated world-view scripts of two worlds, and read back: on the meadow
// the world picture and the own map's box; then a click on the hillside and
// the navigation window's directions draw the path line between the two.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "3dlib/engine_host.h"
#include "3dlib/gdi_text.h"
#include "3dlib/tex_mgr.h"
#include "app/lua_bridge.h"
#include "navi_window_world.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_wnd.h"
#include "navigation/world_view_data.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"
#include "tools/hud_data_writer.h"
#include "tools/navi_data_writer.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/gl_screen.h"
#include "windows_fixture.h"

namespace {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr uint32_t kBackground = 0xFF000000;

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = Channel(a, shift) - Channel(b, shift);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

// The interface pictures through the resource manager, as the program's
// engine host reads them.
CBitmapRes* Picture(const char* path) {
  CResMgr* res = CResMgr::GetInstance();
  return res && path ? dynamic_cast<CBitmapRes*>(res->GetRes(path)) : nullptr;
}
bool LoadPicture(const char* path, CTexPicture* out) {
  CBitmapRes* picture = Picture(path);
  if (!out || !picture || !picture->GetData() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return false;
  picture->Lock();
  out->width = static_cast<uint32_t>(picture->GetWidth());
  out->height = static_cast<uint32_t>(picture->GetHeight());
  out->pixels = picture->GetData();
  out->hasAlpha = picture->HasAlpha();
  return true;
}
void UnloadPicture(const char* path) {
  CBitmapRes* picture = Picture(path);
  if (picture && picture->GetLockCount() > 0) picture->Unlock();
}

class WorldMapScreen : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    screen.Open(mgr, kScreenW, kScreenH, kBackground);
    if (IsSkipped() || HasFatalFailure()) return;
    g_3dHost.loadPicture = LoadPicture;
    g_3dHost.unloadPicture = UnloadPicture;
    std::string error;
    ASSERT_TRUE(tools::WriteNaviDefaultData(dir.File("data"), &error)) << error;
    navi = navitest::MakeWindowWorld(*mgr);
    ASSERT_NE(navi, nullptr);
    NaviMapNode* meadow = navi->AddMap("meadow", 48, 48, 5001, "Green Meadow");
    NaviMapNode* hillside = navi->AddMap("hillside", 24, 24, 5001, "Windy Hillside");
    navi->AddLink(meadow, 44, 24, hillside, 4, 12, 200, 1, "Hillside Path");
    navi->PlaceAt("meadow", 24, 24);
    std::snprintf(game.m_mapName, sizeof game.m_mapName, "meadow.rsw");

    WorldViewHost host;
    host.lua = [this] { return &lua; };
    host.texture = [](const std::string& path) -> CTexture* {
      return CTexMgr::Instance()->GetTexture(path.c_str(), false, true);
    };
    host.currentMapName = [] { return std::string("meadow.rsw"); };
    host.screenSize = [](int* w, int* h) {
      *w = kScreenW;
      *h = kScreenH;
    };
    CWorldViewData& view = WorldViewData();
    view.Reset();
    view.SetHost(host);
    lua.Create();
    // The service company's lists, as the session loads them at start-up.
    for (const char* script :
         {"Lua Files\\DataInfo\\OlmirMoveMapServiceList", "Lua Files\\DataInfo\\OlmirMoveMapServiceList_F"})
      ASSERT_TRUE(lua.LoadScript(script, true, false)) << script;
    view.Load();
    ASSERT_EQ(view.Worlds().size(), 2u);
  }
  void TearDown() override {
    screen.CloseWindows();
    CFontCache::Clear();
    WorldViewData().Reset();
    WorldViewData().SetHost(WorldViewHost{});
    screen.CloseDevice();
    g_3dHost.loadPicture = nullptr;
    g_3dHost.unloadPicture = nullptr;
    navi.reset();
    NaviManager::DestroyInstance();
    WindowsTest::TearDown();
  }
  const WorldViewArea& MapArea(const char* name) const {
    return WorldViewData().World(0)->FindMapByNameAnyField(name)->area;
  }

  wtest::GlScreen screen;
  CLuaBridge lua;
  std::unique_ptr<navitest::World> navi;
};

TEST_F(WorldMapScreen, TheMeadowIsBoxedOnTheWorldAndTheRouteToTheHillsideIsDrawn) {
  auto* wnd = Make<UITqMapWnd>(kWndWorldMap);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(WorldViewData().GetCurrentIndex(), 0);
  const WorldViewArea meadow = MapArea("meadow.rsw");
  const WorldViewArea hillside = MapArea("hillside.rsw");
  // Fitted to the screen: the 320 x 256 picture fills the window below its bar.
  EXPECT_GT(meadow.right - meadow.left, 100);

  screen.Shoot(kScreenW - 5, kScreenH - 5);
  // Land inside, sea along the edge.
  EXPECT_TRUE(Near(screen.At(650, 480), tools::kHudWorldViewLand & 0xFFFFFF, 8)) << std::hex << screen.At(650, 480);
  EXPECT_TRUE(Near(screen.At(20, 580), tools::kHudWorldViewSea & 0xFFFFFF, 8)) << std::hex << screen.At(20, 580);
  // The own map's box on its top edge (the box colour is in GDI order).
  const int boxX = (meadow.left + meadow.right) / 2;
  EXPECT_TRUE(Near(screen.At(boxX, meadow.top), GdiToArgb(UITqMapWnd::kOwnMapBox) & 0xFFFFFF, 8))
      << std::hex << screen.At(boxX, meadow.top);

  // A click on the hillside lists its routes; the directions join the maps.
  Click((hillside.left + hillside.right) / 2, (hillside.top + hillside.bottom) / 2);
  auto* naviWnd = dynamic_cast<UINavigationV4Wnd*>(mgr->GetWindow(kWndNavi));
  ASSERT_NE(naviWnd, nullptr);
  naviWnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlDirections);
  ASSERT_EQ(WorldViewData().GetPathMarkCount(), 2);
  screen.Shoot(kScreenW - 5, kScreenH - 5);
  // Between the two maps the line lies over the land, lighter than it.
  const float ax = (meadow.left + meadow.right) / 2.0f, ay = (meadow.top + meadow.bottom) / 2.0f;
  const float bx = (hillside.left + hillside.right) / 2.0f, by = (hillside.top + hillside.bottom) / 2.0f;
  const int x = (meadow.right + hillside.left) / 2;
  const int y = static_cast<int>(std::lround(ay + (by - ay) * (static_cast<float>(x) - ax) / (bx - ax)));
  const uint32_t line = screen.At(x, y);
  EXPECT_GT(Channel(line, 16), Channel(tools::kHudWorldViewLand, 16) + 40) << std::hex << line;
  EXPECT_GT(Channel(line, 0), Channel(tools::kHudWorldViewLand, 0) + 40) << std::hex << line;
  // Away from the line the land is untouched.
  EXPECT_TRUE(Near(screen.At(x, y + 12), tools::kHudWorldViewLand & 0xFFFFFF, 8)) << std::hex << screen.At(x, y + 12);
}

}  // namespace
