// The basic information window (0) through the window manager: what it reads
// from the session, its two layouts, the glued button row and its presses.
#include "windows/status/basic_info_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "session/session_name_tables.h"
#include "session/session_refresh.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/chat/buttons_of_basic_wnd.h"
#include "windows/settings/snap_mgr.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr uint32_t kRed = 0x0000FF;

class BasicInfo : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndStatus,      kWndItem,     kWndEquip,       kWndSkillList,    kWndPartyFriends,
                      kWndWorldMap,    kWndQuest,    kWndGuild,       kWndChatRoomMake, kWndCart,
                      kWndItemMoveBox, kWndShortcut, kWndHideGroup13, kWndOldQuest,     kWndChatRoomChange,
                      kWndTipOfTheDay, kWndPetInfo,  kWndEmotion,     kWndEmotionList,  kWndMenuIcon});
    CSessionStatus& s = SessionStatus();
    SessionNameTables().JobNameTable().assign(CSessionNameTables::kJobNameCount, nullptr);
    SessionNameTables().JobNameTable()[0] = "Thief";  // keeps the long compact line within 220 px
    SessionNameTables().JobNameTable()[7] = "A Very Long Job Name Indeed Here";
    SessionScripts().LevelLimits()[0] = 99;  // the general maximum base level
    SessionScripts().LevelLimits()[5] = 50;  // ... the novices' job level (job 0)
    s.m_job = 0;
    s.m_hp = 80;
    s.m_maxHp = 100;
    s.m_sp = 20;
    s.m_maxSp = 100;
    CCharStatus& c = s.m_charStatus;
    c.baseLevel = 42;
    c.jobLevel = 10;
    c.baseExp = 1234;
    c.baseExpNext = 10000;
    c.jobExp = 5;
    c.jobExpNext = 50;
    c.zizu = 1234567;
    c.weight = 400;
    c.maxWeight = 1000;
    c.weightWarnPercent = 50;
  }
  UIBasicInfoWnd* Open() {
    auto* wnd = Make<UIBasicInfoWnd>(kWndBasicInfo);
    engine.log.clear();
    Frame(790, 590);
    return wnd;
  }
  BasicInfoLayoutRecord* Record() {
    return static_cast<BasicInfoLayoutRecord*>(mgr->FindLayoutRecord("BASICINFOWNDINFO"));
  }
};

TEST(BasicInfoExperience, PercentOfTheCompactLine) {
  struct Case {
    int64_t cur, next;
    bool atMax;
    double want;
  };
  const Case cases[] = {
      {1234, 10000, false, 12.3},  // tenths cut, not rounded
      {9999, 10000, false, 99.9},
      {5, 0, false, 83.3},  // next 0 counts as cur + 1
      {5, -7, false, 83.3},
      {-5, 100, false, 0.0},  // a negative experience counts as 0
      {0, 0, false, 0.0},
      {123, 456, true, 100.0},  // the maximum level shows full
      {int64_t{1} << 40, (int64_t{1} << 41), false, 50.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(UIBasicInfoWnd::ExperiencePercent(c.cur, c.next, c.atMax), c.want, 1e-9) << c.cur << "/" << c.next;
  }
}

TEST_F(BasicInfo, CompactLineReadsTheSessionAndShowsFullExperienceAtTheMaximumLevel) {
  UIBasicInfoWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kCompactHeight);
  const auto* line = FindDrawn("Lv.42 / Thief / Lv.10 / Exp. 12.3 %");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::make_pair(line->x, line->y), std::make_pair(9, 20));
  EXPECT_EQ(line->font.face, 1);
  EXPECT_EQ(line->font.height, 14);
  const auto* hp = FindDrawn("HP. 80 / 100");
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(std::make_pair(hp->x, hp->y), std::make_pair(9, 36));
  EXPECT_EQ(hp->colour, 0u);
  const auto* sp = FindDrawn("SP. 20 / 100");
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->x, 9 + 12 * 6 + 3 * 6);  // after "HP. 80 / 100" and " | "
  EXPECT_EQ(sp->colour, kRed);           // 20 % is below a quarter

  SessionStatus().m_charStatus.baseLevel = 99;
  SessionStatus().m_hp = 24;
  wnd->Invalidate();
  engine.log.clear();
  Frame(790, 590);
  // "100.0" makes the long form one character too wide: the short form, centred.
  ASSERT_NE(FindDrawn("Lv99 / Thief / Lv10 / Exp100.0%"), nullptr);
  EXPECT_EQ(FindDrawn("Lv99 / Thief / Lv10 / Exp100.0%")->x, (220 - 31 * 6) / 2);
  ASSERT_NE(FindDrawn("HP 24 / 100"), nullptr);
  EXPECT_EQ(FindDrawn("HP 24 / 100")->colour, kRed);
}

