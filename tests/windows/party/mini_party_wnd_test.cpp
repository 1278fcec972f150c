// The mini party windows through the window manager: the panel's live HP,
// its drawing for a member away, the member menu by role and its choices,
// the list lock, the slot grid with pushing, and closing from the menu.
#include "windows/party/mini_party_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/session_map_tables.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/gauge.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/party/party_member_records.h"
#include "windows/status/menu_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr int kOwnAccount = 2000001;

class MiniPartyWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    if (MenuStandIn()) RegisterStandIns({kWndMenu});
    SessionStatus().m_accountId = kOwnAccount;
    SessionSocial().UpdatePartyMember(PartyMember(kOwnAccount, "Alberta", 0));
    SessionSocial().UpdatePartyMember(PartyMember(5, "Bo"));
    SessionSocial().UpdatePartyMember(PartyMember(6, "Cy", 1, 1));
  }
  void TearDown() override {
    SetUITextureLookup(nullptr);
    SetPartyListLock(false);
    CloseAllMiniPartyWnds();
    WindowsTest::TearDown();
  }
  virtual bool MenuStandIn() const { return true; }
  UIMiniPartyWnd* Panel(int slot, int aid) { return CreateMiniPartyWnd(slot, SessionSocial().GetPartyMemberById(aid)); }
  void RightClick(UIWindow* w) {
    int x = w->m_w / 2, y = w->m_h / 2;
    w->LocalToScreen(&x, &y);
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  std::vector<int> MenuCommands(UIMiniPartyWnd* panel) {
    std::vector<int> commands;
    for (const SMenuItem& item : panel->GetContent()->GetMenuItems()) commands.push_back(item.command);
    return commands;
  }
  void Choose(UIMiniPartyWnd* panel, int command) {
    const auto& items = panel->GetContent()->GetMenuItems();
    const auto it = std::find_if(items.begin(), items.end(), [&](const SMenuItem& i) { return i.command == command; });
    ASSERT_NE(it, items.end());
    panel->SendMsg(nullptr, kMsgItemChosen, it - items.begin());
  }
};

TEST_F(MiniPartyWindows, ThePanelShowsLiveHpOfMembersInSightAndHidesItOtherwise) {
  SessionStatus().m_hp = 40;
  SessionStatus().m_maxHp = 80;
  UIMiniPartyWnd* me = Panel(0, kOwnAccount);
  UIMiniPartyWnd* bo = Panel(1, 5);
  ASSERT_TRUE(me && bo);
  EXPECT_EQ(SessionSocial().GetMiniPartyEntry(5).value, 1);
  UIPcGage* gauge = me->GetContent()->GetGauge();
  EXPECT_EQ(gauge->m_w, static_cast<int>(kMiniPartyPanelWidth * 0.38));
  EXPECT_EQ(gauge->m_x, 52);  // the player is always in sight
  EXPECT_EQ(gauge->m_hp, 40);
  EXPECT_EQ(gauge->m_maxHp, 80);
  me->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, kOwnAccount, 55, 80);
  EXPECT_EQ(gauge->m_hp, 55);
  // Another member's report reaches only that member's panel.
  me->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, 5, 1, 2);
  EXPECT_EQ(gauge->m_hp, 55);
  // No actor for Bo in sight: the gauge is put away rather than showing stale values.
  SendToMiniPartyWnd(5, 10, 20);
  EXPECT_EQ(bo->GetContent()->GetGauge()->m_x, -100);
  // A member who is not connected takes no report at all.
  UIMiniPartyWnd* cy = Panel(2, 6);
  cy->GetContent()->GetGauge()->Move(1, 1);
  SendToMiniPartyWnd(6, 10, 20);
  EXPECT_EQ(cy->GetContent()->GetGauge()->m_x, 1);
}

