// The achievement book (270): the summary page, the category tree, the
// list's order and filter, the gauges, and the detail pane with its reward
// request.

#include "windows/quest/ach_book_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/achievement_mgr.h"
#include "session/session_records.h"
#include "support/temp_dir.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/text_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/quest/ach_view_wnd.h"
#include "windows/windows_fixture.h"

namespace {

bool CompletedInSession(int32_t id) {
  CAchievementData data;
  SessionRecords().GetAchievementData(&data, id);
  return data.m_completed != 0;
}

// Tab 1, sub-tab 0: three completed (11, 12, 13) and two open (4, 9)
// achievements and four more open ones (20..23) so that the list scrolls.
// 11 has an unclaimed item reward, 13 a received one, 12 none. Tab 1,
// sub-tab 1 holds 30 (counters with a title and a buff reward) and 31
// (conditions, its objective linked to 4).
constexpr const char* kTable =
    "function main()\n"
    "for _, id in ipairs({4, 9, 11, 12, 13, 20, 21, 22, 23}) do\n"
    "  InsertAchieveInfo(id, 'ach' .. id, 'second' .. id, 'about' .. id, id)\n"
    "  InsertAchieveUIType(id, 0, 'kind')\n"
    "  SetAchieveIDByTab(id, 1, 0)\n"
    "end\n"
    "InsertAchieveRewardItem(11, 501)\n"
    "InsertAchieveRewardItem(13, 502)\n"
    "InsertAchieveRewardItem(9, 503)\n"
    "InsertAchieveInfo(30, 'counting', 'x', 'y', 30)\n"
    "InsertAchieveUIType(30, 1, 'kind')\n"
    "InsertAchieveResource(30, 'hunt', 10, 0)\n"
    "InsertAchieveResource(30, 'gather', 10, 0)\n"
    "InsertAchieveRewardTitle(30, 7)\n"
    "InsertAchieveRewardBuff(30, 8)\n"
    "SetAchieveIDByTab(30, 1, 1)\n"
    "InsertAchieveInfo(31, 'linked', 'x', 'y', 31)\n"
    "InsertAchieveUIType(31, 0, 'kind')\n"
    "InsertAchieveResource(31, 'finish four', 1, 4)\n"
    "SetAchieveIDByTab(31, 1, 1)\n"
    "return true, 'good'\n"
    "end\n";

class AchBookTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    testsupport::WriteHostFile(dir.Path() + "/System/Achievement_list.lub", kTable);
    ASSERT_TRUE(CAchievementMgr::CreateInstance());
    CAchievementMgr::SetCompletedQuery(CompletedInSession);
    RegisterStandIns({kWndAchTracing});
    for (const char* state : {"out", "over", "press", "disable"})
      WriteUiBitmap(std::string("achievement_re\\btn_receive_") + state + ".bmp", 60, 20, 0xFF808080);
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    SessionRecords().ClearAchievementState();
    CAchievementMgr::DestroyInstance();
    CAchievementMgr::SetCompletedQuery(nullptr);
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  static void Progress(int id, bool completed, int32_t stamp, uint8_t rewardFlag = 0,
                       std::vector<int32_t> values = {}) {
    CAchievementPacketRecord record;
    record.m_id = id;
    record.m_completed = completed ? 1 : 0;
    record.m_completedAt = stamp;
    record.m_rewardFlag = rewardFlag;
    for (size_t i = 0; i < values.size() && i < 10; ++i) record.m_progress[i] = values[i];
    SessionRecords().UpdateAchievementData(record);
  }
  static void FirstCategoryProgress() {
    Progress(11, true, 300);
    Progress(12, true, 100);
    Progress(13, true, 200, 1);
  }
  UIAchievementWnd* Open() { return Make<UIAchievementWnd>(kWndAchievement); }
};

TEST_F(AchBookTest, OpensOnTheSummaryPageCountingTheWholeTable) {
  FirstCategoryProgress();
  UIAchievementWnd* book = Open();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->m_x, (mgr->GetScreenWidth() - 750) / 2);
  EXPECT_EQ(book->m_y, (mgr->GetScreenHeight() - 468) / 2);
  EXPECT_EQ(book->Tab(), 0);
  EXPECT_TRUE(book->Summary()->m_show);
  EXPECT_FALSE(book->List()->m_show);
  EXPECT_FALSE(book->View()->m_show);
  EXPECT_EQ(book->Summary()->m_gauges[0]->m_value, 3);
  EXPECT_EQ(book->Summary()->m_gauges[0]->m_maximum, 11);
  EXPECT_EQ(book->Summary()->m_gauges[1]->m_maximum, 11);
  Frame(0, 0);
  EXPECT_FALSE(book->Header()->m_radios[0]->m_show);
  EXPECT_FALSE(book->Header()->m_gauge2->m_show);
  EXPECT_TRUE(book->Header()->m_gauge1->m_show);
  // The latest completed is the left link, the one before it the right one.
  EXPECT_EQ(book->Summary()->m_links[0]->m_caption, "ach11");
  EXPECT_EQ(book->Summary()->m_links[1]->m_caption, "ach13");
  EXPECT_EQ(book->Tree()->m_h, 7 * 40 + 16 * 26 + 1);

  // A category shows the header's radios and the category's count.
  book->SendMsg(book->Tree(), kMsgTabChanged, 1, 0);
  Frame(0, 0);
  EXPECT_TRUE(book->Header()->m_radios[1]->m_show);
  EXPECT_EQ(book->Header()->m_completed, 3);
  EXPECT_EQ(book->Header()->m_total, 9);
}

