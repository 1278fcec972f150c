// The messenger window (34) and the friend options (68) through the window
// manager: tabs and titles, whole-row heights, row hits and targeting, the
// member menu by tab and role with its choices, the bottom buttons with the
// list lock, HP reports, the saved layout, a row dragged out into a panel and
// the whisper options.
#include "windows/party/messenger_group_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/check_box.h"
#include "ui/controls/gauge.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/items/cash_shop_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/party/friend_option_wnd.h"
#include "windows/party/mini_party_wnd.h"
#include "windows/party/party_member_records.h"
#include "windows/windows_fixture.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kOwnAccount = 2000001;

class MessengerWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    RegisterStandIns({kWndMenu, kWndPartySetup, kWndPartyMake, kWndPartyInvite});
    SessionStatus().m_accountId = kOwnAccount;
    SessionSocial().SetPartyName("Heroes");
    SessionSocial().UpdatePartyMember(PartyMember(kOwnAccount, "Alberta", 0));
    SessionSocial().UpdatePartyMember(PartyMember(5, "Bo"));
    SessionSocial().UpdatePartyMember(PartyMember(6, "Cy", 1, 1));
    SessionSocial().UpdateMemberNameEntry(PartyMember(11, "Fay", 1, 0, 111));
    SessionSocial().UpdateMemberNameEntry(PartyMember(12, "Gus", 1, 1, 112));
  }
  void TearDown() override {
    SetPartyListLock(false);
    CloseAllMiniPartyWnds();
    WindowsTest::TearDown();
  }
  UIMessengerGroupWnd* Open() {
    auto* w = Make<UIMessengerGroupWnd>(kWndPartyFriends);
    Frame(5, 5);
    return w;
  }
  // The screen point of a row's middle.
  void RowPoint(UIMessengerGroupWnd* w, int row, int* x, int* y) {
    *x = 100;
    *y = 17 + (row - w->GetFirstVisibleRow()) * w->GetRowHeight() + w->GetRowHeight() / 2;
    w->LocalToScreen(x, y);
  }
  void RightClickRow(UIMessengerGroupWnd* w, int row) {
    int x = 0, y = 0;
    RowPoint(w, row, &x, &y);
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  std::vector<int> MenuCommands(UIMessengerGroupWnd* w) {
    std::vector<int> commands;
    for (const SMenuItem& item : w->GetMenuItems()) commands.push_back(item.command);
    return commands;
  }
  void Choose(UIMessengerGroupWnd* w, int command) {
    const auto& items = w->GetMenuItems();
    const auto it = std::find_if(items.begin(), items.end(), [&](const SMenuItem& i) { return i.command == command; });
    ASSERT_NE(it, items.end()) << command;
    w->SendMsg(nullptr, kMsgItemChosen, it - items.begin());
  }
  void FriendsTab(UIMessengerGroupWnd* w) {
    ClickOn(w->GetTabRadio(0));
    ASSERT_EQ(w->GetTab(), 0);
  }
};

TEST_F(MessengerWindows, TabsListThePartyOrTheFriendsUnderTheirTitles) {
  UIMessengerGroupWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(mgr->GetWindow(kWndParty), w);
  EXPECT_EQ(w->GetTab(), 1);
  EXPECT_EQ(w->GetRowCount(), 3);
  EXPECT_EQ(w->GetTitleText(), std::string(GetMsgStr(103)) + "(Heroes)");
  EXPECT_EQ(w->GetRowHeight(), 34);
  FriendsTab(w);
  EXPECT_EQ(w->GetRowCount(), 2);
  EXPECT_EQ(w->GetRowHeight(), 23);
  EXPECT_EQ(w->GetTitleText(), std::string(GetMsgStr(102)) + "(2/40)");
  EXPECT_EQ(w->GetTabRadio(0)->m_state, 1);
  EXPECT_EQ(w->GetTabRadio(1)->m_state, 0);
  // A party without a name: the caption alone. The friend answer's request
  // (a message with b = 2) brings the party tab back.
  SessionSocial().SetPartyName("");
  w->SendMsg(nullptr, kMsgButtonClick, UIMessengerGroupWnd::kTabRadioId, 2);
  EXPECT_EQ(w->GetTab(), 1);
  EXPECT_EQ(w->GetTitleText(), GetMsgStr(103));
  // Closing through 69 closes the docked windows too.
  mgr->MakeWindow(kWndPartySetup);
  EXPECT_TRUE(mgr->DeleteWindow(kWndPartyFriends));
  EXPECT_FALSE(IsOpen(kWndParty));
  EXPECT_FALSE(IsOpen(kWndPartySetup));
}