TEST_F(MiniPartyWindows, AMemberAwayIsDrawnOnceOverAndGrey) {
  SetUITextureLookup([](const std::string&, int* w, int* h) {  // every picture is found
    *w = *h = 10;
    return true;
  });
  UIMiniPartyWnd* bo = Panel(0, 5);
  UIMiniPartyWnd* cy = Panel(1, 6);
  UIMiniPartyWnd* me = Panel(2, kOwnAccount);
  engine.log.clear();
  Frame(700, 10);
  EXPECT_EQ(bo->GetBackgroundPasses(), 3);
  EXPECT_EQ(cy->GetBackgroundPasses(), 1);
  EXPECT_EQ(std::make_pair(me->GetContent()->GetGauge()->m_x, me->GetContent()->GetGauge()->m_y),
            std::make_pair(35, 23));
  // The background is the panel's own textured quads, what the screen draws
  // of a render-primitive window, stretched over the whole panel.
  ASSERT_EQ(bo->GetQuads().size(), 3u);
  ASSERT_EQ(cy->GetQuads().size(), 1u);
  for (const UIRenderQuad& quad : bo->GetQuads()) {
    EXPECT_NE(quad.texture.find("img_partymini_bg.tga"), std::string::npos) << quad.texture;
    EXPECT_EQ(std::vector<int>({quad.x, quad.y, quad.width, quad.height}), std::vector<int>({0, 0, bo->m_w, bo->m_h}));
  }
  // The gauge goes under the name line while the member is in sight.
  EXPECT_EQ(std::make_pair(bo->GetContent()->GetGauge()->m_x, bo->GetContent()->GetGauge()->m_y),
            std::make_pair(-100, -100));  // Bo is not in sight
  EXPECT_EQ(std::make_pair(cy->GetContent()->GetGauge()->m_x, cy->GetContent()->GetGauge()->m_y),
            std::make_pair(-100, -100));
  const std::string place = SessionMapTables().GetMapDisplayName("x.rsw");
  const auto* boText = FindDrawn(UIWindow::ShortenText("Lv.42 Bo(" + place + ")", 104, 0, 12, true));
  const auto* cyText = FindDrawn(UIWindow::ShortenText("Lv.42 Cy(" + place + ")", 104, 0, 12, true));
  ASSERT_TRUE(boText && cyText);
  EXPECT_EQ(boText->colour, 0xFFFFFFu);
  EXPECT_EQ(cyText->colour, 0xAAAAAAu);
  // A long line is shortened to 0.6 of the panel's width.
  CPartyMemberRecord longer = SessionSocial().GetPartyMemberById(5);
  longer.m_name = "Bartholomew";
  longer.m_mapName = "prontera.gat";
  bo->SendMsg(nullptr, kMsgReread, reinterpret_cast<intptr_t>(&longer));
  engine.log.clear();
  Frame(700, 10);
  EXPECT_EQ(FindDrawn("Lv.42 Bartholomew(prontera.rsw)"), nullptr);
  const auto drawn = DrawnTexts();
  const auto it =
      std::find_if(drawn.begin(), drawn.end(), [](const std::string& t) { return t.rfind("Lv.42 Bar", 0) == 0; });
  ASSERT_NE(it, drawn.end());
  EXPECT_LE(static_cast<int>(it->size()) * 6, static_cast<int>(kMiniPartyPanelWidth * 0.6));
}

// The job icon and the crown of a member away are drawn grey; a connected
// member's keep their colours.
TEST_F(MiniPartyWindows, AMemberAwayHasAGreyJobIconAndCrown) {
  WriteUiBitmap("renewalparty\\icon_jobs_4011.bmp", 8, 8, 0xFFFF0000);
  WriteUiBitmap("renewalparty\\ico_partyCrown.bmp", 4, 4, 0xFF00C000);
  CPartyMemberRecord away = PartyMember(8, "Di", 0, 1);
  away.m_job = 4011;
  CPartyMemberRecord here = PartyMember(9, "Ed", 0, 0);
  here.m_job = 4011;
  SessionSocial().UpdatePartyMember(away);
  SessionSocial().UpdatePartyMember(here);
  UIMiniPartyInfoWnd* di = Panel(0, 8)->GetContent();
  UIMiniPartyInfoWnd* ed = Panel(1, 9)->GetContent();
  Frame(700, 10);
  ASSERT_TRUE(di->m_surface && ed->m_surface);
  const auto pixel = [](UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y) & 0xFFFFFFu; };
  // Leaders: the icon at (7, 8), the crown at (9, 0).
  EXPECT_EQ(pixel(ed, 10, 12), 0xFF0000u);
  EXPECT_EQ(pixel(ed, 10, 1), 0x00C000u);
  EXPECT_EQ(pixel(di, 10, 12), 0x787878u);  // the mean 85 is raised to 120
  EXPECT_EQ(pixel(di, 10, 1), 0x787878u);
}

