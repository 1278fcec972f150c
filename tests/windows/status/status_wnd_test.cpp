// The status window (11) through the window manager: the arrows follow the
// free points, a press asks the game mode for one raise, the values are drawn
// as numbers whatever they are, and the fold survives closing.
#include "windows/status/status_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "session/character_numbers.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/folding_layout.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class StatusWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndSkillList});
    g_guildData.m_guildName.clear();
  }
  void TearDown() override {
    g_guildData.m_guildName.clear();
    WindowsTest::TearDown();
  }
  CCharacterNumbers& Numbers() { return SessionStatus().Numbers(); }
  UIStatusWnd* Open() {
    auto* wnd = Make<UIStatusWnd>(kWndStatus);
    engine.log.clear();
    Frame(790, 590);
    return wnd;
  }
  FoldingLayoutRecord* Record() { return static_cast<FoldingLayoutRecord*>(mgr->FindLayoutRecord("STATUSWNDINFO")); }
};

TEST_F(StatusWindow, ArrowsStandOnlyBesideTheStatsTheFreePointsPay) {
  Numbers().statCosts = {2, 5, 0, 3, 9, 1};
  Numbers().statusPoints = 3;
  UIStatusWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(280, 120));
  // STR (2), INT (3) and LUK (1) are affordable; AGI and DEX are too dear;
  // VIT costs nothing and so never shows.
  const int want[6] = {79, 79 - 340, 79 - 340, 79, 79 - 340, 79};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(wnd->m_arrows[i], nullptr);
    EXPECT_EQ(wnd->m_arrows[i]->m_x, want[i]) << i;
    EXPECT_EQ(wnd->m_arrows[i]->m_y, UIStatusWnd::kRowOffsets[i] + 17) << i;
    EXPECT_EQ(wnd->m_arrows[i]->m_id, 182 + i);
  }
  // New points arrive (window message 35): the arrows follow.
  Numbers().statusPoints = 9;
  wnd->SendMsg(nullptr, kMsgStatusChanged);
  EXPECT_EQ(wnd->m_arrows[4]->m_x, 79);
  EXPECT_EQ(wnd->m_arrows[2]->m_x, 79 - 340);
  Numbers().statusPoints = 0;
  wnd->SendMsg(nullptr, kMsgStatusChanged);
  for (UIBitmapButton* arrow : wnd->m_arrows) EXPECT_EQ(arrow->m_x, 79 - 340);
}

TEST_F(StatusWindow, AnArrowPressAsksForOneRaiseOnlyWhenThePointsReach) {
  Numbers().statCosts = {2, 2, 2, 2, 2, 4};
  Numbers().statusPoints = 3;
  UIStatusWnd* wnd = Open();
  ClickOn(wnd->m_arrows[0]);
  ASSERT_EQ(game.requests.size(), 1u);
  EXPECT_EQ(game.requests[0].message, kReqRaiseStatus);
  EXPECT_EQ(game.requests[0].a, 13);  // STR's status id
  EXPECT_EQ(game.requests[0].b, 1);
  // LUK costs more than the points: a press (were it possible) sends nothing.
  wnd->SendMsg(wnd->m_arrows[5], kMsgButtonClick, 187);
  EXPECT_EQ(game.requests.size(), 1u);
  wnd->SendMsg(wnd->m_arrows[3], kMsgButtonClick, 185);
  ASSERT_EQ(game.requests.size(), 2u);
  EXPECT_EQ(game.requests[1].a, 16);  // INT
}