TEST_F(MessengerWindows, HeightsHoldWholeRowsAndAtMostTwelve) {
  struct Case {
    int sizeMode, tab, askedHeight, width, height;
  };
  const Case cases[] = {
      {0, 1, 1000, 273, 12 * 34 + 58}, {0, 1, 100, 273, 7 * 34 + 58},  // at least 326 asked, whole rows
      {0, 0, 1000, 273, 12 * 23 + 58}, {1, 1, 100, 243, 4 * 27 + 58},  // reduced: 179 at least
      {1, 1, 400, 243, 12 * 27 + 58},
  };
  UIMessengerGroupWnd* w = Open();
  for (int i = 0; i < 20; ++i) SessionSocial().UpdatePartyMember(PartyMember(100 + i, "M" + std::to_string(i)));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sizeMode) + "/" + std::to_string(c.tab) + "/" + std::to_string(c.askedHeight));
    w->SendMsg(nullptr, kMsgButtonClick, c.sizeMode == 0 ? UIMessengerGroupWnd::kMaximizeId : kMinimizeButtonId);
    w->SendMsg(nullptr, kMsgButtonClick, UIMessengerGroupWnd::kTabRadioId, c.tab + 1);
    w->SendMsg(nullptr, kMsgResize, 7, 999, c.askedHeight);
    EXPECT_EQ(w->m_w, c.width);
    EXPECT_EQ(w->m_h, c.height);
  }
  // The party tab scrolls by rows, clamped to the list.
  w->SendMsg(nullptr, kMsgButtonClick, UIMessengerGroupWnd::kMaximizeId);
  w->SendMsg(nullptr, kMsgButtonClick, UIMessengerGroupWnd::kTabRadioId, 2);
  w->SendMsg(nullptr, kMsgResize, 7, 273, 326);
  ASSERT_EQ(w->GetVisibleRows(), 7);
  EXPECT_TRUE(w->IsScrollNeeded());
  EXPECT_EQ(w->SendMsg(nullptr, kMsgScrollV, 3), 3);
  EXPECT_EQ(w->SendMsg(nullptr, kMsgPageDown), 6);
  EXPECT_EQ(w->SendMsg(nullptr, kMsgScrollV, 100), 23 - 7 - 9);
  EXPECT_EQ(w->GetFirstVisibleRow(), 16);
  EXPECT_EQ(w->SendMsg(nullptr, kMsgPageUp), -6);
}

TEST_F(MessengerWindows, APressOnARowSelectsAndTargetsItsMember) {
  UIMessengerGroupWnd* w = Open();
  int x = 0, y = 0;
  RowPoint(w, 1, &x, &y);
  Frame(x, y);
  Frame(x, y, true);
  EXPECT_EQ(w->GetSelectedRow(), 1);
  EXPECT_EQ(game.partyTargets, std::vector<int>{5});
  Frame(x, y, false, true);
  // A member away is selected but not targeted; below the last row nothing is.
  RowPoint(w, 2, &x, &y);
  Click(x, y);
  EXPECT_EQ(w->GetSelectedRow(), 2);
  EXPECT_EQ(game.partyTargets.size(), 1u);
  EXPECT_FALSE(w->HitTestRow(100, 17 + 5 * 34).m_valid);
  EXPECT_EQ(w->GetSelectedRow(), -1);
  EXPECT_FALSE(w->HitTestRow(1, 30).m_valid);  // the left edge
}

