// The guild window frame and its member page through the real window
// manager with synthetic mouse input. Pages not built yet are stand-ins.

#include "windows/guild/guild_member_manage_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/codepage.h"
#include "session/guild_data.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/sprite_path_builder.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/feature_windows_install.h"
#include "windows/party/party_member_records.h"
#include "windows/windows_fixture.h"
#include "world/mode_names.h"
#include "world/ui_resource_mgr.h"

namespace {

constexpr int kOwnCharId = 500;
constexpr int kOwnAccount = 5000;

CGuildMemberInfo Member(uint32_t gid, const std::string& name, int position, int level, int exp, int online,
                        int job = 0) {
  CGuildMemberInfo m;
  m.m_aid = gid * 10;
  m.m_gid = gid;
  m.m_charName = name;
  m.m_positionId = position;
  m.m_level = level;
  m.m_exp = exp;
  m.m_online = online;
  m.m_job = job;
  return m;
}

class GuildWindowTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndGuildInfo, kWndGuildPositions, kWndGuildSkills, kWndGuildExpelled, kWndGuildNotice,
                      kWndGuildTotalInfo, kWndMenu, kWndComboDrop, 75, 76});
    GetGuildWndInfo().Reset();
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
    g_guildData.m_positionTitles = {{0, "Master"}, {1, "Knight"}, {2, "Squire"}};
    SessionStatus().m_charStatus.charId = kOwnCharId;
    SessionStatus().m_accountId = kOwnAccount;
    SessionOptions().m_guildMemberListSort = 0;
  }
  void TearDown() override {
    g_guildData.Reset();
    g_guildData.m_masterCharId = 0;
    GetGuildWndInfo().Reset();
    WindowsTest::TearDown();
  }
  void SetMembers(const std::vector<CGuildMemberInfo>& members) {
    g_guildData.m_members.assign(members.begin(), members.end());
    g_guildData.UpdateMemberShares();
  }
  UIGuildMemberManageWnd* OpenMembers() {
    GetGuildWndInfo().page = 1;
    mgr->MakeWindow(kWndGuild);
    return dynamic_cast<UIGuildMemberManageWnd*>(mgr->GetWindow(kWndGuildMembers));
  }
  // A click at a point of the page.
  void ClickAt(UIWindow* page, int x, int y) {
    page->LocalToScreen(&x, &y);
    Click(x, y);
  }
  void RightClickAt(UIWindow* page, int x, int y) {
    page->LocalToScreen(&x, &y);
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  std::vector<std::string> Names(const UIGuildMemberManageWnd* page) const {
    std::vector<std::string> names;
    for (const CGuildMemberInfo& m : page->Members()) names.push_back(m.m_charName);
    return names;
  }
  std::vector<int> Codes(const UIGuildMemberManageWnd* page) const {
    std::vector<int> codes;
    for (const auto& entry : page->MenuEntries()) codes.push_back(entry.code);
    return codes;
  }
  int CountRequests(int code) const {
    int n = 0;
    for (const wtest::Request& r : game.requests) n += r.message == code;
    return n;
  }
};

TEST_F(GuildWindowTest, TheWholeWindowOpensTheLastPageAndClosesEveryPage) {
  EXPECT_FALSE(mgr->DeleteWindow(kWndGuild));  // nothing open
  mgr->MakeWindow(kWndGuild);
  EXPECT_TRUE(IsOpen(kWndGuildInfo));  // page 0 by default
  EXPECT_TRUE(mgr->DeleteWindow(kWndGuild));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndGuildInfo));

  // A record that does not fit the design size is reset to the defaults.
  GetGuildWndInfo().page = 1;
  GetGuildWndInfo().width = 500;
  mgr->MakeWindow(kWndGuild);
  EXPECT_TRUE(IsOpen(kWndGuildInfo));
  EXPECT_EQ(GetGuildWndInfo().page, 0);
  mgr->DeleteWindow(kWndGuild);

  // The member page keeps its place and page when it closes.
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_x, 0);
  EXPECT_EQ(page->m_y, 34);
  page->Move(100, 120);
  ClickAt(page, page->m_w - 10, 7);  // the close button
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndGuildMembers));
  EXPECT_EQ(GetGuildWndInfo().x, 100);
  EXPECT_EQ(GetGuildWndInfo().page, 1);
  mgr->MakeWindow(kWndGuild);
  ASSERT_TRUE(IsOpen(kWndGuildMembers));
  EXPECT_EQ(mgr->GetWindow(kWndGuildMembers)->m_y, 120);
}