TEST_F(StatusWindow, DrawsTheSessionValuesAsNumbers) {
  auto& params = SessionCharacterData().params;
  params[13] = 120;  // STR: three digits, so its bonus is drawn smaller and lower
  params[14] = 45;
  params[15] = -7;                // a negative value stays a number
  params[16] = int64_t{1} << 40;  // beyond 32 bits as well
  SessionStatus().StatBonus() = {12, 3, 0, 0, 0, 0};
  Numbers().statusPoints = 48;
  auto& full = Numbers().fullStatus;
  full[0] = 150, full[1] = 20;         // attack + refine (offsets 16, 18)
  full[12] = 1500;                     // attack delay (offset 40)
  g_guildData.m_guildName = "%s%n%d";  // a hostile name is drawn as it stands
  Open();

  struct Want {
    const char* text;
    int x, y, height;
  };
  const Want wants[] = {
      {"120", 38, 6 + 16, 14}, {"+", 56, 6 + 18, 10},
      {"12", 62, 6 + 18, 12},  // STR, three digits
      {"45", 38, 22 + 16, 14}, {"+", 51, 22 + 16, 14},
      {"3", 58, 22 + 16, 14},  // AGI
      {"-7", 38, 38 + 16, 14}, {"1099511627776", 38, 54 + 16, 14},
  };
  for (const Want& w : wants) {
    bool found = false;
    for (const auto& call : engine.log)
      if (call.text == w.text && call.x == w.x && call.y == w.y && call.font.height == w.height) found = true;
    EXPECT_TRUE(found) << w.text << " at " << w.x << "," << w.y;
  }
  ASSERT_NE(FindDrawn("50"), nullptr);  // (2000 - 1500) / 10
  EXPECT_EQ(FindDrawn("50")->x + 2 * 6, 273);
  ASSERT_NE(FindDrawn("150 + 20"), nullptr);
  EXPECT_EQ(FindDrawn("150 + 20")->x + 8 * 6, 192);
  ASSERT_NE(FindDrawn("48"), nullptr);
  EXPECT_EQ(FindDrawn("48")->y, 21 + 64);
  ASSERT_NE(FindDrawn("%s%n%d"), nullptr);
  EXPECT_EQ(UIStatusWnd::AspdFigure(2000), 0);
}

TEST_F(StatusWindow, TheHoverCellsGiveTheirTexts) {
  struct Case {
    int x, y, msg, bx, by;
  };
  const Case cases[] = {
      {9, 28, 3112, 9, 9},       // the first cell's top-left corner
      {36, 40, 3112, 9, 9},      // its bottom-right corner
      {25, 108, 3117, 9, 89},    // LUK's
      {128, 44, 3124, 112, 25},  // the middle column's second row
      {210, 76, 3127, 194, 57},
  };
  for (const Case& c : cases) {
    int msg = 0, bx = 0, by = 0;
    ASSERT_TRUE(UIStatusWnd::HoverCellAt(c.x, c.y, &msg, &bx, &by)) << c.x << "," << c.y;
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(std::make_pair(bx, by), std::make_pair(c.bx, c.by));
  }
  int msg = 0, bx = 0, by = 0;
  for (const auto& [x, y] : {std::pair{37, 28}, {8, 28}, {9, 41}, {210, 92}, {260, 30}})
    EXPECT_FALSE(UIStatusWnd::HoverCellAt(x, y, &msg, &bx, &by)) << x << "," << y;
}

TEST_F(StatusWindow, AWindowClosedFoldedReopensFoldedAndAnOffScreenPlaceIsReset) {
  UIStatusWnd* wnd = Open();
  EXPECT_EQ(wnd->m_x, CenterToScreenWidth(185));
  EXPECT_EQ(wnd->m_y, ScaleToScreenHeight(300));
  wnd->OnLBtnDblClk(40, 5);  // a double click on the title row folds it
  EXPECT_EQ(wnd->m_h, 17);
  wnd->Move(100, 50);
  mgr->DeleteWindow(kWndStatus);
  Frame(790, 590);
  wnd = Open();
  EXPECT_EQ(wnd->m_h, 17);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(100, 50));
  engine.log.clear();
  Frame(790, 590);
  EXPECT_EQ(FindDrawn("0 + 0"), nullptr);  // folded: only the title row
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  EXPECT_EQ(wnd->m_h, 120);
  mgr->DeleteWindow(kWndStatus);
  Frame(790, 590);

  Record()->rect = WindowLayoutRecord{5000, 40, 280, 120};
  wnd = Open();
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(CenterToScreenWidth(185), ScaleToScreenHeight(300)));
  EXPECT_EQ(wnd->m_h, 120);
}

TEST_F(StatusWindow, OpeningItTakesTheLevelUpIconAway) {
  ASSERT_NE(mgr->MakeWindow(kWndNotifyLevelUp), nullptr);
  Open();
  Frame(790, 590);
  EXPECT_FALSE(IsOpen(kWndNotifyLevelUp));
}

}  // namespace
}  // namespace wtest