TEST_F(MessengerWindows, TheMemberMenuDependsOnTabRoleAndConnection) {
  struct Case {
    int tab, row;
    bool leading;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {1, 0, true, {58, 9, 60, 61}},                                       // the player's own row
      {1, 1, true, {58, 7, 0, 43, 60, 61}},                                // another member, the player leads
      {1, 1, false, {58, 7, 60, 61}},       {1, 2, true, {58, 7, 0, 43}},  // a member away gets no panel entries
      {0, 0, true, {7, 58, 19, 5}},                                        // a friend online, not in the party
      {0, 0, false, {7, 58, 19}},           {0, 1, true, {7, 58, 19}},     // a friend away: the three fixed entries
  };
  UIMessengerGroupWnd* w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
    SessionSocial().SetPartyLeader(c.leading);
    w->SendMsg(nullptr, kMsgButtonClick, UIMessengerGroupWnd::kTabRadioId, c.tab + 1);
    RightClickRow(w, c.row);
    EXPECT_EQ(MenuCommands(w), c.commands);
  }
  // The invitation line names the friend.
  EXPECT_TRUE(IsOpen(kWndMenu));
  // With the list locked a right click opens nothing.
  SetPartyListLock(true);
  mgr->DeleteWindow(kWndMenu);
  Frame(5, 5);
  RightClickRow(w, 0);
  EXPECT_FALSE(IsOpen(kWndMenu));
}

TEST_F(MessengerWindows, MenuChoicesAndButtonsSendTheirRequests) {
  SessionSocial().SetPartyLeader(true);
  UIMessengerGroupWnd* w = Open();
  RightClickRow(w, 1);
  Choose(w, 0);   // expel Bo, confirmed
  Choose(w, 43);  // hand the lead to Bo, confirmed
  Choose(w, 58);  // mail to Bo
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqPartyExpel, kReqPartyLeader, kReqMailTo}));
  EXPECT_EQ(game.requests[0].text, "Bo");
  EXPECT_EQ(game.requests[1].a, 5);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(363));
  // Button 212 on the player's own row expels nobody.
  w->SetSelectedRow(0);
  w->SendMsg(w->GetBottomButton(4), kMsgButtonClick, UIMessengerGroupWnd::kRemoveId);
  EXPECT_EQ(game.Codes().size(), 3u);
  // The lead to a member away: a red line, nothing sent.
  RightClickRow(w, 2);
  Choose(w, 43);
  EXPECT_EQ(game.Codes().size(), 3u);
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(1534));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
  // Friends: removal by both ids, and the invitation by name.
  FriendsTab(w);
  RightClickRow(w, 0);
  Choose(w, 19);
  Choose(w, 5);
  ASSERT_EQ(game.Codes().size(), 5u);
  EXPECT_EQ(game.requests[3].message, kReqFriendStep);
  EXPECT_EQ(game.requests[3].a, 11);
  EXPECT_EQ(game.requests[3].b, 111);
  EXPECT_EQ(game.requests[4].message, kReqPartyInviteName);
  EXPECT_EQ(game.requests[4].text, "Fay");
  // A declined box sends nothing.
  boxAnswer = 165;
  Choose(w, 19);
  EXPECT_EQ(game.Codes().size(), 5u);
}