TEST_F(GuildWindowTest, TabsFollowTheMenuBits) {
  // Unknown bits: the page asks for them, and the tabs that need bits do nothing.
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CountRequests(kReqGuildMenuBits), 1);
  EXPECT_EQ(CountRequests(kReqGuildData), 1);  // the member list (the master's name is known)
  EXPECT_EQ(g_guildData.m_membersRequested, 1);
  ClickAt(page, 4 * 66 + 10, 30);
  EXPECT_TRUE(IsOpen(kWndGuildMembers));

  g_guildData.m_menuFlags = 0x11;
  struct Case {
    int tab;
    int opens;  // -1: the click does nothing
  };
  const Case cases[] = {{1, -1},  // the page shown
                        {2, -1},  // positions need 0x02
                        {5, -1},  // the notice needs 0x80
                        {6, -1},  // x 396: no seventh tab
                        {4, kWndGuildExpelled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ClickAt(page, c.tab == 6 ? 397 : c.tab * 66 + 10, 30);
    Frame(0, 0);
    if (c.opens < 0) {
      ASSERT_TRUE(IsOpen(kWndGuildMembers));
      EXPECT_FALSE(IsOpen(kWndGuildExpelled));
    } else {
      EXPECT_FALSE(IsOpen(kWndGuildMembers));
      EXPECT_TRUE(IsOpen(c.opens));
      EXPECT_EQ(GetGuildWndInfo().page, 4);
    }
  }
  EXPECT_TRUE(UIGuildWnd::CanShowPage(0, -1));
  EXPECT_TRUE(UIGuildWnd::CanShowPage(3, 0));
  EXPECT_FALSE(UIGuildWnd::CanShowPage(1, -1));
  EXPECT_FALSE(UIGuildWnd::CanShowPage(6, -1));
  EXPECT_TRUE(UIGuildWnd::CanShowPage(2, 0x02));
  EXPECT_TRUE(UIGuildWnd::CanShowPage(5, 0x80));
}

