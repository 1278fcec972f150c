// The guild skill page through the real window manager.

#include "windows/guild/guild_skill_wnd.h"

#include <gtest/gtest.h>

#include "session/guild_data.h"
#include "session/session_skills.h"
#include "ui/controls/bitmap_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace {

CSkillData Skill(int id, int level, int upgradable) {
  CSkillData s(id);
  s.m_valid = 1;
  s.m_level = level;
  s.m_upgradable = upgradable;
  s.m_targetType = 1;
  s.m_spCost = 10;
  return s;
}

class GuildSkillPageTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndMenu, 46});
    GetGuildWndInfo().Reset();
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
    g_guildData.m_skillPoints = 2;
    for (const CSkillData& s : {Skill(10000, 1, 1), Skill(10001, 0, 1), Skill(10002, 0, 0), Skill(10003, 2, 0)})
      SessionSkills().UpdateGuildSkill(s);
  }
  void TearDown() override {
    g_guildData.Reset();
    GetGuildWndInfo().Reset();
    WindowsTest::TearDown();
  }
  UIGuildSkillWnd* Open() {
    GetGuildWndInfo().page = 3;
    mgr->MakeWindow(kWndGuild);
    return dynamic_cast<UIGuildSkillWnd*>(mgr->GetWindow(kWndGuildSkills));
  }
  int CountRequests(int code) const {
    int n = 0;
    for (const wtest::Request& r : game.requests) n += r.message == code;
    return n;
  }
};

TEST_F(GuildSkillPageTest, TheMasterRaisesUpgradableSkillsWhilePointsRemain) {
  g_guildData.m_isMaster = 1;
  UIGuildSkillWnd* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Skills().size(), 3u);  // neither learned nor upgradable: not listed
  EXPECT_EQ(page->LevelUpButton(0)->m_x, 78);
  EXPECT_EQ(page->LevelUpButton(1)->m_x, 78);
  EXPECT_LT(page->LevelUpButton(2)->m_x, 0);  // learned, not upgradable
  ClickOn(page->LevelUpButton(1));
  ASSERT_EQ(CountRequests(67), 1);
  EXPECT_EQ(game.requests.back().a, 10001);

  g_guildData.m_skillPoints = 0;
  page->SendMsg(nullptr, kMsgReread);
  EXPECT_LT(page->LevelUpButton(0)->m_x, 0);
}

TEST_F(GuildSkillPageTest, MembersUseOnlyLearnedSkills) {
  UIGuildSkillWnd* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_LT(page->LevelUpButton(0)->m_x, 0);
  ClickOn(page->UseButton());
  EXPECT_EQ(CountRequests(113), 0);  // nothing selected
  int x = 120, y = 43 + 34 + 5;
  page->LocalToScreen(&x, &y);
  Click(x, y);
  EXPECT_EQ(page->Selected(), 1);
  ClickOn(page->UseButton());
  EXPECT_EQ(CountRequests(113), 0);  // not learned
  y -= 34;
  Click(x, y);
  ClickOn(page->UseButton());
  EXPECT_EQ(CountRequests(113), 1);
  page->SendMsg(nullptr, kMsgMemberMenu);
  EXPECT_EQ(page->MenuSize(), 1u);
  page->SendMsg(nullptr, kMsgItemChosen, 0);
  EXPECT_TRUE(IsOpen(46));
}

}  // namespace
