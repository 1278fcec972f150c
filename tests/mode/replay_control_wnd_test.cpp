// The playback control window through the real window manager with
// synthetic clicks while a replay is loaded: its buttons send the game
// mode's replay requests, play and pause share one place and follow the
// player's state, and stop and close set the speed back first.

#include "mode/replay_control_wnd.h"

#include "controls_harness.h"
#include "mode/mode_hosts.h"
#include "net/replay_mgr.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {

using ctest::ControlsTest;

class ReplayControl : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    for (int id :
         {kReplayCtrlPlay, kReplayCtrlPause, kReplayCtrlSlower, kReplayCtrlFaster, kReplayCtrlStop, kReplayCtrlClose}) {
      for (int state = 0; state < 3; ++state) {
        WriteUiBitmap(std::string("replay_interface\\") + UIReplayControlWnd::ButtonStem(id) + "_" +
                          std::to_string(state) + ".bmp",
                      UIReplayControlWnd::kButtonSize, UIReplayControlWnd::kButtonSize, 0xFF3C6EB4);
      }
    }
    ASSERT_TRUE(CReplayMgr::CreateInstance());
    player = CReplayMgr::GetInstance();
    player->SetState(CReplayMgr::kStopped);  // loaded, not yet playing
    replay.playing = true;                   // buttons of most windows are dead now
    RegisterReplayControlWindow(*mgr);
    window = dynamic_cast<UIReplayControlWnd*>(mgr->MakeWindow(kWndReplayControl));
    ASSERT_NE(window, nullptr);
    Frame(0, 0);
  }
  void TearDown() override {
    CReplayMgr::DestroyInstance();
    ControlsTest::TearDown();
  }
  // Clicks the button whose left edge is at x.
  void Press(int x) {
    Click(window->m_x + x + UIReplayControlWnd::kButtonSize / 2,
          window->m_y + UIReplayControlWnd::kButtonY + UIReplayControlWnd::kButtonSize / 2);
  }
  std::vector<int> Requests() const {
    std::vector<int> codes;
    for (const auto& m : mode.messages) codes.push_back(m.message);
    return codes;
  }

  CReplayMgr* player = nullptr;
  UIReplayControlWnd* window = nullptr;
};

TEST_F(ReplayControl, ButtonsSendTheReplayRequestsWhileTheReplayPlays) {
  EXPECT_TRUE(window->ShowsPlayButton());  // stopped: play is offered
  Press(UIReplayControlWnd::kSlowerX);
  Press(UIReplayControlWnd::kFasterX);
  // The game mode starts the playback: the same place now offers pause.
  player->SetState(CReplayMgr::kPlaying);
  Press(UIReplayControlWnd::kPlayX);
  EXPECT_FALSE(window->ShowsPlayButton());
  player->SetState(CReplayMgr::kStopped);
  Press(UIReplayControlWnd::kPlayX);
  EXPECT_TRUE(window->ShowsPlayButton());
  EXPECT_EQ(Requests(), (std::vector<int>{kReqReplaySlower, kReqReplayFaster, kReqReplayPlay, kReqReplayPause}));
}

TEST_F(ReplayControl, StopAndCloseSetTheSpeedBackAndCloseLeavesTheWindow) {
  player->SetSpeed(4.0f);
  Press(UIReplayControlWnd::kStopX);
  EXPECT_EQ(player->GetSpeed(), 1.0f);
  player->SetSpeed(0.5f);
  Press(UIReplayControlWnd::kCloseX);
  EXPECT_EQ(player->GetSpeed(), 1.0f);
  EXPECT_EQ(Requests(), (std::vector<int>{kReqReplayToStart, kReqReplayToList}));
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndReplayControl), nullptr);
}

TEST_F(ReplayControl, TheEndShowsPlayAgainAndRefreshesTheTexts) {
  player->SetState(CReplayMgr::kPlaying);
  Press(UIReplayControlWnd::kPlayX);
  ASSERT_FALSE(window->ShowsPlayButton());
  player->SetSpeed(2.0f);
  window->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(window->GetSpeedText(), "x2");
  player->SetState(CReplayMgr::kStopped);
  window->SendMsg(nullptr, kMsgReplayEnded);  // the play clock reached the recording's end
  EXPECT_TRUE(window->ShowsPlayButton());
  player->SetSpeed(0.25f);
  window->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(window->GetSpeedText(), "x0.25");
}

}  // namespace
