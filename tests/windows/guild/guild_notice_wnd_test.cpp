// The guild notice and expulsion list pages through the real window manager.

#include "windows/guild/guild_notice_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "session/guild_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/forbidden_word_filter.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace {

class GuildNoticePagesTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    GetGuildWndInfo().Reset();
    g_guildData.Reset();
    g_guildData.m_guildId = 77;
    g_guildData.m_masterName = "Alberta";
    g_guildData.m_isMaster = 1;
    g_guildData.m_noticeSubject = "Old subject";
    g_guildData.m_noticeBody = "Old body";
    const char words[] = "ugly#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
  }
  void TearDown() override {
    g_forbiddenWordFilter.Clear();
    g_guildData.Reset();
    GetGuildWndInfo().Reset();
    WindowsTest::TearDown();
  }
  template <class Page>
  Page* OpenPage(int page) {
    GetGuildWndInfo().page = page;
    mgr->MakeWindow(kWndGuild);
    return dynamic_cast<Page*>(mgr->GetWindow(kWndGuildInfo + page));
  }
  void Edit(UIGuildNoticeWnd* page, UIEditCtrlVarId* edit, const char* text) {
    edit->SetText(text);
    page->SendMsg(edit, kMsgButtonClick, edit->m_id);
  }
  int CountRequests(int code) const {
    int n = 0;
    for (const wtest::Request& r : game.requests) n += r.message == code;
    return n;
  }
};

TEST_F(GuildNoticePagesTest, TheNoticeIsSentOnlyAfterSubjectAndBodyChanged) {
  auto* page = OpenPage<UIGuildNoticeWnd>(5);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(std::string(page->Subject()->GetText()), "Old subject");
  EXPECT_EQ(std::string(page->Body(0)->GetText()), "Old body");
  EXPECT_LT(page->SendButton()->m_x, 0);
  Edit(page, page->Subject(), "New");
  EXPECT_LT(page->SendButton()->m_x, 0);  // the subject alone
  Edit(page, page->Body(0), "abc");
  Edit(page, page->Body(2), "def");
  EXPECT_EQ(page->SendButton()->m_x, page->m_w - 46);
  EXPECT_EQ(page->BodyText(), "abc def ");
  ClickOn(page->SendButton());
  ASSERT_EQ(CountRequests(118), 1);
  EXPECT_EQ(game.requests.back().a, 77);
  EXPECT_LT(page->SendButton()->m_x, 0);

  // A forbidden word: refused with the box, the button hidden again.
  mgr->ClearBoxScript();
  Edit(page, page->Subject(), "ugly news");
  Edit(page, page->Body(1), "x");
  ClickOn(page->SendButton());
  EXPECT_EQ(CountRequests(118), 1);
  EXPECT_LT(page->SendButton()->m_x, 0);

  // Not the master: the button never shows.
  g_guildData.m_isMaster = 0;
  Edit(page, page->Subject(), "a");
  Edit(page, page->Body(0), "b");
  EXPECT_LT(page->SendButton()->m_x, 0);
}

TEST_F(GuildNoticePagesTest, TheExpulsionListMasksReasonsAndScrolls) {
  for (int i = 0; i < 11; ++i) {
    CGuildBanishInfo record;
    record.m_charName = "Gone" + std::to_string(i);
    record.m_reason = i == 0 ? "an ugly deed" : std::string(300, 'r');
    g_guildData.m_expelled.push_back(record);
  }
  EXPECT_EQ(UIGuildBanishedMemberWnd::ShownReason("an ugly deed"), "an **** deed");
  EXPECT_EQ(UIGuildBanishedMemberWnd::ShownReason(std::string(300, 'r')).size(), 259u);
  g_guildData.m_menuFlags = 0x10;
  auto* page = OpenPage<UIGuildBanishedMemberWnd>(4);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(g_guildData.m_expelledRequested, 1);
  EXPECT_FALSE(page->IsScrollable());
  g_guildData.m_expelled.push_back(CGuildBanishInfo{});
  page->SendMsg(nullptr, kMsgRefresh);
  EXPECT_TRUE(page->IsScrollable());
  EXPECT_EQ(page->SendMsg(nullptr, kMsgScrollV, 5), 1);  // one row is all there is
  int x = 100, y = 65 + 19 * 10 + 5;
  page->LocalToScreen(&x, &y);
  Click(x, y);
  EXPECT_EQ(page->Selected(), 11);
  page->OnDraw();
}

}  // namespace
