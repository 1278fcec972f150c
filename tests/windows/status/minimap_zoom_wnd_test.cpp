// The enlarged minimap's frame (14): zoom steps, the small-minimap button on
// maps without a minimap, and one marker per town entry that starts a route.

#include "windows/status/minimap_zoom_wnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "session/session_current_map.h"
#include "session/session_map_tables.h"
#include "session/town_info_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr_state.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

TEST(MinimapZoomSteps, InAndOutCancelUntilALimitIsReached) {
  const float in[] = {4.0f / 3.0f, 16.0f / 9.0f, 64.0f / 27.0f, 256.0f / 81.0f, 4.0f, 4.0f};
  float zoom = 1.0f;
  for (const float expected : in) {
    zoom = UIMinimapZoomWnd::ZoomIn(zoom);
    EXPECT_NEAR(zoom, expected, 1e-5f);
  }
  zoom = 1.0f;
  for (int i = 0; i < 4; ++i) zoom = UIMinimapZoomWnd::ZoomIn(zoom);
  for (int i = 0; i < 4; ++i) zoom = UIMinimapZoomWnd::ZoomOut(zoom);
  EXPECT_NEAR(zoom, 1.0f, 1e-5f);
  EXPECT_EQ(UIMinimapZoomWnd::ZoomOut(1.0f), 1.0f);
  EXPECT_EQ(UIMinimapZoomWnd::ZoomOut(1.2f), 1.0f);
}

class MinimapZoomWnd : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    GetMinimapZoomState() = MinimapZoomState{};
    ASSERT_TRUE(CTownInfoMgr::CreateInstance());
    RegisterStandIns({kWndMinimap, kWndWorldMap});
    std::snprintf(game.m_mapName, sizeof game.m_mapName, "prontera.rsw");
    std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "prontera.gat");
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    CTownInfoMgr::DestroyInstance();
    GetMinimapZoomState() = MinimapZoomState{};
    WindowsTest::TearDown();
  }
  std::vector<UIWindow*> Markers(UIWindow* wnd) {
    std::vector<UIWindow*> out;
    for (UIWindow* child : wnd->m_children)
      if (child->m_id >= UIMinimapZoomWnd::kMarkerIdBase) out.push_back(child);
    return out;
  }
};

TEST_F(MinimapZoomWnd, ToolButtonsZoomAndTheSmallMinimapNeedsAMapThatHasOne) {
  auto* wnd = Make<UIMinimapZoomWnd>(kWndMinimapZoom);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_tools.size(), 5u);
  wnd->SendMsg(nullptr, kMsgButtonClick, 193);
  wnd->SendMsg(nullptr, kMsgButtonClick, 193);
  EXPECT_NEAR(WindowMgrState().GetMinimapZoom(), 16.0f / 9.0f, 1e-5f);
  wnd->SendMsg(nullptr, kMsgButtonClick, 194);
  EXPECT_NEAR(WindowMgrState().GetMinimapZoom(), 4.0f / 3.0f, 1e-5f);

  wnd->SendMsg(nullptr, kMsgButtonClick, 166);
  EXPECT_TRUE(IsOpen(kWndMinimap));
  EXPECT_TRUE(boxes.empty());
  wnd->SendMsg(nullptr, kMsgButtonClick, 166);
  EXPECT_FALSE(IsOpen(kWndMinimap));
  SessionMapTables().ExceptionMinimapNames().push_back("prontera.gat");
  wnd->SendMsg(nullptr, kMsgButtonClick, 166);
  EXPECT_FALSE(IsOpen(kWndMinimap));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(2767));

  // The session's switch hides and disables the tool buttons.
  GetMinimapZoomState().toolButtons = false;
  wnd->SendMsg(nullptr, kMsgButtonClick, 479);
  for (const UIWindow* tool : wnd->m_tools) EXPECT_FALSE(tool->m_show);
}

TEST_F(MinimapZoomWnd, EachTownEntryGetsAMarkerThatStartsARoute) {
  CTownInfoMgr::GetInstance()->AddTownInfo("prontera", "Guide", 40, 60, 4);
  CTownInfoMgr::GetInstance()->AddTownInfo("prontera", "Inn", 70, 20, 1);
  auto* wnd = Make<UIMinimapZoomWnd>(kWndMinimapZoom);
  ASSERT_EQ(Markers(wnd).size(), 2u);
  for (const UIWindow* marker : Markers(wnd)) EXPECT_FALSE(marker->m_show);
  wnd->SendMsg(nullptr, kMsgButtonClick, 430, 1, wnd->m_x + 30, wnd->m_y + 40);
  UIWindow* inn = Markers(wnd)[1];
  EXPECT_TRUE(inn->m_show);
  EXPECT_EQ(std::make_pair(inn->m_x, inn->m_y), std::make_pair(30, 40));

  wnd->SendMsg(inn, kMsgButtonClick, UIMinimapZoomWnd::kMarkerIdBase + 1);
  ASSERT_EQ(navigations.size(), 1u);
  const UINaviRequest& r = navigations[0];
  EXPECT_EQ(r.target, "prontera");
  EXPECT_EQ(std::vector<int>({r.kind, r.value1, r.value2, r.x, r.y, r.tag}), std::vector<int>({0, 5, 1, 70, 20, 1002}));
  wnd->SendMsg(nullptr, kMsgButtonClick, 432, 1);
  EXPECT_FALSE(inn->m_show);
  // An entry that is gone starts nothing; a map without entries has no markers.
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMinimapZoomWnd::kMarkerIdBase + 5);
  EXPECT_EQ(navigations.size(), 1u);
  mgr->DeleteWindow(kWndMinimapZoom);
  std::snprintf(game.m_mapName, sizeof game.m_mapName, "geffen.rsw");
  EXPECT_TRUE(Markers(Make<UIMinimapZoomWnd>(kWndMinimapZoom)).empty());
}

}  // namespace
}  // namespace wtest