TEST_F(MessengerWindows, TheLockStopsTheBarButNotItsOwnButtons) {
  UIMessengerGroupWnd* w = Open();
  UIBitmapButton* unlock = w->GetBottomButton(5);
  UIBitmapButton* lock = w->GetBottomButton(6);
  EXPECT_EQ(lock->m_x, 135);
  EXPECT_EQ(unlock->m_x, -100);
  ClickOn(lock);
  EXPECT_TRUE(IsPartyListLocked());
  EXPECT_EQ(unlock->m_x, 135);
  EXPECT_EQ(lock->m_x, -100);
  // Locked: leaving asks nothing and sends nothing.
  w->SendMsg(w->GetBottomButton(8), kMsgButtonClick, UIMessengerGroupWnd::kLeavePartyId);
  EXPECT_TRUE(boxes.empty());
  // A whisper chosen from a menu built before the lock opens nothing, as
  // the whisper button does not.
  std::vector<std::string> opened;
  mgr->SetWhisperWndOpener([&opened](std::string_view name, const char*, const char*) -> UIWindow* {
    opened.emplace_back(name);
    return nullptr;
  });
  SetPartyListLock(false);
  RightClickRow(w, 1);
  SetPartyListLock(true);
  Choose(w, 7);
  w->SendMsg(w->GetBottomButton(1), kMsgButtonClick, UIMessengerGroupWnd::kWhisperId);
  EXPECT_TRUE(opened.empty());
  SetPartyListLock(false);
  Choose(w, 7);
  EXPECT_EQ(opened, std::vector<std::string>{"Bo"});
  SetPartyListLock(true);
  mgr->SetWhisperWndOpener(nullptr);
  ClickOn(unlock);
  EXPECT_FALSE(IsPartyListLocked());
  EXPECT_EQ(lock->m_x, 135);
  // Unlocked: leaving asks, then goes.
  ClickOn(w->GetBottomButton(8));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqPartyLeave});
  // Inviting without leading the party: a box rather than the window.
  SessionSocial().SetPartyLeader(false);
  ClickOn(w->GetBottomButton(9));
  EXPECT_FALSE(IsOpen(kWndPartyInvite));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes.back().text, GetMsgStr(2070));
  SessionSocial().SetPartyLeader(true);
  ClickOn(w->GetBottomButton(9));
  ASSERT_TRUE(IsOpen(kWndPartyInvite));
  EXPECT_EQ(mgr->GetWindow(kWndPartyInvite)->m_x, w->m_x + w->m_w + 2);
  // Without a party the create button takes the invite button's place.
  EXPECT_EQ(w->GetBottomButton(7)->m_x, -100);
  SessionSocial().ClearParty();
  w->SendMsg(nullptr, kMsgReread);
  Frame(5, 5);
  EXPECT_EQ(w->GetBottomButton(7)->m_x, 161);
  EXPECT_EQ(w->GetBottomButton(9)->m_x, -100);
  ClickOn(w->GetBottomButton(7));
  EXPECT_TRUE(IsOpen(kWndPartyMake));
}

TEST_F(MessengerWindows, HpReportsReachTheRowsOfConnectedMembersInSight) {
  SessionStatus().m_hp = 40;
  SessionStatus().m_maxHp = 80;
  UIMessengerGroupWnd* w = Open();
  UIPcGage* own = w->GetGauge(0);
  EXPECT_EQ(own->m_x, 47);
  EXPECT_EQ(own->m_y, static_cast<int>(34 * 0.76) + 17);
  EXPECT_EQ(own->m_hp, 40);
  // The player's own row takes the session's values.
  SessionStatus().m_hp = 60;
  EXPECT_EQ(w->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, kOwnAccount, 1, 2), 1);
  EXPECT_EQ(own->m_hp, 60);
  // Bo is out of sight (no actor): matched, but no gauge shows; Cy is away; 99 is nobody.
  EXPECT_EQ(w->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, 5, 10, 20), 1);
  EXPECT_EQ(w->GetGauge(1)->m_x, -100);
  EXPECT_EQ(w->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, 6, 10, 20), 0);
  EXPECT_EQ(w->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, 99, 10, 20), 0);
  // Away members' job icons are greyed.
  EXPECT_EQ(w->GetJobIcon(0)->m_grey, 0);
  EXPECT_EQ(w->GetJobIcon(2)->m_grey, 1);
  engine.log.clear();
  Frame(5, 5);
  EXPECT_NE(FindDrawn("60/80"), nullptr);
  EXPECT_NE(FindDrawn("3/12"), nullptr);
  const auto* away = FindDrawn("Cy");
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(away->colour, 0xA38A86u);
}

