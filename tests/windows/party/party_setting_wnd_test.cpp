// The party settings and invitation windows through the real window manager:
// the layout by party membership, the leader's changes, the creation of a
// party (with the name checks of the named layout), the option refresh and
// the invitation by name.
#include "windows/party/party_setting_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../windows_fixture.h"
#include "session/character_numbers.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace wtest {
namespace {

class PartySetting : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
  }
  void TearDown() override {
    SessionSocial().ClearParty();
    SetOptions(0, 0, 0);
    WindowsTest::TearDown();
  }
  static void JoinParty() {
    CPartyMemberRecord me;
    me.m_valid = 1;
    me.m_accountId = 1;
    me.m_name = "Me";
    SessionSocial().UpdatePartyMember(me);
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  std::vector<int> Codes() const { return game.Codes(); }
  static void SetOptions(int one, int two, int three) {
    SessionStatus().Numbers().partySharing[0] = one;
    SessionSocial().SetPartyOptions(two, three);
  }
};

TEST_F(PartySetting, LayoutFollowsMembershipAndTheLeaderSendsOnlyChanges) {
  JoinParty();
  partyLeader = true;
  SetOptions(2, 1, 0);  // 2 counts as 0
  auto* wnd = Make<UIPartySettingWnd>(kWndPartySetup);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_h, UIPartySettingWnd::kHeightInParty);
  EXPECT_EQ(wnd->m_layout, UIPartySettingWnd::kLayoutSettings);
  ASSERT_NE(wnd->m_option1[0], nullptr);
  EXPECT_EQ(wnd->m_choice1, 0);
  EXPECT_EQ(wnd->m_option2[1]->m_state, 1);

  // No change: nothing is sent (2 on the wire is not 0 in the window).
  SetOptions(0, 1, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_FALSE(IsOpen(kWndPartySetup));

  wnd = Make<UIPartySettingWnd>(kWndPartySetup);
  ClickOn(wnd->m_option3[1]);
  EXPECT_EQ(wnd->m_option3[1]->m_state, 1);
  EXPECT_EQ(wnd->m_option3[0]->m_state, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
  ASSERT_EQ(Codes(), std::vector<int>{kReqPartySettings});
  EXPECT_EQ(game.requests[0].a, 0);
  EXPECT_EQ(game.requests[0].b, 1);
  EXPECT_EQ(game.requests[0].c, 1);

  // A member who does not lead changes nothing.
  partyLeader = false;
  game.requests.clear();
  wnd = Make<UIPartySettingWnd>(kWndPartySetup);
  EXPECT_EQ(wnd->m_option2[0]->m_enabled, 0);
  wnd->SendMsg(wnd->m_option2[0], kMsgButtonClick, kRadioBtnId);
  EXPECT_EQ(wnd->m_choice2, 1);
  EXPECT_EQ(ChatTexts().back(), GetMsgStr(294));
  wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(PartySetting, OutsideAPartyOkCreatesWithOptionsTwoAndThree) {
  auto* wnd = Make<UIPartySettingWnd>(kWndPartySetup);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_h, UIPartySettingWnd::kHeightNewParty);
  EXPECT_EQ(wnd->m_option1[0], nullptr);
  EXPECT_EQ(wnd->m_nameEdit, nullptr);
  ClickOn(wnd->m_option2[1]);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
  ASSERT_EQ(Codes(), std::vector<int>{kReqMakePartyWith});
  EXPECT_EQ(game.requests[0].a, 1);
  EXPECT_EQ(game.requests[0].b, 0);

  // New options close the creation layout.
  Make<UIPartySettingWnd>(kWndPartySetup)->SendMsg(nullptr, kMsgPartyOptions);
  EXPECT_FALSE(IsOpen(kWndPartySetup));
}

TEST_F(PartySetting, NamedPartyChecksTheNameFirst) {
  struct Case {
    const char* name;
    int line;  // 0: accepted
  };
  const Case cases[] = {{"a#<ITEML>b", 2839}, {"x</ITEML>", 2812}, {"", 2073}, {"Wanderers", 0}};
  for (const Case& c : cases) {
    game.requests.clear();
    auto* wnd = Make<UIPartySettingWnd>(kWndPartyMake);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_h, UIPartySettingWnd::kHeightNamedParty);
    ASSERT_NE(wnd->m_nameEdit, nullptr);
    EXPECT_EQ(mgr->GetFocus(), wnd->m_nameEdit);
    wnd->m_nameEdit->SetText(c.name);
    wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
    if (c.line) {
      EXPECT_EQ(ChatTexts().back(), GetMsgStr(c.line)) << c.name;
      EXPECT_TRUE(game.requests.empty()) << c.name;
      EXPECT_TRUE(IsOpen(kWndPartyMake));
      continue;
    }
    ASSERT_EQ(Codes(), (std::vector<int>{kReqMakePartyNamed, kReqMakePartyWith}));
    EXPECT_EQ(game.requests[0].text, "Wanderers");
    EXPECT_FALSE(IsOpen(kWndPartyMake));
  }

  // New options refresh only the radios that are there.
  auto* wnd = Make<UIPartySettingWnd>(kWndPartyMake);
  SetOptions(1, 1, 1);
  wnd->SendMsg(nullptr, kMsgPartyOptions);
  EXPECT_TRUE(IsOpen(kWndPartyMake));
  EXPECT_EQ(wnd->m_option2[1]->m_state, 1);
  EXPECT_EQ(wnd->m_option3[1]->m_state, 1);
  EXPECT_EQ(wnd->m_option1[0], nullptr);
}

TEST_F(PartySetting, InvitationSendsEachNameAndStaysOpen) {
  auto* wnd = Make<UIPartyInvitationToWnd>(kWndPartyInvite);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_w, UIPartyInvitationToWnd::kWidth);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
  EXPECT_EQ(ChatTexts().back(), GetMsgStr(2072));
  for (const char* name : {"Ailis", "Bran"}) {
    wnd->m_charNameEdit->SetText(name);
    wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kOkId);
  }
  ASSERT_EQ(Codes(), (std::vector<int>{kReqPartyInviteName, kReqPartyInviteName}));
  EXPECT_EQ(game.requests[1].text, "Bran");
  EXPECT_TRUE(IsOpen(kWndPartyInvite));
  wnd->SendMsg(nullptr, kMsgButtonClick, UIPartySettingWnd::kCancelId);
  EXPECT_FALSE(IsOpen(kWndPartyInvite));
}

}  // namespace
}  // namespace wtest
