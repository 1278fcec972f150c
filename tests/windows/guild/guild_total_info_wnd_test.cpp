// The guild total-information page and the scrolling the guild list pages
// share, through the real window manager: the scroll bar, the wheel and the
// page keys move the list the same way on every page.

#include "windows/guild/guild_total_info_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "session/guild_data.h"
#include "session/session_skills.h"
#include "ui/controls/scroll_bar.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/guild/guild_member_manage_wnd.h"
#include "windows/guild/guild_notice_wnd.h"
#include "windows/guild/guild_position_manage_wnd.h"
#include "windows/guild/guild_skill_wnd.h"
#include "windows/windows_fixture.h"

namespace {

class GuildTotalInfoTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    GetGuildWndInfo().Reset();
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
  }
  void TearDown() override {
    g_guildData.Reset();
    GetGuildWndInfo().Reset();
    WindowsTest::TearDown();
  }
  UIGuildWnd* OpenPage(int page) {
    GetGuildWndInfo().page = page;
    mgr->MakeWindow(kWndGuild);
    Frame(0, 0);
    return dynamic_cast<UIGuildWnd*>(mgr->GetWindow(kWndGuildInfo + page));
  }
  void ClickAt(UIWindow* wnd, int x, int y) {
    wnd->LocalToScreen(&x, &y);
    Click(x, y);
  }
  void Wheel(UIWindow* wnd, int delta) {
    int x = 200, y = 150;
    wnd->LocalToScreen(&x, &y);
    Frame(x, y, false, false, false, false, delta);
  }
  void FillTotals(int n) {
    for (int i = 0; i < n; ++i)
      g_guildData.m_totalInfoList.push_back({i, "Line" + std::to_string(i), i, 2 * i, 3 * i, 4 * i});
  }
};

