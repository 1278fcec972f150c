// The playback control window through the real window manager with
// synthetic clicks while a replay is loaded: its buttons send the game
// mode's replay requests, play and pause share one place and follow the
// player's state, and stop and close set the speed back first.

#include "mode/replay_control_wnd.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/lua_bridge.h"
#include "controls_harness.h"
#include "mode/mode_hosts.h"
#include "net/replay_mgr.h"
#include "session/session_queries.h"
#include "session/session_scripts.h"
#include "support/session_scope.h"
#include "tools/map_data_writer.h"
#include "tools/session_queries_data_writer.h"
#include "ui/controls/button.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/hot_key_actions.h"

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

  testsupport::SessionScope session;  // the program's, which the control asks for its keys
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

// A playback run to its end on the clock: the control says that stop takes
// it back to the start, also while play (which only stops again at the
// end) is pressed, and says nothing before the end.
TEST_F(ReplayControl, AtTheEndALineSaysStopPlaysItAgain) {
  // A recording of one second, then its playback.
  player->SetState(CReplayMgr::kRecording);
  player->StartClock();
  clock->Advance(1000);
  player->StopClock();
  player->SetState(CReplayMgr::kPlaying);
  player->ResetPlayCounters();
  player->StartClock();
  clock->Advance(400);
  ASSERT_EQ(player->AdvanceClock(), 1);
  window->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(window->GetNoticeText(), "") << "before the end";
  clock->Advance(700);
  ASSERT_EQ(player->AdvanceClock(), 0);  // the end: the game mode tells the window
  window->SendMsg(nullptr, kMsgReplayEnded);
  EXPECT_EQ(window->GetNoticeText(), UIReplayControlWnd::kEndNotice);
  // Play at the end: one frame of playing, then stopped at the end again.
  Press(UIReplayControlWnd::kPlayX);
  player->SetState(CReplayMgr::kPlaying);
  window->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(window->GetNoticeText(), UIReplayControlWnd::kEndNotice);
  clock->Advance(16);
  EXPECT_EQ(player->AdvanceClock(), 0);
  EXPECT_EQ(player->GetState(), CReplayMgr::kStopped);
  // Back to the start (what stop leads to): no notice.
  player->ResetPlayCounters();
  window->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(window->GetNoticeText(), "");
}

// Each button's tooltip is the key text of its entry in the key script's
// window-key tab, and that key, through the game's hot-key handling,
// presses the button: play where play is offered, pause while the replay
// plays.
TEST_F(ReplayControl, EachButtonNamesItsKeyAndTheKeyPressesIt) {
  SessionScripts().m_luaBridge = new CLuaBridge();
  SessionScripts().m_luaBridge->Create();
  const std::string_view keys = tools::HotKeyScript();
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span(reinterpret_cast<const uint8_t*>(keys.data()), keys.size()), "HotKey", true));
  // The window as a playback's map entry makes it, with the key script loaded.
  mgr->DeleteWindow(kWndReplayControl);
  Frame(0, 0);
  window = dynamic_cast<UIReplayControlWnd*>(mgr->MakeWindow(kWndReplayControl));
  ASSERT_NE(window, nullptr);
  const auto tooltip = [&](int controlId) {
    for (UIWindow* child : window->m_children)
      if (auto* button = dynamic_cast<UIButton*>(child); button && button->m_id == controlId) return button->m_toolTip;
    return std::string("(no button)");
  };
  std::map<int, CHotKeyInfo> bound;
  for (const ReplayControlHotKey& key : kReplayControlHotKeys) {
    const CHotKeyInfo info = SessionQueries().GetHotKey(kReplayHotKeyTab, key.hotKeyEntry);
    EXPECT_FALSE(info.text1.empty()) << key.controlId;
    EXPECT_EQ(tooltip(key.controlId), info.text1) << key.controlId;
    EXPECT_EQ(SessionQueries().GetBehaviorOfHotKey(info.a, info.b), key.behavior) << info.text1;
    bound[key.controlId] = info;
  }
  EXPECT_EQ(tooltip(kReplayCtrlSlower), "Ctrl+Left");
  EXPECT_EQ(tooltip(kReplayCtrlPause), tooltip(kReplayCtrlPlay));

  const auto press = [&](int controlId) { OnGameHotKey(bound[controlId].a, bound[controlId].b); };
  press(kReplayCtrlPlay);
  player->SetState(CReplayMgr::kPlaying);  // the game mode started it
  press(kReplayCtrlPlay);
  press(kReplayCtrlSlower);
  press(kReplayCtrlFaster);
  press(kReplayCtrlStop);
  press(kReplayCtrlClose);
  EXPECT_EQ(Requests(), (std::vector<int>{kReqReplayPlay, kReqReplayPause, kReqReplaySlower, kReqReplayFaster,
                                          kReqReplayToStart, kReqReplayToList}));
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndReplayControl), nullptr);
}

// The speed buttons of the default data show what they do: the play arrow
// with a minus (slower) or a plus (faster), the arrow alike on both and
// pointing forward; no arrow pointing back, which would read as rewinding.
TEST(ReplayControlPictures, TheSpeedButtonsShowPlayWithAMinusAndAPlus) {
  const std::optional<tools::IndexCanvas> slower = tools::ReplayControlButtonFace("replay_slower");
  const std::optional<tools::IndexCanvas> faster = tools::ReplayControlButtonFace("replay_faster");
  const std::optional<tools::IndexCanvas> play = tools::ReplayControlButtonFace("replay_play");
  ASSERT_TRUE(slower && faster && play);
  const int n = slower->Width(), mid = n / 2;
  constexpr uint8_t kSymbol = 3;
  // The symbol's pixels of a column range, and of a row range within it.
  const auto count = [&](const tools::IndexCanvas& c, int x0, int x1, int y0, int y1) {
    int pixels = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels += c.At(x, y) == kSymbol;
    return pixels;
  };
  // The right halves: the same arrow.
  for (int y = 0; y < n; ++y)
    for (int x = mid; x < n; ++x) ASSERT_EQ(slower->At(x, y), faster->At(x, y)) << x << "," << y;
  EXPECT_GT(count(*slower, mid, n, 0, n), 0);
  // Forward: each row of the arrow is widest at its left, as play's.
  for (const tools::IndexCanvas* c : {&*slower, &*play}) {
    int left = 0, right = 0;
    for (int y = 0; y < n; ++y) {
      left += c->At(mid + 2, y) == kSymbol;
      right += c->At(n - 5, y) == kSymbol;
    }
    EXPECT_GT(left, right);
  }
  // The left halves: a bar across the middle rows; the plus also above and
  // below it, the minus not.
  EXPECT_GT(count(*slower, 0, mid, mid - 1, mid + 1), 0);
  EXPECT_EQ(count(*slower, 0, mid, 0, mid - 1) + count(*slower, 0, mid, mid + 1, n), 0);
  EXPECT_GT(count(*faster, 0, mid, 0, mid - 1), 0);
  EXPECT_GT(count(*faster, 0, mid, mid + 1, n), 0);
}

}  // namespace