// The job icon of a member away or out of sight is drawn grey itself; one in
// sight keeps its colours.
TEST_F(MessengerWindows, AwayMembersJobIconsAreDrawnGrey) {
  WriteUiBitmap("renewalparty\\icon_jobs_7.bmp", 8, 8, 0xFFFF0000);
  UIMessengerGroupWnd* w = Open();
  Frame(5, 5);
  UIJobIconButton* own = w->GetJobIcon(0);
  UIJobIconButton* away = w->GetJobIcon(2);
  ASSERT_EQ(away->m_grey, 1);
  ASSERT_TRUE(own->m_surface && away->m_surface);
  EXPECT_EQ(own->m_surface->GetPixel(3, 3) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(away->m_surface->GetPixel(3, 3) & 0xFFFFFFu, 0x787878u);  // the mean 85 raised to 120
}

TEST_F(MessengerWindows, ASavedLayoutIsTakenOnlyWhenUsable) {
  auto* info = static_cast<MessengerLayoutRecord*>(mgr->FindLayoutRecord("MESSENGERGROUPWNDINFO"));
  ASSERT_NE(info, nullptr);
  struct Case {
    WindowLayoutRecord rect;
    int tab, sizeMode;
    bool usable;
  };
  const Case cases[] = {
      {{10, 20, 243, 179}, 0, 1, true},   {{10, 20, 242, 179}, 0, 1, false},  // too narrow
      {{10, 20, 273, 326}, 2, 0, false},                                      // no such tab
      {{10, 20, 273, 326}, 1, 2, false},                                      // no such size mode
      {{900, 20, 273, 326}, 1, 0, false},                                     // off the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect.x);
    info->rect = c.rect;
    info->tab = c.tab;
    info->sizeMode = c.sizeMode;
    auto* w = Make<UIMessengerGroupWnd>(kWndParty);
    ASSERT_NE(w, nullptr);
    if (c.usable) {
      EXPECT_EQ(w->m_x, 10);
      EXPECT_EQ(w->m_w, 243);
      EXPECT_EQ(w->GetSizeMode(), 1);
    } else {
      EXPECT_EQ(w->m_x, 300);
      EXPECT_EQ(w->m_y, 200);
      EXPECT_EQ(w->GetSizeMode(), 0);
      EXPECT_EQ(info->tab, 1);
    }
    mgr->DeleteWindow(kWndParty);
    Frame(5, 5);
  }
  // The window writes its place, tab and size mode back.
  UIMessengerGroupWnd* w = Open();
  FriendsTab(w);
  w->Move(40, 50);
  mgr->DeleteWindow(kWndPartyFriends);
  EXPECT_EQ(info->rect.x, 40);
  EXPECT_EQ(info->rect.y, 50);
  EXPECT_EQ(info->tab, 0);
}

// While a row is carried, the game mode's drag holds it (the row's kind and
// its row), as its input step needs; let go over another window, that window
// takes the drop as the game mode hands it on, and the cash shop does not take
// the row for one of its catalogue entries.
TEST_F(MessengerWindows, ACarriedRowIsTheGameModesDragAndNoItemForTheCashShop) {
  mgr->SetScreenSize(1024, 768);
  auto* shop = Make<UInCashWnd>(kWndCashShop);
  ASSERT_NE(shop, nullptr);
  shop->SendMsg(nullptr, kMsgCashShopOpen, 0, 0);
  shop->Move(0, 0);
  UIMessengerGroupWnd* w = Open();
  w->Move(700, 100);
  int x = 0, y = 0;
  RowPoint(w, 1, &x, &y);
  Frame(x, y);
  Frame(x, y, true);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragMessengerRow);
  EXPECT_EQ(game.Drag().m_drag.indexOrSkillId, 1);
  const int basketX = 500, basketY = 100;  // the shop's basket column
  Frame(basketX, basketY);
  Frame(basketX, basketY, false, true);
  game.DropDragAt(basketX, basketY);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  const UIWindow* amountBox = mgr->GetWindow(kWndItemDropCnt);
  EXPECT_TRUE(amountBox == nullptr || !amountBox->m_show);
}

