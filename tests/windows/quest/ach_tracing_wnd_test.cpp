// The tracked achievements' list on the screen: drawing order, folding,
// the saved place and the arrow that opens the book.

#include "windows/quest/ach_tracing_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/session_records.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/windows_fixture.h"

namespace {

// Four counter objectives for every id; the title names the id.
class FourLineAchievements : public IAchievementSource {
 public:
  int GetRewardTitle(int) const override { return -1; }
  int GetUiType(int) const override { return 1; }
  std::string GetFirstText(int id) const override { return "ach" + std::to_string(id); }
  std::vector<CAchievementResource> GetResources(int) const override {
    return {{"one", 2}, {"two", 2}, {"three", 2}, {"four", 2}};
  }
};

class AchTracingWndTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    SessionRecords().SetAchievementSource(&source);
    RegisterStandIns({kWndAchievement});
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    SessionRecords().ClearAchievementState();
    SessionRecords().SetAchievementSource(nullptr);
    WindowsTest::TearDown();
  }
  // Tracks an achievement with its first objective at the target.
  static void Track(int id, bool completed) {
    CAchievementData* data = SessionRecords().GetOrCreateAchievementData(id);
    data->m_completed = completed ? 1 : 0;
    data->m_progress[0] = 2;
    ASSERT_TRUE(SessionRecords().BuildAchievementList(id));
  }
  UIAchTracingWnd* Redraw() {
    auto* wnd = Make<UIAchTracingWnd>(kWndAchTracing);
    engine.log.clear();
    wnd->Invalidate();
    Frame(0, 0);
    return wnd;
  }
  SAchTracingWndInfo* Info() const {
    return dynamic_cast<SAchTracingWndInfo*>(mgr->FindLayoutRecord(SAchTracingWndInfo::kName));
  }
  FourLineAchievements source;
};

TEST_F(AchTracingWndTest, EmptyListDrawsNothing) {
  UIAchTracingWnd* wnd = Redraw();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->IsHudWindow());
  for (int k = 0; k < UIAchTracingWnd::kMaxTracked; ++k) {
    EXPECT_FALSE(wnd->TitleButton(k)->m_show);
    EXPECT_FALSE(wnd->ArrowButton(k)->m_show);
  }
  EXPECT_TRUE(DrawnTexts().empty());
}

TEST_F(AchTracingWndTest, OpenRecordsComeFirstAndFoldingShowsTheLines) {
  Track(10, true);
  Track(20, false);
  Track(30, true);
  UIAchTracingWnd* wnd = Redraw();
  // Each folded record takes 15 + 5 rows; the open one leads whatever its place.
  EXPECT_EQ(wnd->TitleButton(1)->m_y, 10);
  EXPECT_EQ(wnd->TitleButton(0)->m_y, 30);
  EXPECT_EQ(wnd->TitleButton(2)->m_y, 50);
  EXPECT_EQ(wnd->TitleButton(1)->m_x, 10);
  EXPECT_EQ(wnd->ArrowButton(1)->m_x, UIAchTracingWnd::kWidth - 20);
  EXPECT_EQ(wnd->TitleButton(1)->m_caption, "\xA1\xDC [ach20]");
  EXPECT_EQ(wnd->TitleButton(1)->GetDataValue(), 20);
  const auto* count = FindDrawn("(+4)");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->x, wnd->TitleButton(1)->m_w + 16);
  EXPECT_EQ(count->y, 11);
  EXPECT_TRUE(count->font.bold);

  // A title click unfolds the record: four lines, the finished one in green.
  wnd->SendMsg(wnd->TitleButton(1), kMsgTextButtonClick, UIAchTracingWnd::kTitleButton, 20);
  wnd = Redraw();
  std::vector<std::pair<std::string, uint32_t>> lines;
  for (const auto& call : engine.log)
    if (call.x == 20 && call.text.rfind("- ", 0) == 0) lines.emplace_back(call.text, call.colour);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::make_pair(std::string("- one (2/2)"), uint32_t{0x0DFF6F}));
  EXPECT_EQ(lines[1], std::make_pair(std::string("- two (0/2)"), uint32_t{0xFFFFFF}));
  EXPECT_EQ(wnd->TitleButton(0)->m_y, 10 + 15 + 4 * 15 + 5);
  // Only the two folded records still show their count (shadow and text).
  const std::vector<std::string> drawn = DrawnTexts();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "(+4)"), 4);

  // A click for an id no longer tracked only redraws.
  wnd->SendMsg(wnd->TitleButton(1), kMsgTextButtonClick, UIAchTracingWnd::kTitleButton, 99);
  EXPECT_TRUE(SessionRecords().TrackedAchievements()[1].expanded);
}

TEST_F(AchTracingWndTest, AFourthTrackIsRefusedAndThreeStayDrawn) {
  Track(10, false);
  Track(20, false);
  Track(30, false);
  EXPECT_FALSE(SessionRecords().BuildAchievementList(40));
  UIAchTracingWnd* wnd = Redraw();
  for (int k = 0; k < UIAchTracingWnd::kMaxTracked; ++k) EXPECT_TRUE(wnd->TitleButton(k)->m_show) << k;
  EXPECT_EQ(FindDrawn("\xA1\xDC [ach40]"), nullptr);
}

TEST_F(AchTracingWndTest, SavedPlaceOutsideTheScreenFallsBack) {
  const int sw = mgr->GetScreenWidth(), sh = mgr->GetScreenHeight();
  struct Case {
    int x, y, wantX, wantY;
  };
  const Case cases[] = {
      {0, 100, sw - 350, (sh - 150) / 2},
      {40, 0, sw - 350, (sh - 150) / 2},
      {sw - 299, 100, sw - 350, (sh - 150) / 2},
      {sw - 300, sh - 150, sw - 300, sh - 150},
      {40, 60, 40, 60},
  };
  for (const Case& c : cases) {
    mgr->DeleteWindow(kWndAchTracing);
    Info()->rect.x = c.x;
    Info()->rect.y = c.y;
    UIWindow* wnd = mgr->MakeWindow(kWndAchTracing);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(wnd->m_y, c.wantY) << c.x << "," << c.y;
  }
  mgr->GetWindow(kWndAchTracing)->Move(50, 70);
  mgr->GetWindow(kWndAchTracing)->StoreInfo();
  EXPECT_EQ(Info()->rect.x, 50);
  EXPECT_EQ(Info()->rect.y, 70);
}

TEST_F(AchTracingWndTest, ArrowOpensTheBook) {
  Track(10, false);
  UIAchTracingWnd* wnd = Redraw();
  EXPECT_FALSE(IsOpen(kWndAchievement));
  ClickOn(wnd->ArrowButton(0));
  EXPECT_TRUE(IsOpen(kWndAchievement));
  EXPECT_FALSE(SessionRecords().TrackedAchievements()[0].expanded);
}

}  // namespace
