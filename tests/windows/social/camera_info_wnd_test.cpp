// The camera information window (289) as the server switches it: the chat
// window is raised before the notice, and a new window goes below the
// minimap when that is open.
#include "windows/social/camera_info_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class CameraInfo : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ResetCameraInfo();
  }
  void TearDown() override {
    ResetCameraInfo();
    WindowsTest::TearDown();
  }
};

TEST_F(CameraInfo, TheChatWindowIsRaisedBeforeTheNotice) {
  UIWindow* chat = mgr->MakeWindow(kWndChat);
  ASSERT_NE(chat, nullptr);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    chat->SetShow(false);
    EXPECT_EQ(ToggleCameraInfo(), on);
    EXPECT_TRUE(chat->m_show);
    UIWindow* camera = mgr->GetWindow(kWndCameraInfo);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->m_show, on);
  }
}

TEST_F(CameraInfo, ANewWindowGoesBelowTheMinimapOrNearTheTopRight) {
  mgr->SetScreenSize(1024, 768);
  ToggleCameraInfo();
  UIWindow* camera = mgr->GetWindow(kWndCameraInfo);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(std::vector<int>({camera->m_x, camera->m_y}), std::vector<int>({1024 - 200, 200}));
  mgr->DeleteWindow(kWndCameraInfo);
  Frame(5, 5);
  UIWindow* minimap = mgr->MakeWindow(kWndMinimap);
  ASSERT_NE(minimap, nullptr);
  minimap->Move(30, 0);
  camera = mgr->MakeWindow(kWndCameraInfo);  // as the map entry makes it while the display is on
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(std::vector<int>({camera->m_x, camera->m_y}), std::vector<int>({30, minimap->m_h + 20}));
  EXPECT_TRUE(camera->m_show);
}

}  // namespace
}  // namespace wtest