TEST_F(MiniPartyWindows, TheMenuOffersLeaderActionsOnlyOnOthersPanels) {
  SessionSocial().SetPartyLeader(true);
  UIMiniPartyWnd* me = Panel(0, kOwnAccount);
  UIMiniPartyWnd* bo = Panel(1, 5);
  RightClick(me);
  EXPECT_EQ(MenuCommands(me), (std::vector<int>{58, 9, 61}));
  RightClick(bo);
  EXPECT_EQ(MenuCommands(bo), (std::vector<int>{58, 7, 0, 43, 61}));
  auto* menu = static_cast<ctest::Host*>(mgr->GetWindow(kWndMenu));
  ASSERT_NE(menu, nullptr);
  const auto lines = std::count_if(menu->msgs.begin(), menu->msgs.end(),
                                   [](const ctest::Msg& m) { return m.message == kMsgMenuAddLine; });
  EXPECT_EQ(lines, 5);
  const auto owner = std::find_if(menu->msgs.begin(), menu->msgs.end(),
                                  [](const ctest::Msg& m) { return m.message == kMsgImgMenuSetTarget; });
  ASSERT_NE(owner, menu->msgs.end());
  EXPECT_EQ(owner->a, kMiniPartyMenuOwner);
  EXPECT_EQ(owner->b, 1);  // the panel's slot
  // Not leading: no expel and no hand-over.
  SessionSocial().SetPartyLeader(false);
  RightClick(bo);
  EXPECT_EQ(MenuCommands(bo), (std::vector<int>{58, 7, 61}));
}

TEST_F(MiniPartyWindows, MenuChoices) {
  SessionSocial().SetPartyLeader(true);
  UIMiniPartyWnd* me = Panel(0, kOwnAccount);
  UIMiniPartyWnd* bo = Panel(1, 5);
  UIMiniPartyWnd* cy = Panel(2, 6);
  RightClick(bo);
  Choose(bo, 0);   // expel, confirmed
  Choose(bo, 43);  // hand over, confirmed
  Choose(bo, 58);  // mail
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqPartyExpel, kReqPartyLeader, kReqMailTo}));
  EXPECT_EQ(game.requests[0].text, "Bo");
  EXPECT_EQ(game.requests[1].a, 5);
  EXPECT_EQ(game.requests[2].text, "Bo");
  EXPECT_EQ(boxes.size(), 2u);
  // Declined boxes send nothing.
  boxAnswer = 165;
  Choose(bo, 0);
  RightClick(me);
  Choose(me, 9);
  EXPECT_EQ(game.Codes().size(), 3u);
  boxAnswer = 164;
  Choose(me, 9);
  EXPECT_EQ(game.Codes().back(), kReqPartyLeave);
  // Handing over to a member who is not connected: a red line and nothing sent.
  WithoutChatWindow();
  RightClick(cy);
  const size_t sent = game.Codes().size();
  Choose(cy, 43);
  EXPECT_EQ(game.Codes().size(), sent);
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(1534));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
  // A hidden chat window is raised before the line, which it takes.
  RegisterStandIns({kWndChat});
  auto* chat = static_cast<ctest::Host*>(mgr->MakeWindow(kWndChat));
  ASSERT_NE(chat, nullptr);
  chat->SetShow(false);
  chat->msgs.clear();
  Choose(cy, 43);
  EXPECT_TRUE(chat->m_show);
  EXPECT_EQ(game.Codes().size(), sent);
  EXPECT_TRUE(std::any_of(chat->msgs.begin(), chat->msgs.end(),
                          [](const ctest::Msg& m) { return m.message == kMsgChatLine && m.b == 0x0000FF; }));
  // Closing the panel drops its entry.
  Choose(cy, 61);
  EXPECT_EQ(FindMiniPartyWndById(6), nullptr);
  EXPECT_EQ(SessionSocial().GetMiniPartyEntry(6).used, 0);
  Frame(700, 10);
  EXPECT_FALSE(mgr->IsWindowAlive(cy));
  // A choice with no menu built tells so.
  const size_t boxCount = boxes.size();
  UIMiniPartyWnd* fresh = Panel(3, 6);
  fresh->SendMsg(nullptr, kMsgItemChosen, 0);
  ASSERT_EQ(boxes.size(), boxCount + 1);
  EXPECT_EQ(boxes.back().text, GetMsgStr(3236));
}

// The real pop-up menu hands a click to the panel of the slot it was opened
// for, even while another panel and the navigation window are open.
class MiniPartyMenuRoad : public MiniPartyWindows {
 protected:
  bool MenuStandIn() const override { return false; }
  void ClickEntry(int entry) {
    UIWindow* menu = mgr->GetWindow(kWndMenu);
    ASSERT_NE(menu, nullptr);
    Click(menu->m_x + 10, menu->m_y + (2 * entry + 1) * UIMenuWnd::kRowHeight);
  }
};