TEST_F(AchBookTest, CompletedFirstByTimeThenOpenByIdAndTheRewardFilter) {
  FirstCategoryProgress();
  UIAchievementWnd* book = Open();
  book->SetTab(1, 0);
  UIAchListWnd* list = book->List();
  EXPECT_EQ(list->Ids(), (std::vector<int32_t>{12, 13, 11, 4, 9, 20, 21, 22, 23}));
  EXPECT_EQ(book->View()->SelectedId(), 12);

  // The lower radio: only the completed with a reward left to collect.
  Frame(0, 0);
  UIRadioBtn* lower = book->Header()->m_radios[1];
  ClickOn(lower);
  EXPECT_EQ(book->Header()->m_filter, 1);
  EXPECT_EQ(book->Tab(), 1);
  EXPECT_EQ(list->Ids(), (std::vector<int32_t>{11, 4, 9, 20, 21, 22, 23}));
  // The hidden ones still count toward the scroll range (9 - 5 rows).
  EXPECT_EQ(list->ScrollBar()->m_max, 4);

  // The wheel moves three rows, never past the last page.
  list->OnWheel(-120);
  EXPECT_EQ(list->Top(), 3);
  list->OnWheel(-120);
  EXPECT_EQ(list->Top(), 4);
  list->OnWheel(120);
  EXPECT_EQ(list->Top(), 1);
  list->SendMsg(nullptr, kMsgPageUp);
  EXPECT_EQ(list->Top(), 0);
}

TEST_F(AchBookTest, TheTreeShowsThreeSubTabsAndScrollsThem) {
  UIAchievementWnd* book = Open();
  UIAchTab* tree = book->Tree();
  Frame(0, 0);
  // Tab 2 (six sub-tabs) lies under tabs 0 and 1 and tab 1's three sub-tabs.
  int sx = 0, sy = 0;
  tree->LocalToScreen(&sx, &sy);
  book->SetTab(1, -1);
  tree->OnLBtnDown(10, 2 * 40 + 3 * 26 + 5);
  mgr->ReleaseCapture();
  EXPECT_EQ(book->Tab(), 2);
  EXPECT_EQ(book->SubTab(), -1);
  EXPECT_TRUE(tree->m_scrollable);
  EXPECT_EQ(tree->m_scroll->m_max, 3);
  EXPECT_EQ(tree->m_scroll->m_y, 3 * 40);
  tree->OnWheel(-120);
  EXPECT_EQ(tree->m_firstSubTab, 1);
  tree->SendMsg(nullptr, kMsgPageDown);
  EXPECT_EQ(tree->m_firstSubTab, 3);
  tree->SendMsg(nullptr, kMsgPageDown);
  EXPECT_EQ(tree->m_firstSubTab, 3);
  // The first row under the selected tab is the first visible sub-tab.
  int tab = 0, sub = 0;
  ASSERT_TRUE(tree->HitTab(5, 3 * 40, &tab, &sub));
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(sub, 3);
  // Jumping to an achievement from outside keeps the offset.
  book->OpenAchievement(31);
  EXPECT_EQ(book->Tab(), 1);
  EXPECT_EQ(book->SubTab(), 1);
  EXPECT_EQ(tree->m_firstSubTab, 3);
  // A click below the last tab selects nothing.
  tree->OnLBtnDown(10, tree->m_h - 2);
  mgr->ReleaseCapture();
  EXPECT_EQ(book->Tab(), 1);
}

TEST_F(AchBookTest, GaugeFillsOverItsFrameAtTheMaximumAndDrawsNothingAbove) {
  auto* host = MakeHost(900, 0, 0, 200, 40);
  auto* gauge = Add(host, 0, 0, 100, 10, new UICustomGageBar());
  const auto drawn = [&](int value, int maximum) {
    gauge->SetValue(value, maximum);
    gauge->OnDraw();
    return std::make_pair(gauge->m_surface->GetPixel(99, 5), gauge->m_surface->GetPixel(3, 5));
  };
  const uint32_t key = drawn(5, 4).first;  // above the maximum: nothing
  EXPECT_EQ(drawn(5, 4).second, key);
  const auto empty = drawn(0, 100);
  const auto full = drawn(100, 100);
  EXPECT_NE(full.first, empty.first);  // the fill covers the right frame column
  EXPECT_EQ(full.first, full.second);
  const auto zero = drawn(0, 0);  // frames and background only
  EXPECT_EQ(zero, empty);
  EXPECT_EQ(drawn(-1, 10).second, key);
  EXPECT_EQ(drawn(3, -10).second, key);
}