TEST_F(BasicInfo, ALongJobNameTakesTheShortFormCentredOrAtThree) {
  SessionStatus().m_job = 7;
  UIBasicInfoWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // The long form is 57 characters (342 px): wider than 220 even in short form.
  const auto* line = FindDrawn("Lv42 / A Very Long Job Name Indeed Here / Lv10 / Exp12.3%");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->x, 3);
  ASSERT_NE(FindDrawn("HP 80 / 100"), nullptr);  // the short HP text follows the short line
  EXPECT_EQ(FindDrawn("HP 80 / 100")->x, 3);

  SessionNameTables().JobNameTable()[7] = "Swordsman";  // long form 222 px: too wide by 11, the short form fits
  wnd->Invalidate();
  engine.log.clear();
  Frame(790, 590);
  const auto* centred = FindDrawn("Lv42 / Swordsman / Lv10 / Exp12.3%");
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred->x, (220 - 34 * 6) / 2);
}

TEST_F(BasicInfo, FullLayoutShowsBarsZizuAndWeightAndHidesBarsAtTheMaximumLevels) {
  UIBasicInfoWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  engine.log.clear();
  Frame(790, 590);
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kFullHeight);
  EXPECT_EQ(std::make_pair(wnd->m_hpBar->m_x, wnd->m_hpBar->m_y), std::make_pair(35, 53));
  EXPECT_EQ(std::make_pair(wnd->m_baseExpBar->m_x, wnd->m_baseExpBar->m_y), std::make_pair(85, 89));
  EXPECT_EQ(std::make_pair(wnd->m_jobExpBar->m_x, wnd->m_jobExpBar->m_y), std::make_pair(85, 101));
  EXPECT_EQ(wnd->m_baseExpBar->m_current, 1234);
  EXPECT_EQ(wnd->m_baseExpBar->m_maximum, 10000);
  const auto* zizu = FindDrawn("Zizu : 1,234,567");
  ASSERT_NE(zizu, nullptr);
  EXPECT_EQ(zizu->x + 16 * 6, 220 - 5);  // right-aligned
  EXPECT_EQ(zizu->y, 116);
  const auto* weight = FindDrawn("Weight : 400 / 1000");
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->x + 19 * 6, 220 - 16 * 6 - 10);
  EXPECT_EQ(weight->colour, 0u);
  for (const char* text : {"Base Lv. 42", "Job Lv. 10", "80%", "20%", "Thief"})
    EXPECT_NE(FindDrawn(text), nullptr) << text;

  SessionStatus().m_charStatus.weight = 500;  // 50 %: the warning percentage
  SessionStatus().m_charStatus.baseLevel = 99;
  SessionStatus().m_charStatus.jobLevel = 50;
  SessionRefresh().RefreshJobInfo();  // the session asks the window to lay itself out again
  engine.log.clear();
  Frame(790, 590);
  ASSERT_NE(FindDrawn("Weight : 500 / 1000"), nullptr);
  EXPECT_EQ(FindDrawn("Weight : 500 / 1000")->colour, kRed);
  EXPECT_EQ(wnd->m_baseExpBar->m_x, -200);
  EXPECT_EQ(wnd->m_jobExpBar->m_x, -200);
}