TEST_F(GuildTotalInfoTest, ThePageAsksForItsListAndShowsItsFourColumns) {
  FillTotals(2);
  engine.log.clear();
  auto* page = dynamic_cast<UIGuildTotalInfoWnd*>(OpenPage(6));
  ASSERT_NE(page, nullptr);
  EXPECT_NE(std::find_if(game.requests.begin(), game.requests.end(),
                         [](const wtest::Request& r) { return r.message == kReqGuildData && r.a == 5; }),
            game.requests.end());
  page->Invalidate();
  Frame(0, 0);
  const std::vector<std::string> texts = DrawnTexts();
  for (const char* shown : {"Line1", "1", "2/3", "4"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  EXPECT_EQ(page->Selected(), 0);
  ClickAt(page, 100, 65 + 19 + 5);
  EXPECT_EQ(page->Selected(), 1);
  ClickAt(page, 100, 65 + 19 * 5);  // a row without a line
  EXPECT_EQ(page->Selected(), -1);
  // The seventh page has no tab: the tab strip's last 4 pixels do nothing.
  ClickAt(page, 397, 25);
  EXPECT_EQ(mgr->GetWindow(kWndGuildTotalInfo), page);
}

// Every list page scrolls through the same code: the bar's arrow and track,
// the wheel and the page keys, clamped to the list, and the bar follows.
TEST_F(GuildTotalInfoTest, EveryListPageScrollsThroughItsBar) {
  struct Case {
    int page;
    int rowsShown;
    std::function<void(int lines)> fill;
  };
  const Case cases[] = {
      {1, 5,
       [](int n) {
         for (int i = 0; i < n; ++i) {
           CGuildMemberInfo m;
           m.m_gid = static_cast<uint32_t>(i + 1);
           m.m_charName = "M" + std::to_string(i);
           g_guildData.AddMember(m);
         }
       }},
      {2, 11,
       [](int n) {
         for (int i = 0; i < n; ++i) {
           CGuildPositionInfo p;
           p.m_positionId = i;
           g_guildData.m_positions.push_back(p);
         }
       }},
      {4, 11,
       [](int n) {
         for (int i = 0; i < n; ++i) g_guildData.m_expelled.push_back(CGuildBanishInfo{});
       }},
      {6, 12, [this](int n) { FillTotals(n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
    const int lines = c.rowsShown + 3;
    c.fill(lines);
    UIGuildWnd* page = OpenPage(c.page);
    ASSERT_NE(page, nullptr);
    const GuildRowScroll* scroll = nullptr;
    if (auto* p = dynamic_cast<UIGuildMemberManageWnd*>(page)) scroll = &p->Scroll();
    if (auto* p = dynamic_cast<UIGuildPositionManageWnd*>(page)) scroll = &p->Scroll();
    if (auto* p = dynamic_cast<UIGuildBanishedMemberWnd*>(page)) scroll = &p->Scroll();
    if (auto* p = dynamic_cast<UIGuildTotalInfoWnd*>(page)) scroll = &p->Scroll();
    ASSERT_NE(scroll, nullptr);
    UIScrollBar* bar = scroll->Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_max, 3);
    // The down arrow: one row.
    ClickAt(bar, 5, bar->m_h - 5);
    EXPECT_EQ(scroll->Pos(), 1);
    EXPECT_EQ(bar->GetPos(), 1);
    // The wheel down: three rows at most, clamped to the end.
    Wheel(page, -120);
    EXPECT_EQ(scroll->Pos(), 3);
    // A page up: back to the start.
    page->SendMsg(nullptr, kMsgPageUp);
    EXPECT_EQ(scroll->Pos(), 0);
    EXPECT_EQ(bar->GetPos(), 0);
    mgr->DeleteWindow(kWndGuild);
    Frame(0, 0);
  }
}

// The pages whose selection any click outside the list clears take a click
// on the title bar as one: the selection goes. (Only a click on the list
// changes the position page's selection: guild_position_manage_wnd_test.)
TEST_F(GuildTotalInfoTest, ATitleBarClickClearsEveryPagesSelection) {
  struct Case {
    int page;
    int secondRowY;  // a point of the page's second row, at x 200
    std::function<void()> fillTwo;
  };
  const Case cases[] = {
      {1, 67 + 44 + 5,
       [] {
         for (uint32_t gid : {1u, 2u}) {
           CGuildMemberInfo m;
           m.m_gid = gid;
           m.m_charName = "M" + std::to_string(gid);
           g_guildData.AddMember(m);
         }
       }},
      {3, 43 + 34 + 5,
       [] {
         for (int id : {10000, 10001}) {
           CSkillData s(id);
           s.m_valid = 1;
           s.m_level = 1;
           SessionSkills().UpdateGuildSkill(s);
         }
       }},
      {4, 65 + 19 + 5, [] { g_guildData.m_expelled.resize(2); }},
      {6, 65 + 19 + 5, [this] { FillTotals(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
    SessionSkills().GuildSkillList().clear();
    c.fillTwo();
    UIGuildWnd* page = OpenPage(c.page);
    ASSERT_NE(page, nullptr);
    const auto selected = [page] {
      if (auto* p = dynamic_cast<UIGuildMemberManageWnd*>(page)) return p->Selected();
      if (auto* p = dynamic_cast<UIGuildSkillWnd*>(page)) return p->Selected();
      if (auto* p = dynamic_cast<UIGuildRowListWnd*>(page)) return p->Selected();
      return -2;
    };
    ClickAt(page, 200, c.secondRowY);
    EXPECT_EQ(selected(), 1);
    ClickAt(page, 100, 8);  // the title bar
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(mgr->GetWindow(kWndGuildInfo + c.page), page);
    mgr->DeleteWindow(kWndGuild);
    Frame(0, 0);
  }
  SessionSkills().GuildSkillList().clear();
}

// The right-click menus of the member and skill pages open one pixel right
// of and below the point where the button is released.
TEST_F(GuildTotalInfoTest, MenusOpenWhereTheRightButtonIsReleased) {
  struct Case {
    int page;
    int firstRowY;
    std::function<void()> fillOne;
  };
  const Case cases[] = {
      {1, 67 + 5,
       [] {
         CGuildMemberInfo m;
         m.m_gid = 7;
         m.m_charName = "Dee";
         g_guildData.AddMember(m);
       }},
      {3, 43 + 5,
       [] {
         CSkillData s(10000);
         s.m_valid = 1;
         s.m_level = 1;
         SessionSkills().UpdateGuildSkill(s);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
    SessionSkills().GuildSkillList().clear();
    c.fillOne();
    UIGuildWnd* page = OpenPage(c.page);
    ASSERT_NE(page, nullptr);
    int x = 200, y = c.firstRowY;
    page->LocalToScreen(&x, &y);
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x + 60, y + 30, false, false, false, true);
    const UIWindow* menu = mgr->GetWindow(kWndMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_x, x + 61);
    EXPECT_EQ(menu->m_y, y + 31);
    mgr->DeleteWindow(kWndMenu);
    mgr->DeleteWindow(kWndGuild);
    Frame(0, 0);
  }
  SessionSkills().GuildSkillList().clear();
}

TEST_F(GuildTotalInfoTest, AListThatFitsDoesNotScroll) {
  FillTotals(12);
  auto* page = dynamic_cast<UIGuildTotalInfoWnd*>(OpenPage(6));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Scroll().Scrollable());
  Wheel(page, -120);
  EXPECT_EQ(page->Scroll().Pos(), 0);
  FillTotals(1);
  page->SendMsg(nullptr, kMsgRefresh);
  EXPECT_TRUE(page->Scroll().Scrollable());
}

}  // namespace