TEST_F(GuildWindowTest, HeadersSortAscendingDescendingAscending) {
  SetMembers({Member(1, "Cy", 2, 30, 10, 0), Member(2, "Al", 1, 50, 30, 1), Member(3, "Bo", 0, 40, 20, 0)});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->SortColumn(), -1);
  using V = std::vector<std::string>;
  struct Case {
    int headerX;
    int column, direction;
    V order;
  };
  const Case cases[] = {
      {20, 0, 1, V{"Al", "Bo", "Cy"}},  {20, 0, 2, V{"Cy", "Bo", "Al"}},  {20, 0, 1, V{"Al", "Bo", "Cy"}},
      {110, 1, 1, V{"Bo", "Al", "Cy"}}, {110, 1, 2, V{"Cy", "Al", "Bo"}}, {230, 3, 1, V{"Cy", "Bo", "Al"}},
      {270, 4, 1, V{"Cy", "Bo", "Al"}}, {310, 5, 1, V{"Cy", "Bo", "Al"}}, {310, 5, 2, V{"Al", "Bo", "Cy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headerX);
    ClickAt(page, c.headerX, 55);
    EXPECT_EQ(page->SortColumn(), c.column);
    EXPECT_EQ(page->SortDirection(c.column), c.direction);
    EXPECT_EQ(Names(page), c.order);
  }
  // Name again: it starts ascending though it was left ascending before.
  ClickAt(page, 20, 55);
  EXPECT_EQ(page->SortDirection(0), 1);
  EXPECT_EQ(Names(page), (V{"Al", "Bo", "Cy"}));

  // With the option on, connected members go first at the next drawing,
  // keeping the name order among themselves.
  SessionOptions().m_guildMemberListSort = 1;
  page->OnDraw();
  EXPECT_EQ(Names(page), (V{"Al", "Bo", "Cy"}));
  ClickAt(page, 20, 55);  // descending
  page->OnDraw();
  EXPECT_EQ(Names(page), (V{"Al", "Cy", "Bo"}));
  // The check box switches the option.
  ClickAt(page, 14, page->m_h - 14);
  EXPECT_EQ(SessionOptions().m_guildMemberListSort, 0);
}

TEST_F(GuildWindowTest, WideTextOrderComparesCodeUnits) {
  EXPECT_TRUE(WideTextLess("Ab", "Abc"));  // a prefix is less
  EXPECT_FALSE(WideTextLess("Abc", "Abc"));
  EXPECT_TRUE(WideTextLess("B", "a"));         // capitals first
  EXPECT_TRUE(WideTextLess("z", "\xB0\xA1"));  // a Hangul syllable after every ASCII letter
  EXPECT_FALSE(WideTextLess("\xB0\xA1", "z"));
}

TEST_F(GuildWindowTest, ScrollingSelectionAndTheWheel) {
  std::vector<CGuildMemberInfo> six;
  for (uint32_t i = 1; i <= 6; ++i) six.push_back(Member(i, "M" + std::to_string(i), 1, 10, 0, 0));
  SetMembers(six);
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsScrollable());
  int x = 200, y = 150;
  page->LocalToScreen(&x, &y);
  Frame(x, y, false, false, false, false, -120);
  EXPECT_EQ(page->ScrollPos(), 1);  // one step is all there is
  Frame(x, y, false, false, false, false, -120);
  EXPECT_EQ(page->ScrollPos(), 1);
  ClickAt(page, 200, 67 + 44 * 4 + 5);  // the last slot shows the sixth member
  EXPECT_EQ(page->Selected(), 5);
  ClickAt(page, 2, 100);  // outside the list
  EXPECT_EQ(page->Selected(), -1);
  Frame(x, y, false, false, false, false, 120);
  EXPECT_EQ(page->ScrollPos(), 0);

  six.pop_back();
  SetMembers(six);
  page->SendMsg(nullptr, kMsgRefresh);
  EXPECT_FALSE(page->IsScrollable());
  Frame(x, y, false, false, false, false, -120);
  EXPECT_EQ(page->ScrollPos(), 0);
}

TEST_F(GuildWindowTest, TheMasterChangesPositionsAndSendsThemOnce) {
  g_guildData.m_masterCharId = kOwnCharId;
  SetMembers({Member(kOwnCharId, "Alberta", 0, 90, 0, 1), Member(2, "Bo", 2, 40, 0, 1)});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->PositionButton(0), nullptr);
  page->OnDraw();
  EXPECT_LT(page->OkButton()->m_x, 0);  // nothing pending: hidden

  // The master's own row, and position 0, change nothing.
  ClickAt(page, 200, 67 + 5);
  page->SendMsg(nullptr, kMsgComboChoice, 1);
  ClickAt(page, 200, 67 + 44 + 5);
  page->SendMsg(nullptr, kMsgComboChoice, 0);
  EXPECT_TRUE(page->Pending().empty());

  // The position button of Bo's row opens the list of titles under the row.
  page->OnDraw();
  ClickOn(page->PositionButton(1));
  EXPECT_TRUE(IsOpen(kWndComboDrop));
  EXPECT_EQ(page->Selected(), 1);
  page->SendMsg(nullptr, kMsgComboChoice, 1);
  page->SendMsg(nullptr, kMsgComboChoice, 2);
  page->SendMsg(nullptr, kMsgComboChoice, 1);
  ASSERT_EQ(page->Pending().size(), 1u);
  EXPECT_EQ(page->Pending().at(2).positionId, 1);
  EXPECT_EQ(page->Members()[1].m_positionName, "Knight");
  EXPECT_EQ(page->OkButton()->m_x, page->m_w - 61);

  ClickOn(page->OkButton());
  EXPECT_EQ(CountRequests(103), 1);
  EXPECT_EQ(g_guildData.m_pendingMemberPositions, (std::map<int32_t, int32_t>{{2, 1}}));
  EXPECT_TRUE(page->Pending().empty());
  EXPECT_LT(page->OkButton()->m_x, 0);

  // The position packet's message: the page's list, re-sorted by position,
  // goes back to the store.
  g_guildData.m_members.back().m_positionId = 1;
  page->SendMsg(nullptr, kMsgGuildPositionsMoved);
  EXPECT_EQ(page->SortColumn(), 1);
  EXPECT_EQ(g_guildData.m_members.front().m_charName, "Alberta");
}

