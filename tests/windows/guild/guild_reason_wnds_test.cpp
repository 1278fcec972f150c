// The guild-name and reason inputs through the real window manager.

#include "windows/guild/guild_reason_wnds.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "windows/windows_fixture.h"

namespace {

class GuildReasonWindowsTest : public wtest::WindowsTest {
 protected:
  int CountRequests(int code) const {
    int n = 0;
    for (const wtest::Request& r : game.requests) n += r.message == code;
    return n;
  }
  void Ok(UIWindow* window) { window->SendMsg(nullptr, kMsgButtonClick, 161); }
};

TEST_F(GuildReasonWindowsTest, TheNameInputRefusesEmptyAndLinkedNames) {
  auto* create = Make<UICreateGuildWnd>(213);
  ASSERT_NE(create, nullptr);
  struct Case {
    const char* name;
    int refusal;  // 0: sent
  };
  const Case cases[] = {{"", 2080}, {"My<ITEML>x", 2812}, {"a</ITEML>", 2812}, {"Heroes", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t lines = mgr->GetPendingChatLines().size();
    const int sent = CountRequests(112);
    create->Edit()->SetText(c.name);
    Ok(create);
    EXPECT_STREQ(create->Edit()->GetText(), "");  // emptied either way
    if (c.refusal) {
      ASSERT_EQ(mgr->GetPendingChatLines().size(), lines + 1);
      EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(c.refusal));
      EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
      EXPECT_EQ(CountRequests(112), sent);
    } else {
      EXPECT_EQ(CountRequests(112), sent + 1);
    }
  }
  EXPECT_TRUE(IsOpen(213));  // creating keeps the input open

  auto* disband = Make<UICreateGuildWnd>(215);
  ASSERT_NE(disband, nullptr);
  disband->Edit()->SetText("Heroes");
  Ok(disband);
  EXPECT_EQ(CountRequests(106), 1);
  EXPECT_FALSE(IsOpen(215));
}

TEST_F(GuildReasonWindowsTest, ReasonsGoWithTheMemberToExpel) {
  auto* leave = Make<UIGuildLeaveReasonDescWnd>(75);
  ASSERT_NE(leave, nullptr);
  Ok(leave);  // an empty reason is sent as it is
  EXPECT_EQ(CountRequests(110), 1);
  EXPECT_FALSE(IsOpen(75));

  auto* ban = Make<UIGuildBanReasonDescWnd>(76);
  ASSERT_NE(ban, nullptr);
  const int32_t ids[3] = {77, 770, 7700};
  ban->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(ids));
  EXPECT_EQ(ban->Target()[2], 7700);
  ban->Edit()->SetText("spam");
  Ok(ban);
  EXPECT_EQ(CountRequests(111), 1);
  EXPECT_FALSE(IsOpen(76));

  auto* again = Make<UIGuildBanReasonDescWnd>(76);
  ASSERT_NE(again, nullptr);
  again->SendMsg(nullptr, kMsgButtonClick, 162);
  EXPECT_FALSE(IsOpen(76));
  EXPECT_EQ(CountRequests(111), 1);
}

}  // namespace