TEST_F(AchBookTest, ReceiveButtonFollowsTheRewardAndSendsTheRequest) {
  FirstCategoryProgress();
  UIAchievementWnd* book = Open();
  book->SetTab(1, 0);
  UIAchViewWnd* view = book->View();
  const auto select = [&](int id) { book->SendMsg(book->List(), kMsgAchSelect, id); };
  struct Case {
    int id;
    bool shown, enabled;
  };
  // 11 completed with its reward waiting, 9 open with a reward, 13 received,
  // 12 no reward.
  for (const Case& c : {Case{11, true, true}, Case{9, true, false}, Case{13, false, false}, Case{12, false, false}}) {
    select(c.id);
    EXPECT_EQ(view->ReceiveButton()->m_show, c.shown) << c.id;
    if (c.shown) {
      EXPECT_EQ(view->ReceiveButton()->m_disabled == 0, c.enabled) << c.id;
    }
  }
  select(11);
  Frame(0, 0);
  packets.clear();
  ClickOn(view->ReceiveButton());
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x25, 0x0A, 11, 0, 0, 0}));
  // An id unknown to the book selects nothing.
  select(777);
  EXPECT_EQ(view->SelectedId(), -1);
  EXPECT_FALSE(view->ReceiveButton()->m_show);
}

TEST_F(AchBookTest, CounterObjectivesLinksAndRewardIcons) {
  WriteUiBitmap("achievement_re\\reward_title.bmp", 40, 40, 0xFF808080);
  WriteUiBitmap("achievement_re\\reward_buff.bmp", 40, 40, 0xFF808080);
  Progress(30, false, 0, 0, {3, 10});
  UIAchievementWnd* book = Open();
  book->OpenAchievement(30);
  UIAchViewWnd* view = book->View();
  ASSERT_EQ(view->SelectedId(), 30);
  UIAchTV* first = view->Objective(0);
  ASSERT_FALSE(first->m_items.empty());
  EXPECT_EQ(first->m_items[0], "hunt ( 3 / 10 )");
  EXPECT_EQ(first->m_achTextColour, 0x4189E6u);
  EXPECT_EQ(first->m_strikeThrough, 0);
  EXPECT_TRUE(view->Gauge(0)->m_show);
  EXPECT_EQ(view->Gauge(0)->m_value, 3);
  EXPECT_EQ(view->Gauge(0)->m_maximum, 10);
  EXPECT_EQ(view->Gauge(0)->m_y, 123);
  EXPECT_EQ(first->m_y, 105);
  UIAchTV* second = view->Objective(1);
  EXPECT_EQ(second->m_items[0], "gather ( 10 / 10 )");
  EXPECT_EQ(second->m_achTextColour, 0xC9977Du);
  EXPECT_EQ(second->m_strikeThrough, 1);
  EXPECT_FALSE(view->Objective(2)->m_show);

  // Title and buff icons, 40 pixels each, centred from x 120, 70 apart.
  Frame(0, 0);
  EXPECT_TRUE(view->RewardIcon(0)->m_show);
  EXPECT_TRUE(view->RewardIcon(1)->m_show);
  EXPECT_FALSE(view->RewardIcon(2)->m_show);
  EXPECT_EQ(view->RewardIcon(0)->m_x, 120);
  EXPECT_EQ(view->RewardIcon(1)->m_x, 190);
  EXPECT_EQ(view->RewardIcon(0)->m_y, 304);

  // A linked objective opens the achievement it names.
  book->OpenAchievement(31);
  ASSERT_EQ(view->SelectedId(), 31);
  view->SendMsg(view->Objective(0), kMsgAchTextClick, view->Objective(0)->m_id);
  EXPECT_EQ(view->SelectedId(), 4);
  EXPECT_EQ(book->SubTab(), 0);
  EXPECT_EQ(book->List()->Ids()[static_cast<size_t>(book->List()->Selected())], 4);
}

TEST_F(AchBookTest, PinToggleTracksTheRowsAchievement) {
  UIAchievementWnd* book = Open();
  book->SetTab(1, 0);
  book->List()->SendMsg(book->List()->Toggle(1), kMsgButtonClick, 1);
  ASSERT_EQ(SessionRecords().TrackedAchievements().size(), 1u);
  EXPECT_EQ(SessionRecords().TrackedAchievements()[0].id, 9);
  EXPECT_TRUE(IsOpen(kWndAchTracing));
  book->List()->SendMsg(book->List()->Toggle(1), kMsgButtonClick, 1);
  EXPECT_TRUE(SessionRecords().TrackedAchievements().empty());
}

}  // namespace
