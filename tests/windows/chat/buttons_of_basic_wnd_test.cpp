// The button row under the basic information window (182): its layout and
// what each of its buttons opens, asks or sends.
#include "windows/chat/buttons_of_basic_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/replay_mgr.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/entry_queue_mgr.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

using B = UIButtonsOfBasicWnd;

class ButtonRow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndStatus, kWndEscOption, kWndItem, kWndEquip, kWndSkillList, kWndPartyFriends, kWndWorldMap,
                      kWndQuest, kWndGuild, kWndGuildHelper, kWndEntryQueue, kWndPartyFinder, kWndReplayRecControl,
                      kWndNavi, kWndAchievement, kWndMailInbox, kWndRefining});
    SessionOptions().m_bShowBattleFieldIcon = 1;
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
  }
  void TearDown() override {
    CEntryQueueMgr::DestroyInstance();
    CReplayMgr::DestroyInstance();
    WindowsTest::TearDown();
  }
  // A row of the given width at (0, 200).
  B* MakeRow(int width) {
    auto* row = new B();
    row->Create(width, 20);
    row->Move(0, 200);
    mgr->AddWindow(row);
    return row;
  }
};

TEST_F(ButtonRow, RowsFillTheWidthAndTheWindowKeepsRoomBelowAFullRow) {
  B* row = MakeRow(4 * 27);
  const auto at = [row](B::Button b) { return std::make_pair(row->m_buttons[b]->m_x, row->m_buttons[b]->m_y); };
  EXPECT_EQ(at(B::kStatus), std::make_pair(0, 0));
  EXPECT_EQ(at(B::kInfo), std::make_pair(27, 0));
  EXPECT_EQ(at(B::kBooking), std::make_pair(0, 20));
  EXPECT_EQ(at(B::kBattleField), std::make_pair(81, 20));
  EXPECT_EQ(at(B::kAchievement), std::make_pair(81, 60));
  EXPECT_EQ(row->m_h, 100);  // 16 buttons in four rows, and room for a fifth
  EXPECT_EQ(row->m_alphaTarget, 128);

  SessionOptions().m_bShowBattleFieldIcon = 0;
  row->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(at(B::kBattleField), std::make_pair(-100, -100));
  EXPECT_EQ(at(B::kQuest), std::make_pair(81, 20));  // the gap is closed
  EXPECT_EQ(at(B::kAchievement), std::make_pair(54, 60));
}

TEST_F(ButtonRow, ButtonsToggleTheirWindows) {
  B* row = MakeRow(220);
  Frame(790, 590);
  struct Case {
    B::Button button;
    int window;
  };
  const Case cases[] = {{B::kStatus, kWndStatus},
                        {B::kOption, kWndEscOption},
                        {B::kItem, kWndItem},
                        {B::kInfo, kWndEquip},
                        {B::kSkill, kWndSkillList},
                        {B::kParty, kWndPartyFriends},
                        {B::kMap, kWndWorldMap},
                        {B::kQuest, kWndQuest},
                        {B::kGuild, kWndGuildHelper},
                        {B::kBattleField, kWndEntryQueue},
                        {B::kBooking, kWndPartyFinder},
                        {B::kNavigation, kWndNavi},
                        {B::kAchievement, kWndAchievement},
                        {B::kMail, kWndMailInbox}};
  for (const Case& c : cases) {
    ClickOn(row->m_buttons[c.button]);
    EXPECT_TRUE(IsOpen(c.window)) << c.window;
    if (c.window != kWndNavi) {
      ClickOn(row->m_buttons[c.button]);
      EXPECT_FALSE(IsOpen(c.window)) << c.window;
    }
  }
  // An open navigation window is asked to close itself.
  auto* navi = static_cast<ctest::Host*>(mgr->GetWindow(kWndNavi));
  ClickOn(row->m_buttons[B::kNavigation]);
  ASSERT_FALSE(navi->msgs.empty());
  EXPECT_EQ(navi->msgs.back().message, kMsgButtonClick);
  EXPECT_EQ(navi->msgs.back().a, kCloseButtonId);
  // With a guild the guild window, not the helper.
  SessionStatus().m_charStatus.guildId = 7;
  ClickOn(row->m_buttons[B::kGuild]);
  EXPECT_EQ(OpenIds({kWndGuild, kWndGuildHelper}), std::set<int>{kWndGuild});
  // Beside the refining window the mail button only says why not.
  mgr->MakeWindow(kWndRefining);
  ClickOn(row->m_buttons[B::kMail]);
  EXPECT_FALSE(IsOpen(kWndMailInbox));
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(2992));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
}

TEST_F(ButtonRow, RecordingNeedsAnIdleRecorderAndTheBankButtonSendsItsPacket) {
  B* row = MakeRow(220);
  Frame(790, 590);
  ClickOn(row->m_buttons[B::kReplayRecord]);  // no recorder at all
  EXPECT_FALSE(IsOpen(kWndReplayRecControl));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "REC End please");
  ASSERT_TRUE(CReplayMgr::CreateInstance());
  CReplayMgr::GetInstance()->SetState(1);
  ClickOn(row->m_buttons[B::kReplayRecord]);
  EXPECT_TRUE(IsOpen(kWndReplayRecControl));

  SessionStatus().m_accountId = 0x01020304;
  ClickOn(row->m_buttons[B::kBank]);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
}

// While queued the battle button asks for the queue's state instead of
// opening the queue window: the entry's queue name in a 24-byte field.
TEST_F(ButtonRow, TheBattleButtonAsksForTheQueueWhileQueued) {
  B* row = MakeRow(220);
  Frame(790, 590);
  EntryQueueRecord record;
  record.id = 3;
  record.names = {"bf_three", "Three"};
  CEntryQueueMgr& queue = *CEntryQueueMgr::GetInstance();
  ASSERT_TRUE(queue.AddEntryQueue(record));
  queue.m_pCurEntry = queue.Find(3);
  queue.m_bInQueue = 1;
  ClickOn(row->m_buttons[B::kBattleField]);
  EXPECT_FALSE(IsOpen(kWndEntryQueue));
  ASSERT_EQ(packets.size(), 1u);
  std::vector<uint8_t> expected{0x0A, 0x09, 'b', 'f', '_', 't', 'h', 'r', 'e', 'e'};
  expected.resize(26, 0);
  EXPECT_EQ(packets[0], expected);
}

TEST_F(ButtonRow, DuringPlaybackOnlyTheButtonsTheReplayAllowsAct) {
  B* row = MakeRow(220);
  // During playback presses arrive as replayed events, not as clicks.
  const auto press = [row](B::Button b) { row->SendMsg(row->m_buttons[b], kMsgButtonClick, row->m_buttons[b]->m_id); };
  replay.playing = true;
  press(B::kQuest);
  EXPECT_FALSE(IsOpen(kWndQuest));  // windows not allowed at all
  replay.options[0] = 1;
  for (B::Button b : {B::kQuest, B::kMap, B::kItem, B::kInfo, B::kGuild}) press(b);
  EXPECT_EQ(OpenIds({kWndQuest, kWndWorldMap, kWndItem, kWndEquip, kWndGuildHelper}),
            (std::set<int>{kWndQuest, kWndWorldMap}));
  replay.options[1] = 1;  // items
  replay.options[2] = 1;  // equipment
  press(B::kItem);
  press(B::kInfo);
  EXPECT_EQ(OpenIds({kWndItem, kWndEquip}), (std::set<int>{kWndItem, kWndEquip}));
  replay.playing = false;
}

}  // namespace
}  // namespace wtest