// After the position packet every row has its position button: pressable for
// the master, standing greyed in its row for everyone else.
TEST_F(GuildWindowTest, PositionPacketGivesEveryRowAButtonOnlyTheMasterCanPress) {
  struct Case {
    int32_t masterId;
    bool pressable;
  };
  for (const Case& c : {Case{kOwnCharId, true}, Case{9, false}}) {
    g_guildData.m_masterCharId = c.masterId;
    SetMembers({Member(kOwnCharId, "Alberta", 1, 90, 0, 1), Member(9, "Bo", 0, 40, 0, 1)});
    UIGuildMemberManageWnd* page = OpenMembers();
    ASSERT_NE(page, nullptr);
    page->SendMsg(nullptr, kMsgGuildPositionsMoved);
    page->OnDraw();
    for (int slot = 0; slot < 2; ++slot) {
      UIBitmapButton* button = page->PositionButton(slot);
      ASSERT_NE(button, nullptr) << c.masterId;
      EXPECT_TRUE(button->m_show) << c.masterId;
      EXPECT_EQ(button->m_disabled, c.pressable ? 0 : 1) << c.masterId;
      EXPECT_EQ(button->m_x, 150) << c.masterId;
      EXPECT_EQ(button->m_y, 83 + 44 * slot - 4) << c.masterId;
    }
    ClickOn(page->PositionButton(1));
    EXPECT_EQ(IsOpen(kWndComboDrop), c.pressable) << c.masterId;
    mgr->DeleteWindow(kWndComboDrop);
    mgr->DeleteWindow(kWndGuild);
  }
}

TEST_F(GuildWindowTest, MenuOffersWhatTheRightsAllowAndRefusesUnknownNames) {
  mgr->ClearBoxScript();
  g_guildData.m_masterCharId = 9;  // somebody else is the master
  SetMembers({Member(kOwnCharId, "Alberta", 3, 50, 0, 1), Member(9, "Boss", 0, 90, 0, 1),
              Member(3, NamelessName(), 2, 20, 0, 0), Member(4, "Dee", 2, 20, 0, 1)});
  SessionOptions().m_guildMemberListSort = 0;
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  using C = std::vector<int>;
  using W = UIGuildMemberManageWnd;
  RightClickAt(page, 200, 67 + 5);  // own row
  EXPECT_EQ(Codes(page), (C{W::kMenuLeave}));
  EXPECT_TRUE(IsOpen(kWndMenu));
  page->SendMsg(nullptr, kMsgItemChosen, 0);
  EXPECT_TRUE(IsOpen(75));

  RightClickAt(page, 200, 67 + 44 + 5);  // the master: whisper and mail only
  EXPECT_EQ(Codes(page), (C{W::kMenuWhisper, W::kMenuMail}));
  g_guildData.m_canExpel = 1;
  RightClickAt(page, 200, 67 + 44 * 3 + 5);  // Dee, with the expel right
  EXPECT_EQ(Codes(page), (C{W::kMenuExpel, W::kMenuWhisper, W::kMenuMail}));
  page->SendMsg(nullptr, kMsgItemChosen, 2);
  ASSERT_EQ(CountRequests(267), 1);
  EXPECT_EQ(game.requests.back().text, "Dee");

  RightClickAt(page, 200, 67 + 44 * 2 + 5);  // the unknown name: offline
  EXPECT_EQ(Codes(page), (C{W::kMenuExpel, W::kMenuMail}));
  const size_t lines = mgr->GetPendingChatLines().size();
  page->SendMsg(nullptr, kMsgItemChosen, 1);
  EXPECT_EQ(CountRequests(267), 1);  // refused
  ASSERT_EQ(mgr->GetPendingChatLines().size(), lines + 1);
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(3041));
  EXPECT_EQ(UIGuildWnd::kWidth, 400);
  EXPECT_EQ(CutNamelessMarker(page->Members()[2].m_charName), GetMsgStr(581));
}

