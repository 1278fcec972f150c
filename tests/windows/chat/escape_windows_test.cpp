// The Esc menu (155), the escape choice box (129), the memorial dungeon
// window (137) and the navigation help (229) through the window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/esc_option_wnd.h"
#include "windows/chat/memorial_dun_wnd.h"
#include "windows/chat/navigation_help_wnd.h"
#include "windows/chat/rebirth_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_entry_state.h"

namespace wtest {
namespace {

class EscapeWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndRoulette, kWndSeekParty, kWndGraphicSetting, kWndHotKey, kWndMacroDetector});
  }
  // The shown buttons' ids from top to bottom, with their y.
  static std::vector<std::pair<int, int>> Shown(const UIEscOptionWnd* menu) {
    std::vector<std::pair<int, int>> shown;
    for (const UIBitmapButton* b : menu->m_buttons)
      if (b->m_x >= 0) shown.emplace_back(b->m_y, b->m_id);
    std::sort(shown.begin(), shown.end());
    return shown;
  }
  void GiveItem(int id) {
    CItemData item;
    item.SetItemId(id);
    item.m_index = 2;
    item.m_count = 1;
    item.m_identified = 1;
    SessionInventory().AddInventoryItem(item, false);
  }
};

TEST_F(EscapeWindows, TheMenuShowsFiveButtonsWhileAliveAndTheRevivalsWhenDead) {
  struct Case {
    const char* what;
    bool dead, mapAllows;
    int item, icon;
    std::vector<std::pair<int, int>> shown;
    int height;
  };
  const Case cases[] = {
      {"alive", false, true, 6316, 0, {{22, 348}, {45, 435}, {68, 347}, {91, 228}, {114, 162}}, 139},
      {"dead, no revival item", true, true, 0, 0, {{22, 349}, {45, 162}}, 70},
      {"dead with item 6316", true, true, 6316, 0, {{22, 330}, {45, 349}, {68, 162}}, 93},
      {"dead with the item on a map that forbids it", true, false, 6316, 0, {{22, 349}, {45, 162}}, 70},
      {"dead with status 580 anywhere", true, false, 0, 580, {{22, 330}, {45, 349}, {68, 162}}, 93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.EntryState().m_bPlayerDead = c.dead ? 1 : 0;
    itemRevivalMap = c.mapAllows;
    SessionInventory().ClearInventory();
    if (c.item) GiveItem(c.item);
    statusIcons.clear();
    if (c.icon) statusIcons.insert(c.icon);
    auto* menu = Make<UIEscOptionWnd>(kWndEscOption);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Shown(menu), c.shown);
    EXPECT_EQ(menu->m_h, c.height);
    mgr->DeleteWindow(kWndEscOption);
    Frame(790, 590);
  }
  // The choice stays with the menu once built.
  game.EntryState().m_bPlayerDead = 0;
  auto* menu = Make<UIEscOptionWnd>(kWndEscOption);
  game.EntryState().m_bPlayerDead = 1;
  Frame(790, 590);
  EXPECT_EQ(Shown(menu).size(), 5u);
  // Not while the macro detector is open.
  mgr->DeleteWindow(kWndEscOption);
  mgr->MakeWindow(kWndMacroDetector);
  EXPECT_EQ(mgr->MakeWindow(kWndEscOption), nullptr);
}

TEST_F(EscapeWindows, MenuChoicesSendTheirRequests) {
  auto* menu = Make<UIEscOptionWnd>(kWndEscOption);
  Frame(790, 590);
  EXPECT_NE(FindDrawn(std::string(GetMsgStr(1483)) + " (" + CSessionIds::MakeCharCodeText(0) + ")"), nullptr);
  // Quit: the menu closes, then the request.
  ClickOn(menu->m_buttons[3]);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqLeaveGame});
  EXPECT_FALSE(game.requests[0].openWindows.count(kWndEscOption));

  game.requests.clear();
  mgr->MakeWindow(kWndSeekParty);
  mgr->MakeWindow(kWndRoulette);
  menu = Make<UIEscOptionWnd>(kWndEscOption);
  menu->SendMsg(nullptr, kMsgButtonClick, 348);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqRestart});
  EXPECT_EQ(game.requests[0].a, 1);
  EXPECT_EQ(OpenIds({kWndEscOption, kWndSeekParty, kWndRoulette}), std::set<int>{});

  // Revival at the save point asks first; Cancel sends nothing and keeps the menu.
  game.requests.clear();
  game.EntryState().m_bPlayerDead = 1;
  menu = Make<UIEscOptionWnd>(kWndEscOption);
  boxAnswer = 165;
  menu->SendMsg(nullptr, kMsgButtonClick, 349);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].okCancel);
  EXPECT_EQ(boxes[0].text, GetMsgStr(1548));
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(IsOpen(kWndEscOption));
  boxAnswer = 164;
  menu->SendMsg(nullptr, kMsgButtonClick, 349);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqRestart});
  EXPECT_EQ(game.requests[0].a, 0);
  EXPECT_FALSE(IsOpen(kWndEscOption));

  // The option windows toggle.
  menu = Make<UIEscOptionWnd>(kWndEscOption);
  menu->SendMsg(nullptr, kMsgButtonClick, 435);
  menu->SendMsg(nullptr, kMsgButtonClick, 347);
  EXPECT_EQ(OpenIds({kWndGraphicSetting, kWndHotKey}), (std::set<int>{kWndGraphicSetting, kWndHotKey}));
  menu->SendMsg(nullptr, kMsgButtonClick, 435);
  EXPECT_FALSE(IsOpen(kWndGraphicSetting));
}