// A window docked below the basic information window moves with the
// layout switch's change of height, both ways.
TEST_F(BasicInfo, TheLayoutSwitchMovesTheWindowsDockedBelow) {
  CSnapMgr snap;
  mgr->SetSnapGroup(&snap);
  UIBasicInfoWnd* wnd = Open();
  ASSERT_TRUE(snap.IsMainWindow(wnd));
  UIWindow* items = mgr->MakeWindow(kWndItem);
  ASSERT_NE(items, nullptr);
  items->Move(wnd->m_x, wnd->m_y + wnd->m_h);
  snap.UpdateLinks(items);
  ASSERT_TRUE(snap.AreConnected(wnd, items));
  const int compact = wnd->m_h;
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kFullHeight);
  EXPECT_EQ(items->m_y, wnd->m_y + UIBasicInfoWnd::kFullHeight);
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  EXPECT_EQ(wnd->m_h, compact);
  EXPECT_EQ(items->m_y, wnd->m_y + compact);
  mgr->DeleteWindow(kWndItem);
  mgr->DeleteWindow(kWndBasicInfo);
  mgr->SetSnapGroup(nullptr);
}

TEST_F(BasicInfo, TheButtonRowFollowsTheLayoutAndTheDrag) {
  UIBasicInfoWnd* wnd = Open();
  auto* row = Make<UIButtonsOfBasicWnd>(kWndButtonsOfBasic);
  ASSERT_NE(row, nullptr);
  UIWindow* icons = mgr->GetWindow(kWndMenuIcon);  // made with window 0, below it
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(std::make_pair(icons->m_x, icons->m_y), std::make_pair(0, 55));
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  EXPECT_TRUE(row->m_show);
  EXPECT_EQ(std::make_pair(row->m_x, row->m_y), std::make_pair(0, 134));
  // The icon bar steps below the shown row instead of lying under it.
  EXPECT_EQ(std::make_pair(icons->m_x, icons->m_y), std::make_pair(0, 134 + row->m_h));
  // A double click on the title row is the minimise button.
  Frame(100, 5);
  UIMouseInput dbl;
  dbl.x = 100;
  dbl.y = 5;
  dbl.lDblClk = true;
  mgr->OnProcess(dbl);
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kCompactHeight);
  EXPECT_FALSE(row->m_show);
  EXPECT_EQ(icons->m_y, 55);

  // Dragging by the title row takes both companions along.
  Frame(100, 5);
  Frame(100, 5, true);
  Frame(150, 45);
  Frame(150, 45, false, true);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(50, 40));
  EXPECT_EQ(std::make_pair(row->m_x, row->m_y), std::make_pair(50, 95));
  EXPECT_EQ(std::make_pair(icons->m_x, icons->m_y), std::make_pair(50, 95));

  // A press on the body neither drags nor raises the window.
  mgr->MakeWindow(kWndStatus);
  Frame(60, 80);
  Frame(60, 80, true);
  Frame(120, 120);
  Frame(120, 120, false, true);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(50, 40));
  EXPECT_NE(mgr->GetTopWindows().back().get(), wnd);
}

TEST_F(BasicInfo, SavedRecordGivesPlaceLayoutAndButtonRowAndIsWrittenBack) {
  BasicInfoLayoutRecord* record = Record();
  ASSERT_NE(record, nullptr);
  auto* row = Make<UIButtonsOfBasicWnd>(kWndButtonsOfBasic);
  record->rect = WindowLayoutRecord{30, 40, 220, 134};
  record->show = 0;
  UIBasicInfoWnd* wnd = Open();
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(30, 40));
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kFullHeight);
  EXPECT_EQ(std::make_pair(row->m_x, row->m_y), std::make_pair(30, 174));
  EXPECT_FALSE(row->m_show);  // the saved flag
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  wnd->Move(70, 80);
  wnd->StoreInfo();
  EXPECT_EQ(record->rect.x, 70);
  EXPECT_EQ(record->rect.h, UIBasicInfoWnd::kCompactHeight);
  EXPECT_EQ(record->show, 0);

  // A record off the screen goes back to its defaults.
  mgr->DeleteWindow(kWndBasicInfo);
  Frame(790, 590);
  record->rect = WindowLayoutRecord{780, 590, 220, 134};
  record->show = 1;
  wnd = Open();
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(0, 0));
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kCompactHeight);
  // In the compact layout message 60 shows the row by the flag.
  wnd->SendMsg(nullptr, kMsgRefresh);
  EXPECT_TRUE(row->m_show);
}