// A member list can arrive while the menu is open (another order, or the
// member gone): the choice acts on the member the menu was opened for, and on
// nobody when that member is no longer listed.
TEST_F(GuildWindowTest, TheMenuChoiceActsOnTheMemberItWasOpenedFor) {
  g_guildData.m_masterCharId = kOwnCharId;
  const CGuildMemberInfo own = Member(kOwnCharId, "Alberta", 0, 90, 0, 1);
  const CGuildMemberInfo bo = Member(2, "Bo", 2, 40, 0, 0);
  const CGuildMemberInfo cy = Member(3, "Cy", 2, 30, 0, 0);
  struct Case {
    const char* what;
    std::vector<CGuildMemberInfo> arrives;
    int mails;  // mail requests made
  };
  const Case cases[] = {
      {"the list comes in another order", {own, cy, bo}, 1},
      {"the member has left", {own, cy}, 0},
  };
  SetMembers({own, bo, cy});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  using C = std::vector<int>;
  using W = UIGuildMemberManageWnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMembers({own, bo, cy});
    page->SendMsg(nullptr, kMsgRefresh);
    game.requests.clear();
    RightClickAt(page, 200, 67 + 44 + 5);  // Bo
    ASSERT_EQ(Codes(page), (C{W::kMenuExpel, W::kMenuHandOver, W::kMenuMail}));
    SetMembers(c.arrives);
    UpdateGuildWindows();
    page->SendMsg(nullptr, kMsgItemChosen, 2);
    ASSERT_EQ(CountRequests(267), c.mails);
    if (c.mails) {
      EXPECT_EQ(game.requests.back().text, "Bo");
    }
  }
}

// The same while the list of titles is open: the chosen title goes to the
// member whose button opened the list.
TEST_F(GuildWindowTest, AChosenTitleGoesToTheMemberWhoseListWasOpened) {
  g_guildData.m_masterCharId = kOwnCharId;
  const CGuildMemberInfo own = Member(kOwnCharId, "Alberta", 0, 90, 0, 1);
  const CGuildMemberInfo bo = Member(2, "Bo", 2, 40, 0, 0);
  const CGuildMemberInfo cy = Member(3, "Cy", 2, 30, 0, 0);
  struct Case {
    const char* what;
    std::vector<CGuildMemberInfo> arrives;
    std::map<uint32_t, int32_t> pending;  // character id -> position
  };
  const Case cases[] = {
      {"the list comes in another order", {own, cy, bo}, {{2, 1}}},
      {"the member has left", {own, cy}, {}},
  };
  SetMembers({own, bo, cy});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMembers({own, bo, cy});
    page->SendMsg(nullptr, kMsgRefresh);
    page->OnDraw();
    ClickOn(page->PositionButton(1));  // Bo's row
    ASSERT_TRUE(IsOpen(kWndComboDrop));
    SetMembers(c.arrives);
    UpdateGuildWindows();
    page->SendMsg(nullptr, kMsgComboChoice, 1);
    std::map<uint32_t, int32_t> pending;
    for (const auto& [gid, change] : page->Pending()) pending[gid] = change.positionId;
    EXPECT_EQ(pending, c.pending);
  }
}