TEST_F(EscapeWindows, TheRebirthBoxChoosesHowToReturnAndEnterGoesBackToSelection) {
  struct Case {
    int control;
    std::vector<int> codes;
    intptr_t a;
    bool rouletteClosed;
    bool sentWhileOpen;
  };
  const Case cases[] = {
      {330, {kReqReviveWithItem}, 0, false, true},
      {197, {kReqRestart}, 0, false, true},
      {229, {kReqRestart}, 1, true, true},
      {228, {kReqLeaveGame}, 0, false, false},  // closed first
      {162, {}, 0, false, true},
      {0, {kReqRestart}, 1, true, true},  // Enter: message 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    game.requests.clear();
    mgr->MakeWindow(kWndRoulette);
    auto* box = Make<UIRebirthWnd>(kWndRebirth);
    ASSERT_NE(box, nullptr);
    if (c.control == 0) {
      box->SendMsg(nullptr, 0);
    } else {
      box->SendMsg(nullptr, kMsgButtonClick, c.control);
    }
    EXPECT_EQ(game.Codes(), c.codes);
    if (!c.codes.empty()) {
      EXPECT_EQ(game.requests[0].a, c.a);
      EXPECT_EQ(game.requests[0].openWindows.count(kWndRebirth) != 0, c.sentWhileOpen);
    }
    EXPECT_FALSE(IsOpen(kWndRebirth));
    EXPECT_EQ(!IsOpen(kWndRoulette), c.rouletteClosed);
    Frame(790, 590);
  }
  // The fifth button stands 28 below the fourth, the others 23 apart.
  auto* box = Make<UIRebirthWnd>(kWndRebirth);
  std::vector<int> ys;
  for (const UIWindow* child : box->m_children) ys.push_back(child->m_y);
  EXPECT_EQ(ys, (std::vector<int>{22, 45, 68, 91, 119}));
  box->SendMsg(nullptr, kMsgButtonClick, 4242);
  EXPECT_TRUE(IsOpen(kWndRebirth));
}

TEST_F(EscapeWindows, MemorialDungeonWindowHidesOnCloseAndOnlyTheLeaderAsks) {
  dungeonState = 1;
  auto* wnd = Make<UIMemorialDunWnd>(kWndMemorialDun);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(IsMemorialDungeonMarked());
  EXPECT_LT(wnd->m_actionButton->m_x, 0);  // not the leader
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMemorialDunWnd::kLeaderButtonId);
  EXPECT_TRUE(game.requests.empty());
  wnd->SendMsg(nullptr, 0);  // Enter does nothing
  EXPECT_TRUE(game.requests.empty());
  partyLeader = true;
  wnd->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(std::make_pair(wnd->m_actionButton->m_x, wnd->m_actionButton->m_y), std::make_pair(41, 115));
  ClickOn(wnd->m_actionButton);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqMemorialCommand});
  EXPECT_EQ(game.requests[0].a, 3);
  // Closing hides it; in state 1 the mark stays, in state 2 it goes.
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_TRUE(IsOpen(kWndMemorialDun));
  EXPECT_FALSE(wnd->m_show);
  EXPECT_TRUE(IsMemorialDungeonMarked());
  dungeonState = 2;
  wnd->SendMsg(nullptr, kMsgRefresh);
  EXPECT_LT(wnd->m_actionButton->m_x, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_FALSE(IsMemorialDungeonMarked());
  mgr->DeleteWindow(kWndMemorialDun);
  EXPECT_FALSE(IsMemorialDungeonMarked());
}

TEST_F(EscapeWindows, NavigationHelpClosesOnlyByItsButton) {
  auto* help = Make<UINavigationHelpWnd>(kWndNaviHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(std::make_pair(help->m_x, help->m_y), std::make_pair(100, 100));
  EXPECT_EQ(mgr->MakeWindow(kWndNaviHelp), help);  // one window, where it was
  EXPECT_GT(help->m_viewer->GetItemCount(), 10);
  help->SendMsg(nullptr, 0);  // Enter
  help->SendMsg(nullptr, 1);  // Escape
  EXPECT_TRUE(IsOpen(kWndNaviHelp));
  help->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_FALSE(IsOpen(kWndNaviHelp));
}

}  // namespace
}  // namespace wtest