TEST_F(BasicInfo, PressesOpenAndCloseTheirWindows) {
  UIBasicInfoWnd* wnd = Open();
  struct Case {
    int control, window;
  };
  const Case cases[] = {{169, kWndStatus},       {171, kWndItem},     {172, kWndEquip}, {173, kWndSkillList},
                        {176, kWndPartyFriends}, {196, kWndWorldMap}, {338, kWndQuest}, {350, kWndGuild}};
  for (const Case& c : cases) {
    wnd->SendMsg(nullptr, kMsgButtonClick, c.control);
    EXPECT_TRUE(IsOpen(c.window)) << c.control;
    wnd->SendMsg(nullptr, kMsgButtonClick, c.control);
    EXPECT_FALSE(IsOpen(c.window)) << c.control;
  }
  // 199 closes the main windows, hides the shortcut bar and goes compact.
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  for (int id : {kWndStatus, kWndItem, kWndGuild, kWndCart, kWndPetInfo}) mgr->MakeWindow(id);
  mgr->MakeWindow(kWndShortcut);
  wnd->SendMsg(nullptr, kMsgButtonClick, 199);
  EXPECT_EQ(OpenIds({kWndStatus, kWndItem, kWndGuild, kWndCart, kWndPetInfo, kWndShortcut}),
            std::set<int>{kWndShortcut});
  EXPECT_FALSE(mgr->GetWindow(kWndShortcut)->m_show);
  EXPECT_EQ(wnd->m_h, UIBasicInfoWnd::kCompactHeight);

  // 191: the first game-mode flag refuses quietly, the others with message 587.
  chatRoomFlags = 1;
  wnd->SendMsg(nullptr, kMsgButtonClick, 191);
  EXPECT_FALSE(IsOpen(kWndChatRoomMake));
  EXPECT_TRUE(boxes.empty());
  chatRoomFlags = 4;
  wnd->SendMsg(nullptr, kMsgButtonClick, 191);
  EXPECT_FALSE(IsOpen(kWndChatRoomMake));
  ASSERT_EQ(boxes.size(), 1u);
  chatRoomFlags = 0;
  wnd->SendMsg(nullptr, kMsgButtonClick, 191);
  EXPECT_TRUE(IsOpen(kWndChatRoomMake));
  wnd->SendMsg(nullptr, kMsgButtonClick, 191);
  EXPECT_FALSE(IsOpen(kWndChatRoomMake));

  // 224: the merchant window only with a merchant value, never beside window 227.
  wnd->SendMsg(nullptr, kMsgButtonClick, 224);
  EXPECT_FALSE(IsOpen(kWndCart));
  SessionStatus().m_charStatus.merchantValue = 1;
  mgr->MakeWindow(kWndItemMoveBox);
  wnd->SendMsg(nullptr, kMsgButtonClick, 224);
  EXPECT_FALSE(IsOpen(kWndCart));
  mgr->DeleteWindow(kWndItemMoveBox);
  wnd->SendMsg(nullptr, kMsgButtonClick, 224);
  EXPECT_TRUE(IsOpen(kWndCart));
  wnd->SendMsg(nullptr, kMsgButtonClick, 224);
  EXPECT_FALSE(IsOpen(kWndCart));
}

TEST_F(BasicInfo, HoverOverTheWeightCornerShowsTheWeightShare) {
  UIBasicInfoWnd* wnd = Open();
  Frame(50, 120);  // compact: nothing there
  wnd->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  Frame(50, 120);
  Frame(50, 120);
  Frame(50, 120);
  const UITransBalloonText* balloon = nullptr;
  for (const auto& top : mgr->GetTopWindows())
    if (auto* b = dynamic_cast<const UITransBalloonText*>(top.get())) balloon = b;
  ASSERT_NE(balloon, nullptr);
  ASSERT_EQ(balloon->GetLines().size(), 1u);
  EXPECT_EQ(balloon->GetLines()[0], "Weight 40%");
  EXPECT_EQ(balloon->m_y, 134 - 39);
}

}  // namespace
}  // namespace wtest