TEST_F(MiniPartyMenuRoad, AClickOnTheMenuReachesThePanelOfItsSlot) {
  RegisterStandIns({kWndNavi});
  auto* navi = static_cast<ctest::Host*>(mgr->MakeWindow(kWndNavi));
  ASSERT_NE(navi, nullptr);
  UIMiniPartyWnd* me = Panel(0, kOwnAccount);
  UIMiniPartyWnd* bo = Panel(1, 5);
  RightClick(bo);
  ASSERT_EQ(MenuCommands(bo), (std::vector<int>{58, 7, 61}));
  ClickEntry(0);  // mail to Bo
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqMailTo}));
  EXPECT_EQ(game.requests[0].text, "Bo");
  EXPECT_FALSE(IsOpen(kWndMenu));
  RightClick(bo);
  ClickEntry(2);  // close Bo's panel
  Frame(700, 10);
  EXPECT_FALSE(mgr->IsWindowAlive(bo));
  EXPECT_EQ(SessionSocial().GetMiniPartyEntry(5).used, 0);
  EXPECT_EQ(FindMiniPartyWnd(0), me);
  EXPECT_TRUE(std::none_of(navi->msgs.begin(), navi->msgs.end(),
                           [](const ctest::Msg& m) { return m.message == kMsgItemChosen; }));
}

// The whisper entry opens the member's whisper window (not while the list
// is locked).
TEST_F(MiniPartyWindows, TheWhisperEntryOpensTheMembersWhisperWindow) {
  std::vector<std::string> opened;
  mgr->SetWhisperWndOpener([&opened](std::string_view name, const char* tag, const char*) -> UIWindow* {
    opened.push_back(std::string(name) + "|" + tag);
    return nullptr;
  });
  UIMiniPartyWnd* bo = Panel(1, 5);
  RightClick(bo);
  Choose(bo, 7);
  EXPECT_EQ(opened, std::vector<std::string>{"Bo|"});
  SetPartyListLock(true);
  Choose(bo, 7);
  EXPECT_EQ(opened.size(), 1u);
  mgr->SetWhisperWndOpener(nullptr);
}

TEST_F(MiniPartyWindows, TheListLockStopsTheMenuButNotTargeting) {
  SessionSocial().SetPartyLeader(true);
  UIMiniPartyWnd* bo = Panel(0, 5);
  RightClick(bo);
  ASSERT_FALSE(MenuCommands(bo).empty());
  mgr->DeleteWindow(kWndMenu);
  Frame(700, 10);
  SetPartyListLock(true);
  Choose(bo, 0);  // an expel chosen from a menu built before the lock does nothing
  EXPECT_TRUE(game.Codes().empty());
  RightClick(bo);
  EXPECT_FALSE(IsOpen(kWndMenu));
  ClickOn(bo);
  EXPECT_EQ(game.partyTargets, (std::vector<int>{5}));
}

TEST_F(MiniPartyWindows, DraggingAPanelMovesItToTheSlotUnderTheReleaseAndPushesTheOccupants) {
  UIMiniPartyWnd* me = Panel(0, kOwnAccount);
  UIMiniPartyWnd* bo = Panel(1, 5);
  UIMiniPartyWnd* cy = Panel(2, 6);
  const int top = MiniPartyGridTop();
  EXPECT_EQ(top, 180);  // 30 percent of 600 without the menu icon bar
  EXPECT_EQ(cy->m_y, top + 2 * 40);
  // Drag Cy's panel onto slot 0: Alberta goes to 1, Bo to 2.
  int x = 20, y = 20;
  cy->LocalToScreen(&x, &y);
  Frame(x, y);
  Frame(x, y, true);
  Frame(20, top + 10);
  Frame(20, top + 10, false, true);
  EXPECT_EQ(cy->GetSlot(), 0);
  EXPECT_EQ(me->GetSlot(), 1);
  EXPECT_EQ(bo->GetSlot(), 2);
  EXPECT_EQ(cy->m_y, top);
  EXPECT_EQ(bo->m_y, top + 80);
  EXPECT_EQ(SessionSocial().GetMiniPartyEntry(6).value, 0);
  EXPECT_EQ(SessionSocial().GetMiniPartyEntry(5).value, 2);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  // A release beyond the grid's last slot snaps the panel back.
  x = 20, y = 20;
  bo->LocalToScreen(&x, &y);
  Frame(x, y);
  Frame(x, y, true);
  Frame(790, top + 10);
  Frame(790, top + 10, false, true);
  EXPECT_EQ(bo->GetSlot(), 2);
  EXPECT_EQ(bo->m_x, 20);
  EXPECT_EQ(bo->m_y, top + 80);
  // Seven rows fit under the grid's top ((600 - 180) / 40 - 3); the eighth
  // slot starts the next column.
  MoveMiniPartyWndToSlot(bo, 8);
  LayoutMiniPartyWnds();
  EXPECT_EQ(std::make_pair(bo->m_x, bo->m_y), std::make_pair(154 + 20, top + 40));
}

}  // namespace
}  // namespace wtest