// The party invitation line names the member, as the messenger window's
// line of the same text does.
TEST_F(GuildWindowTest, ThePartyInvitationLineNamesTheMember) {
  std::string table;
  for (int id = 0; id <= 1330; ++id) table += std::string(id == 1330 ? "Invite %s to the party" : "") + "#";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  SessionSocial().UpdatePartyMember(wtest::PartyMember(kOwnCharId, "Alberta", 0));
  g_guildData.m_masterCharId = 9;
  SetMembers({Member(kOwnCharId, "Alberta", 3, 50, 0, 1), Member(9, "Boss", 0, 90, 0, 1)});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  RightClickAt(page, 200, 67 + 44 + 5);  // the master, online and not in the party
  ASSERT_FALSE(page->MenuEntries().empty());
  EXPECT_EQ(page->MenuEntries()[0].code, UIGuildMemberManageWnd::kMenuInvite);
  EXPECT_EQ(page->MenuEntries()[0].text, "Invite Boss to the party");
  SessionSocial().ClearParty();
  ClearMsgStringTable();
}

// The whisper entry labels a friend's window with message 102 before the
// guild-member label.
TEST_F(GuildWindowTest, TheWhisperEntryLabelsFriendsFirst) {
  std::vector<std::string> opened;
  mgr->SetWhisperWndOpener([&opened](std::string_view name, const char* tag, const char*) -> UIWindow* {
    opened.push_back(std::string(name) + "|" + tag);
    return nullptr;
  });
  g_guildData.m_masterCharId = kOwnCharId;
  SetMembers({Member(kOwnCharId, "Alberta", 0, 90, 0, 1), Member(2, "Bo", 2, 40, 0, 1), Member(3, "Cy", 2, 40, 0, 1)});
  SessionSocial().UpdateMemberNameEntry(wtest::PartyMember(20, "Bo"));
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  using W = UIGuildMemberManageWnd;
  for (int row : {1, 2}) {
    RightClickAt(page, 200, 67 + 44 * row + 5);
    const auto& entries = page->MenuEntries();
    const auto whisper =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.code == W::kMenuWhisper; });
    ASSERT_NE(whisper, entries.end());
    page->SendMsg(nullptr, kMsgItemChosen, whisper - entries.begin());
  }
  EXPECT_EQ(opened, (std::vector<std::string>{std::string("Bo|") + GetMsgStr(102), "Cy|GuildMember"}));
  SessionSocial().ClearMemberNames();
  mgr->SetWhisperWndOpener(nullptr);
}

// A list without names (the short form) leaves the names to the game mode:
// drawing a row looks its name up there (the mode asks the server for one it
// lacks) and shows the reply once it came.
TEST_F(GuildWindowTest, RowsAskTheGameModeForNamesTheListLacks) {
  SetMembers({Member(kOwnCharId, "Alberta", 1, 50, 0, 1), Member(7, "", 2, 40, 0, 0)});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  game.nameLookups.clear();
  Frame(0, 0);
  EXPECT_NE(std::find(game.nameLookups.begin(), game.nameLookups.end(), 7), game.nameLookups.end());
  EXPECT_EQ(CutNamelessMarker(page->Members()[1].m_charName), GetMsgStr(581));
  EXPECT_EQ(page->Members()[0].m_charName, "Alberta");  // a name the list carried stays

  game.NameCache().m_charNames[7] = "Gwen";
  page->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(page->Members()[1].m_charName, "Gwen");
  game.NameCache().m_charNames.erase(7);
}

TEST_F(GuildWindowTest, HandingOverTheMasterPositionAsksFirst) {
  mgr->SetHeadlessBoxes(true);  // the queued answers answer the box
  g_guildData.m_masterCharId = kOwnCharId;
  SetMembers({Member(kOwnCharId, "Alberta", 0, 90, 0, 1), Member(2, "Bo", 2, 40, 0, 0)});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  using C = std::vector<int>;
  using W = UIGuildMemberManageWnd;
  RightClickAt(page, 200, 67 + 44 + 5);
  ASSERT_EQ(Codes(page), (C{W::kMenuExpel, W::kMenuHandOver, W::kMenuMail}));
  mgr->QueueBoxAnswer(kBoxAnswerNo);
  page->SendMsg(nullptr, kMsgItemChosen, 1);
  EXPECT_EQ(CountRequests(103), 0);
  mgr->QueueBoxAnswer(kBoxAnswerYes);
  page->SendMsg(nullptr, kMsgItemChosen, 1);
  EXPECT_EQ(CountRequests(103), 1);
  EXPECT_EQ(g_guildData.m_pendingMemberPositions, (std::map<int32_t, int32_t>{{2, 0}}));
}