TEST_F(MessengerWindows, ARowDraggedOutOfTheWindowBecomesAPanelOnce) {
  UIMessengerGroupWnd* w = Open();
  w->Move(400, 100);
  Frame(5, 5);
  int x = 0, y = 0;
  RowPoint(w, 1, &x, &y);
  // Released inside the window: no panel.
  Frame(x, y);
  Frame(x, y, true);
  EXPECT_EQ(w->GetDragRow(), 1);
  Frame(x, y, false, true);
  EXPECT_FALSE(HasMiniPartyWnd(5));
  // Released at the left edge: the panel goes in the slot under the point.
  // Meanwhile the row's image follows the mouse, held where it was taken.
  const int top = MiniPartyGridTop();
  const int slotY = top + 2 * (kMiniPartySlotHeight + kMiniPartySlotGap) + 5;
  Frame(x, y, true);
  Frame(20, slotY);
  UIDragMiniPartyWnd* image = w->GetDragImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetMember().m_name, "Bo");
  EXPECT_EQ(image->m_w, w->m_w);
  EXPECT_EQ(image->m_h, 34);
  EXPECT_EQ(image->GetGauge(), nullptr);  // Bo is out of sight
  EXPECT_EQ(image->m_x, 20 - (x - w->m_x));
  EXPECT_EQ(image->m_y, slotY - (y - w->m_y - 17 - 34));
  Frame(20, slotY, false, true);
  EXPECT_EQ(w->GetDragImage(), nullptr);
  Frame(5, 5);
  EXPECT_FALSE(mgr->IsWindowAlive(image));
  ASSERT_TRUE(HasMiniPartyWnd(5));
  EXPECT_EQ(FindMiniPartyWndById(5)->GetSlot(), 2);
  EXPECT_EQ(SessionSocial().GetMiniPartyEntry(5).used, 1);
  // The row of a member with a panel is not dragged again.
  Frame(x, y);
  Frame(x, y, true);
  EXPECT_EQ(w->GetDragRow(), -1);
  Frame(x, y, false, true);
  // The menu's entry opens the player's own panel in the first free slot.
  RightClickRow(w, 0);
  Choose(w, 60);
  ASSERT_TRUE(HasMiniPartyWnd(kOwnAccount));
  EXPECT_EQ(FindMiniPartyWndById(kOwnAccount)->GetSlot(), 0);
  Choose(w, 61);
  EXPECT_FALSE(HasMiniPartyWnd(kOwnAccount));
}

TEST_F(MessengerWindows, TheFriendOptionsEditTheWhisperOptionsAndDock) {
  SessionOptions().m_isShowWhisperWnd = 1;
  SessionOptions().m_isShowWhisperWnd_Friend = 0;
  SessionOptions().m_isPlayWhisperOpenSound = 1;
  UIMessengerGroupWnd* w = Open();
  w->Move(100, 100);  // room on its right for the options
  FriendsTab(w);
  ClickOn(w->GetBottomButton(3));
  auto* options = dynamic_cast<UIFriendOptionWnd*>(mgr->GetWindow(kWndFriendOption));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->m_x, w->m_x + w->m_w + 2);
  EXPECT_EQ(options->m_y, w->m_y);
  EXPECT_EQ(options->GetBox(0)->GetCheck(), 1);
  EXPECT_EQ(options->GetBox(1)->GetCheck(), 0);
  Frame(5, 5);
  ClickOn(options->GetBox(1));
  ClickOn(options->GetBox(2));
  EXPECT_EQ(SessionOptions().m_isShowWhisperWnd, 1);
  EXPECT_EQ(SessionOptions().m_isShowWhisperWnd_Friend, 1);
  EXPECT_EQ(SessionOptions().m_isPlayWhisperOpenSound, 0);
  // The same button closes it again; a layout of another size is not taken.
  ClickOn(w->GetBottomButton(3));
  EXPECT_FALSE(IsOpen(kWndFriendOption));
  Frame(5, 5);
  UILayoutRecord* info = mgr->FindLayoutRecord("FRIENDOPTIONWNDINFO");
  ASSERT_NE(info, nullptr);
  info->rect = WindowLayoutRecord{30, 40, 300, 120};
  mgr->MakeWindow(kWndFriendOption);
  EXPECT_EQ(mgr->GetWindow(kWndFriendOption)->m_x, 200);
  EXPECT_EQ(mgr->GetWindow(kWndFriendOption)->m_y, 120);
}

}  // namespace
}  // namespace wtest
