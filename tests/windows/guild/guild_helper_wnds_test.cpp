// The guild guide and the guild tips through the real window manager: the
// guide's buttons open and close the tips and the name input, the input
// follows the guide's drag, and the guide's saved place is checked.

#include "windows/guild/guild_helper_wnds.h"

#include <gtest/gtest.h>

#include "session/tip_lists.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/windows_fixture.h"

namespace {

class GuildHelperTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Info()->Reset();
  }
  void TearDown() override {
    g_guildTipList = CGuildTipList();
    WindowsTest::TearDown();
  }
  UILayoutRecord* Info() const { return mgr->FindLayoutRecord("GUILDHELPERWNDINFO"); }
  UIWindow* Button(UIWindow* wnd, int id) {
    for (UIWindow* child : wnd->m_children)
      if (child->m_id == id) return child;
    return nullptr;
  }
};

TEST_F(GuildHelperTest, ButtonsToggleTheTipsAndTheNameInputBesideTheGuide) {
  UIWindow* guide = mgr->MakeWindow(kWndGuildHelper);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->m_x, 230);
  EXPECT_EQ(guide->m_y, 0);
  ClickOn(Button(guide, UIGuildHelperWnd::kCreateId));
  UIWindow* input = mgr->GetWindow(kWndGuildCreate);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->m_x, guide->m_x + guide->m_w + 2);
  EXPECT_EQ(input->m_y, guide->m_y);
  ClickOn(Button(guide, UIGuildHelperWnd::kCreateId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndGuildCreate));

  ClickOn(Button(guide, UIGuildHelperWnd::kHelpId));
  ASSERT_TRUE(IsOpen(kWndGuildTip));
  mgr->GetWindow(kWndGuildTip)->Move(400, 300);  // the tips open over the guide
  ClickOn(Button(guide, UIGuildHelperWnd::kHelpId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndGuildTip));

  ClickOn(Button(guide, UIGuildHelperWnd::kHelpId));
  ClickOn(Button(guide, UIGuildHelperWnd::kCreateId));
  ClickOn(Button(guide, UIGuildHelperWnd::kOkId));
  Frame(0, 0);
  EXPECT_EQ(OpenIds({kWndGuildHelper, kWndGuildCreate, kWndGuildTip}), std::set<int>{});
}

TEST_F(GuildHelperTest, TheNameInputFollowsTheDraggedGuideFaded) {
  UIWindow* guide = mgr->MakeWindow(kWndGuildHelper);
  ASSERT_NE(guide, nullptr);
  ClickOn(Button(guide, UIGuildHelperWnd::kCreateId));
  UIWindow* input = mgr->GetWindow(kWndGuildCreate);
  ASSERT_NE(input, nullptr);
  const int x = guide->m_x + 50, y = guide->m_y + 5;
  Frame(x, y, true);
  EXPECT_EQ(input->m_alphaTarget, 128);
  Frame(x + 40, y + 30);
  EXPECT_EQ(guide->m_x, 230 + 40);
  EXPECT_EQ(input->m_x, guide->m_x + guide->m_w + 2);
  EXPECT_EQ(input->m_y, guide->m_y);
  Frame(x + 40, y + 30, false, true);
  EXPECT_EQ(input->m_alphaTarget, 255);
  // A press below the title bar does not drag.
  Frame(guide->m_x + 100, guide->m_y + 40, true);
  Frame(guide->m_x + 140, guide->m_y + 60, false, true);
  EXPECT_EQ(guide->m_x, 270);
}

TEST_F(GuildHelperTest, AnInvalidSavedPlaceFallsBackAndTheGuideStoresWhereItStood) {
  Info()->rect = WindowLayoutRecord{-5, 10, 200, 150};
  UIWindow* guide = mgr->MakeWindow(kWndGuildHelper);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->m_x, 230);
  guide->Move(300, 200);
  mgr->DeleteWindow(kWndGuildHelper);
  EXPECT_EQ(Info()->rect.x, 300);
  EXPECT_EQ(Info()->rect.y, 200);
  EXPECT_EQ(Info()->rect.w, UIGuildHelperWnd::kWidth);
}

TEST_F(GuildHelperTest, TheTipsShowEveryLineOfEveryTip) {
  g_guildTipList.m_loaded = 1;
  g_guildTipList.m_tips = {{"first", "second"}, {"third"}};
  auto* tips = Make<UIGuildTipWnd>(kWndGuildTip);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->Viewer()->GetItemCount(), 3);
  ClickOn(Button(tips, UIGuildTipWnd::kCloseId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndGuildTip));
}

}  // namespace
