// Windows made again at map entry: the camera information window while the
// display is on, so it is there before the next camera packet (which would
// otherwise make it and switch the display off), and the memorial dungeon
// window while its dungeon state is set.
#include <gtest/gtest.h>

#include <memory>

#include "map_packets_fixture.h"
#include "session/party_booking_data.h"
#include "session/quest_records.h"
#include "session/session_social.h"
#include "ui/frame_wnd.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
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

class MemorialDungeonEntry : public MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    UIWindowClass dungeon;
    dungeon.construct = [] { return std::make_unique<UIFrameWnd>(); };
    dungeon.width = 200;
    dungeon.height = 150;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndMemorialDun, std::move(dungeon));
  }
};

TEST_F(MemorialDungeonEntry, TheDungeonWindowComesBackOnTheNewMapWhileItsStateIsSet) {
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  CSessionQuestData& record = SessionQuestData();
  record.dungeonName = "Hollow Keep";
  // 0: a request waiting in the queue; 1: the entry deadline runs; 2: open.
  for (const int state : {0, 1, 2}) {
    record.dungeonState = state;
    mgr.DeleteAllWindows();
    Enter();
    EXPECT_EQ(mgr.GetWindow(kWndMemorialDun) != nullptr, state != 0) << state;
  }
}

class OwnPartyEntry : public MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    UIWindowClass own;
    own.construct = [] { return std::make_unique<UIFrameWnd>(); };
    own.width = 152;
    own.height = 199;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndSeekParty, std::move(own));
  }
  void TearDown() override {
    SessionSocial().PartyBooking()->m_ownEntryWndOpen = 0;
    MapPackets::TearDown();
  }
};

TEST_F(OwnPartyEntry, TheOwnEntryWindowComesBackOnTheNewMapWhileItWasOpen) {
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  for (const int open : {0, 1}) {
    SessionSocial().PartyBooking()->m_ownEntryWndOpen = open;
    mgr.DeleteAllWindows();
    Enter();
    EXPECT_EQ(mgr.GetWindow(kWndSeekParty) != nullptr, open == 1) << open;
  }
}

}  // namespace
}  // namespace mapfix
