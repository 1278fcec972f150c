// The recording control (198) as the game registers it, driven through the
// real window manager: its time line, its option and file-list boxes, the
// start and stop requests with the name check, its place across a map
// change, and its openers (the menu icon's "rec" by hot key 138).
#include "windows/system/replay_rec_control_wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/hot_key_actions.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

using W = UIReplayRECControlWnd;

class RecControlWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    ASSERT_TRUE(CReplayMgr::CreateInstance());
    ASSERT_TRUE(CReplayFileList::CreateInstance());
    replay = CReplayMgr::GetInstance();
    files = CReplayFileList::GetInstance();
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    CReplayFileList::DestroyInstance();
    CReplayMgr::DestroyInstance();
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  W* Open() {
    auto* wnd = Make<W>(kWndReplayRecControl);
    Frame(0, 0);
    return wnd;
  }
  // A click on the box, as the player toggles it.
  void Toggle(UICheckBox* box) { ClickOn(box); }
  std::array<uint8_t, 10> ManagerOptions() const {
    std::array<uint8_t, 10> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = replay->GetInfo().options[i];
    return bytes;
  }

  CReplayMgr* replay = nullptr;
  CReplayFileList* files = nullptr;
};

void ExpectInside(const UIWindow& window) {
  for (const UIWindow* child : window.m_children) {
    EXPECT_GE(child->m_x, 0);
    EXPECT_GE(child->m_y, 0);
    EXPECT_LE(child->m_x + child->m_w, window.m_w) << child->m_id;
    EXPECT_LE(child->m_y + child->m_h, window.m_h) << child->m_id;
  }
}

TEST_F(RecControlWindow, EveryControlIsLabelledInsideTheWindow) {
  engine.log.clear();  // a surface that draws what it drew before calls no text engine
  W* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_w, W::kWidth);
  EXPECT_EQ(wnd->m_h, W::kHeight);
  EXPECT_LE(wnd->m_x + wnd->m_w, mgr->GetScreenWidth());
  ExpectInside(*wnd);
  for (int byte = 0; byte < W::kOptionBoxes; ++byte) {
    EXPECT_EQ(wnd->m_options[static_cast<size_t>(byte)]->m_label, W::OptionLabel(byte));
    EXPECT_EQ(wnd->m_options[static_cast<size_t>(byte)]->GetCheck(), 1);  // the manager's options start at 1
  }
  EXPECT_EQ(wnd->m_typedName->m_label, "Use the name");
  EXPECT_EQ(wnd->m_refuseExisting->m_label, "Keep old files");
  EXPECT_GT(wnd->m_startButton->m_w, 0);  // the default data has its face
  for (const char* text : {"Replay recording", "Time", "000:00:00", "Stopped", "Name"})
    EXPECT_NE(FindDrawn(text), nullptr) << text;
}