// Frames run while the box asks, so a member list can arrive before the
// answer: the master position goes to the member that was asked about,
// wherever that member now stands, and a row that is gone is not read.
TEST_F(GuildWindowTest, HandingOverGoesToTheMemberAskedAboutWhenTheListChangesMeanwhile) {
  RegisterFeatureWindows(*mgr);  // the program's modal box, which runs frames while it asks
  mgr->SetHeadlessBoxes(true);
  g_guildData.m_masterCharId = kOwnCharId;
  const CGuildMemberInfo own = Member(kOwnCharId, "Alberta", 0, 90, 0, 1);
  const CGuildMemberInfo bo = Member(2, "Bo", 2, 40, 0, 0);
  const CGuildMemberInfo cy = Member(3, "Cy", 2, 30, 0, 0);
  struct Case {
    const char* what;
    int row;  // the row asked about, in the list {own, Bo, Cy}
    std::vector<CGuildMemberInfo> arrives;
    uint32_t gid;  // the member the position goes to
  };
  const Case cases[] = {
      {"the list comes in another order", 1, {own, cy, bo}, 2},
      {"the list comes shorter than the row", 2, {own, bo}, 3},
  };
  SetMembers({own, bo, cy});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMembers({own, bo, cy});
    page->SendMsg(nullptr, kMsgRefresh);
    game.requests.clear();
    g_guildData.m_pendingMemberPositions.clear();
    RightClickAt(page, 200, 67 + 44 * c.row + 5);
    ASSERT_EQ(page->Selected(), c.row);
    int asked = 0;
    mgr->QueueBoxAnswerWhen(kBoxAnswerYes, [&] {
      SetMembers(c.arrives);
      UpdateGuildWindows();
      ++asked;
      return true;
    });
    page->SendMsg(nullptr, kMsgItemChosen, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CountRequests(103), 1);
    EXPECT_EQ(g_guildData.m_pendingMemberPositions, (std::map<int32_t, int32_t>{{static_cast<int32_t>(c.gid), 0}}));
    for (const CGuildMemberInfo& m : page->Members()) {
      EXPECT_EQ(m.m_positionId == 0, m.m_gid == c.gid || m.m_gid == kOwnCharId) << m.m_charName;
    }
  }
}

TEST_F(GuildWindowTest, JobTextsByServiceAndSex) {
  const int saved = g_serviceType;
  g_serviceType = 0;
  EXPECT_EQ(UIGuildMemberManageWnd::GetJobText(4046, 1), "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2");
  EXPECT_EQ(UIGuildMemberManageWnd::GetJobText(4046, 0), "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE0");
  g_serviceType = 1;
  EXPECT_EQ(UIGuildMemberManageWnd::GetJobText(3, 1), SessionNameTables().GetJobClassName(3));
  g_serviceType = saved;
}

}  // namespace

namespace {

// The head of a connected member is drawn from layer 1 of the head action's
// first frame, in the member's hair palette; a head whose layer is empty
// leaves the cell empty and the row still shows.
class GuildMemberHeadTest : public GuildWindowTest {
 protected:
  void SetUp() override {
    GuildWindowTest::SetUp();
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());
    SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
    SessionNameTables().LoadSpriteNameTables();
  }
  void TearDown() override {
    SetSpritePathBuilderSource(nullptr);
    CUIResourceMgr::DestroyInstance();
    GuildWindowTest::TearDown();
  }
  // The head of (job, sex, style): 8 x 8 of palette colour 1 (red) in layer
  // 1, or nothing there when empty.
  void WriteHead(int job, int sex, int style, bool empty) {
    tools::ActFile act;
    tools::ActMotion motion;
    motion.layers.push_back(tools::ActLayer{});  // layer 0 holds nothing
    tools::ActLayer layer;
    layer.sprIndex = empty ? -1 : 0;
    motion.layers.push_back(layer);
    act.actions.push_back({motion});
    act.delays.push_back(4.0f);
    tools::SprFile spr;
    spr.paletteFrames.push_back({8, 8, std::vector<uint8_t>(64, 1)});
    spr.palette[4] = 255;  // colour 1: red
    int head = style;
    const auto write = [this](const std::string& cp949Name, const std::vector<uint8_t>& bytes) {
      std::string host = plat::ToUtf8(cp949Name, 949);
      std::replace(host.begin(), host.end(), '\\', '/');
      testsupport::WriteHostFile(dir.File("data/sprite/" + host), std::string(bytes.begin(), bytes.end()));
    };
    write(SessionNameTables().GetHeadActName(job, sex, &head), tools::WriteAct(act));
    write(SessionNameTables().GetHeadSprName(job, sex, &head), tools::WriteSpr(spr));
  }
  // The pixel of the page's surface.
  static uint32_t PixelAt(UIWindow* page, int x, int y) { return page->m_surface->GetPixel(x, y) & 0xFFFFFF; }
};

