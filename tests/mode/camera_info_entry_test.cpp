// The camera information window is made at map entry while the display is
// on, so it is there before the next camera packet (which would otherwise
// make it and switch the display off); with the display off it is not made.
#include <gtest/gtest.h>

#include "map_packets_fixture.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/camera_info_wnd.h"

namespace mapfix {
namespace {

class CameraInfoEntry : public MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    ResetCameraInfo();
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndCameraInfo, CameraInfoWindowClass());
  }
  void TearDown() override {
    ResetCameraInfo();
    MapPackets::TearDown();
  }
};

TEST_F(CameraInfoEntry, TheWindowIsMadeAtMapEntryWhileTheDisplayIsOn) {
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  Enter();
  EXPECT_EQ(mgr.GetWindow(kWndCameraInfo), nullptr);
  ToggleCameraInfo();
  ASSERT_TRUE(IsCameraInfoShown());
  // Through the character list: every window goes, the display stays on.
  mgr.DeleteAllWindows();
  Enter();
  UIWindow* camera = mgr.GetWindow(kWndCameraInfo);
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->m_show);
  EXPECT_TRUE(IsCameraInfoShown());
}

}  // namespace
}  // namespace mapfix