TEST_F(RecControlWindow, TheOptionBoxesFollowTheMasterAndAllRules) {
  W* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  using Bytes = std::array<uint8_t, 10>;
  struct Step {
    int byte;
    Bytes after;
  } const steps[] = {
      {6, {1, 1, 1, 1, 1, 1, 0, 1, 1, 0}},  // clearing one clears "All"
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // clearing the master clears the rest
      {7, {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}},  // checking one checks the master
      {9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // "All" checks everything
      {9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},  // clearing "All" alone
  };
  for (const Step& s : steps) {
    Toggle(wnd->m_options[static_cast<size_t>(s.byte)]);
    EXPECT_EQ(wnd->GetOptionBytes(), s.after) << s.byte;
    EXPECT_EQ(ManagerOptions(), s.after) << s.byte;
  }
  // The twenty bytes the boxes do not own stay set.
  for (size_t i = 10; i < 30; ++i) EXPECT_EQ(replay->GetInfo().options[i], 1) << i;
  // The two file-list flags.
  Toggle(wnd->m_typedName);
  Toggle(wnd->m_refuseExisting);
  EXPECT_FALSE(files->GetTypedNameFlag());
  EXPECT_FALSE(files->GetRefuseExisting());
  Toggle(wnd->m_typedName);
  EXPECT_TRUE(files->GetTypedNameFlag());
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(RecControlWindow, StartChecksTheNameAndStopOnlyWhileRecording) {
  W* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // The game mode starts the recording on 273 and stops it on 274.
  game.route = [this](int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    if (message == kReqReplayStartRecording) replay->SetState(CReplayMgr::kRecording);
    if (message == kReqReplayStopRecording) replay->SetState(CReplayMgr::kIdle);
    return 0;
  };
  ClickOn(wnd->m_stopButton);
  EXPECT_TRUE(game.requests.empty());  // nothing to stop

  wnd->m_nameEdit->SetText("../away");
  ClickOn(wnd->m_startButton);
  EXPECT_TRUE(game.requests.empty());
  ASSERT_EQ(boxes.size(), 1u);

  wnd->m_nameEdit->SetText("meadow walk");
  engine.log.clear();
  ClickOn(wnd->m_startButton);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqReplayStartRecording});
  EXPECT_EQ(files->GetNameBuffer(), "meadow walk");
  // Recording: the settings are locked, a second start sends nothing.
  const std::array<uint8_t, 10> before = wnd->GetOptionBytes();
  Toggle(wnd->m_options[6]);
  EXPECT_EQ(wnd->GetOptionBytes(), before);
  EXPECT_FALSE(wnd->m_nameEdit->IsEditable());
  ClickOn(wnd->m_startButton);
  EXPECT_EQ(game.requests.size(), 1u);
  const auto* state = FindDrawn("Recording");  // the state line
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->y, 23);

  ClickOn(wnd->m_stopButton);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqReplayStartRecording, kReqReplayStopRecording}));
  EXPECT_TRUE(wnd->m_nameEdit->IsEditable());
  // Without the typed-name flag the name is not looked at.
  files->SetTypedNameFlag(false);
  wnd->m_nameEdit->SetText("a/b");
  ClickOn(wnd->m_startButton);
  EXPECT_EQ(game.requests.size(), 3u);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(RecControlWindow, TheTimeIsRefreshedAtMostEvery200Ms) {
  W* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  replay->SetState(CReplayMgr::kRecording);
  replay->StartClock();
  const struct {
    uint32_t advance;
    const char* shown;
  } steps[] = {
      {999, "000:00:00"},
      {150, "000:00:00"},  // a second has passed, but only 150 ms since the refresh
      {60, "000:00:01"},
      {(3 * 3600 + 25 * 60 + 6) * 1000, "003:25:07"},
  };
  for (const auto& s : steps) {
    clock->Advance(s.advance);
    wnd->SendMsg(nullptr, kMsgReplayRecElapsed);
    EXPECT_EQ(wnd->GetTimeText(), s.shown) << s.advance;
  }
}

TEST_F(RecControlWindow, AMapChangeKeepsThePlace) {
  W* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  replay->SetState(CReplayMgr::kRecording);
  wnd->Move(123, 321);
  // The map-change packet: 87, then the window goes.
  wnd->SendMsg(nullptr, kMsgReplayRecPaused);
  EXPECT_EQ(wnd->GetStateText(), "Paused");
  mgr->DeleteWindow(kWndReplayRecControl);
  EXPECT_EQ(replay->m_recWndX, 123);
  EXPECT_EQ(replay->m_recWndY, 321);
  // The new map: made again at its default place, then 123 puts it back.
  W* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->m_x, 123);
  again->SendMsg(nullptr, kMsgReplayRecStart);
  EXPECT_EQ(again->m_x, 123);
  EXPECT_EQ(again->m_y, 321);
  EXPECT_EQ(again->GetStateText(), "Recording");
  // A place off the screen is pulled back onto it.
  replay->m_recWndX = 5000;
  replay->m_recWndY = -40;
  again->SendMsg(nullptr, kMsgReplayRecStart);
  EXPECT_EQ(again->m_x, mgr->GetScreenWidth() - W::kWidth);
  EXPECT_EQ(again->m_y, 0);
}

TEST_F(RecControlWindow, HotKey138TogglesItThroughTheMenuIconOnlyWhileIdle) {
  ASSERT_NE(mgr->MakeWindow(kWndMenuIcon), nullptr);
  EXPECT_TRUE(RunHotKeyBehavior(138));
  EXPECT_NE(dynamic_cast<W*>(mgr->GetWindow(kWndReplayRecControl)), nullptr);
  EXPECT_TRUE(RunHotKeyBehavior(138));
  EXPECT_FALSE(IsOpen(kWndReplayRecControl));
  replay->SetState(CReplayMgr::kRecording);
  EXPECT_TRUE(RunHotKeyBehavior(138));
  EXPECT_FALSE(IsOpen(kWndReplayRecControl));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "REC End please");
}

}  // namespace
}  // namespace wtest