TEST_F(GuildMemberHeadTest, ConnectedMembersShowTheirHeadsAndAHeadlessLayerKeepsTheRow) {
  WriteHead(0, 1, 2, false);
  WriteHead(0, 0, 3, true);
  CGuildMemberInfo withHead = Member(10, "Head", 1, 10, 0, 1);
  withHead.m_sex = 1;
  withHead.m_hairStyle = 2;
  CGuildMemberInfo offline = withHead;
  offline.m_gid = 11;
  offline.m_charName = "Away";
  offline.m_online = 0;
  CGuildMemberInfo empty = Member(12, "Empty", 1, 10, 0, 1);
  empty.m_sex = 0;
  empty.m_hairStyle = 3;
  SetMembers({withHead, offline, empty});
  UIGuildMemberManageWnd* page = OpenMembers();
  ASSERT_NE(page, nullptr);
  engine.log.clear();
  Frame(0, 0);
  // Centred in the 44-pixel cell: x from (44 - 8) / 2 + 6 = 24, y from 70.
  EXPECT_EQ(PixelAt(page, 27, 73), 0xFF0000u);
  EXPECT_NE(PixelAt(page, 27, 73 + 44), 0xFF0000u);      // not connected: no head
  EXPECT_NE(PixelAt(page, 27, 73 + 2 * 44), 0xFF0000u);  // an empty layer: no head
  const std::vector<std::string> texts = DrawnTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Empty"), texts.end());  // yet the row is there
}

}  // namespace

TEST_F(GuildWindowTest, PositionPacketKeepsThePositionOrderItHad) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<int> headerClicks;  // x of each header click before the packet
    int positionDirection;
    V order;
    int nameDirection;  // the name column's remembered direction afterwards
  };
  const Case cases[] = {
      {"position ascending stays ascending", {110}, 1, V{"Bo", "Al", "Cy"}, 0},
      {"position descending stays descending", {110, 110}, 2, V{"Cy", "Al", "Bo"}, 0},
      {"another column gives way to position, ascending", {20}, 1, V{"Bo", "Al", "Cy"}, 2},
      {"no column yet: position, ascending", {}, 1, V{"Bo", "Al", "Cy"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMembers({Member(1, "Cy", 2, 30, 10, 0), Member(2, "Al", 1, 50, 30, 1), Member(3, "Bo", 0, 40, 20, 0)});
    UIGuildMemberManageWnd* page = OpenMembers();
    ASSERT_NE(page, nullptr);
    for (int x : c.headerClicks) ClickAt(page, x, 55);
    page->SendMsg(nullptr, kMsgGuildPositionsMoved);
    EXPECT_EQ(page->SortColumn(), 1);
    EXPECT_EQ(page->SortDirection(1), c.positionDirection);
    EXPECT_EQ(Names(page), c.order);
    if (c.nameDirection) {
      EXPECT_EQ(page->SortDirection(0), c.nameDirection);
    }
    V stored;
    for (const CGuildMemberInfo& m : g_guildData.m_members) stored.push_back(m.m_charName);
    EXPECT_EQ(stored, c.order);
    mgr->DeleteWindow(kWndGuild);
  }
}
