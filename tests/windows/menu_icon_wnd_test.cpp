// The menu icon bar (307): its expanded state, the "new" marks, what its
// icons open, and its place under the basic information window.
#include "windows/menu_icon_wnd.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_bridge.h"
#include "session/guild_data.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/captcha/sns_windows.h"
#include "windows/hot_key_actions.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class MenuIconBar : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterStandIns({kWndItem, kWndStatus, kWndGuild, kWndGuildHelper, kWndMailInbox, kWndRefining, kWndAchievement,
                      kWndItemShop, kWndHotKeyGuide});
    // Every picture of the bar: icons 40 x 40, menu buttons 30 x 18.
    for (const char* name :
         {"status", "equip", "item", "skill", "party", "guild", "battle", "quest", "map", "navigation", "option",
          "bank", "rec", "mail", "achievement", "tip", "shop", "keyboard", "sns"}) {
      for (const std::string suffix : {"", "_press", "_new", "_new_press"})
        WriteUiBitmap("menu_icon\\bt_" + std::string(name) + suffix + ".bmp", 40, 40, 0xFF808080);
    }
    for (const char* name : {"menu", "menu_new", "menu_close"})
      for (const char* state : {"normal", "over", "press"})
        WriteUiBitmap("menu_icon\\bt_" + std::string(name) + "_" + state + ".bmp", 30, 18, 0xFF808080);
    WithoutChatWindow();
    g_guildData.m_guildId = 0;
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    SessionOptions().m_showMenuIcon = 1;
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  UIMenuIconWnd* Bar() {
    auto* bar = Make<UIMenuIconWnd>(kWndMenuIcon);
    Frame(0, 0);
    return bar;
  }
  static void Mark(UIMenuIconWnd* bar, int icon, int on) {
    bar->SendMsg(nullptr, kMsgButtonClick, UIMenuIconWnd::kMarkControl, icon, on);
  }
};

TEST_F(MenuIconBar, StartsInTheSavedStateAndFlipsWithTheKey) {
  SessionOptions().m_showMenuIcon = 0;  // shut down collapsed
  UIMenuIconWnd* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_w, 220);
  EXPECT_EQ(bar->m_h, 197);
  EXPECT_TRUE(bar->MenuButton()->m_show);
  EXPECT_FALSE(bar->CloseButton()->m_show);
  EXPECT_FALSE(bar->Icon(171)->m_show);
  // Hot-key action 132 flips it; the state is the session's option.
  ASSERT_TRUE(RunHotKeyBehavior(132));
  Frame(0, 0);
  EXPECT_EQ(SessionOptions().m_showMenuIcon, 1);
  EXPECT_TRUE(bar->CloseButton()->m_show);
  EXPECT_TRUE(bar->Icon(171)->m_show);
  EXPECT_EQ(bar->Icon(171)->m_x, 9 + 2 * 42);
  EXPECT_EQ(bar->Icon(495)->m_y, 23 + 3 * 43);
  EXPECT_EQ(bar->Icon(356), nullptr);  // listed but never made
  // A new bar of the next map keeps it.
  mgr->DeleteWindow(kWndMenuIcon);
  bar = Bar();
  EXPECT_TRUE(bar->CloseButton()->m_show);
}

TEST_F(MenuIconBar, MarksSwitchTheCollapsedButtonAndTheIcons) {
  SessionOptions().m_showMenuIcon = 0;
  UIMenuIconWnd* bar = Bar();
  Mark(bar, 450, 1);
  Mark(bar, 450, 1);
  EXPECT_EQ(bar->Marks(), std::vector<int>{450});
  Frame(0, 0);
  EXPECT_TRUE(bar->MenuNewButton()->m_show);
  EXPECT_FALSE(bar->MenuButton()->m_show);
  Mark(bar, 171, 0);  // absent: nothing changes
  Mark(bar, 450, 0);
  Frame(0, 0);
  EXPECT_TRUE(bar->MenuButton()->m_show);
  EXPECT_FALSE(bar->MenuNewButton()->m_show);

  // Expanded, a marked icon shows its "new" picture 6 pixels higher.
  ClickOn(bar->MenuButton());
  Mark(bar, 453, 1);
  Frame(0, 0);
  EXPECT_FALSE(bar->Icon(453)->m_show);
  EXPECT_TRUE(bar->NewIcon(453)->m_show);
  EXPECT_EQ(bar->NewIcon(453)->m_y, bar->Icon(453)->m_y - 6);
}

TEST_F(MenuIconBar, CollapsedOnlyTheMenuButtonTakesTheMouse) {
  SessionOptions().m_showMenuIcon = 0;
  UIMenuIconWnd* bar = Bar();
  EXPECT_TRUE(bar->HitTest(5, 5));
  EXPECT_FALSE(bar->HitTest(5, 100));
  ClickOn(bar->MenuButton());
  EXPECT_TRUE(bar->HitTest(5, 100));
  // The bar's top stands 4 pixels above the place it is moved to.
  bar->Move(30, 200);
  EXPECT_EQ(bar->m_x, 30);
  EXPECT_EQ(bar->m_y, 196);
}

TEST_F(MenuIconBar, IconsOpenTheirWindows) {
  SessionOptions().m_showMenuIcon = 1;
  UIMenuIconWnd* bar = Bar();
  // The item icon opens the inventory and clears its mark.
  Mark(bar, 171, 1);
  Frame(0, 0);
  ClickOn(bar->NewIcon(171));
  EXPECT_TRUE(IsOpen(kWndItem));
  EXPECT_TRUE(bar->Marks().empty());
  // The achievement icon opens the book and clears its mark.
  Mark(bar, 450, 1);
  Frame(0, 0);
  ClickOn(bar->NewIcon(450));
  EXPECT_TRUE(IsOpen(kWndAchievement));
  EXPECT_TRUE(bar->Marks().empty());
  // Without a guild the guild guide opens.
  Frame(0, 0);
  ClickOn(bar->Icon(350));
  EXPECT_EQ(OpenIds({kWndGuild, kWndGuildHelper}), std::set<int>{kWndGuildHelper});
  // Beside the refining window mail only prints why not, in red.
  mgr->MakeWindow(kWndRefining);
  ClickOn(bar->Icon(453));
  EXPECT_FALSE(IsOpen(kWndMailInbox));
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(2992));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
  // The keyboard icon toggles the hot key guide.
  ClickOn(bar->Icon(347));
  EXPECT_TRUE(IsOpen(kWndHotKeyGuide));
  // Shop: nothing while the NPC shop is open, else the request.
  packets.clear();
  mgr->MakeWindow(kWndItemShop);
  ClickOn(bar->Icon(489));
  EXPECT_TRUE(packets.empty());
  mgr->DeleteWindow(kWndItemShop);
  ClickOn(bar->Icon(489));
  EXPECT_EQ(packets, (std::vector<std::vector<uint8_t>>{{0x44, 0x08}}));
}

TEST_F(MenuIconBar, DuringPlaybackTheIconsTakeNoClicksButShowTheirTooltips) {
  SessionOptions().m_showMenuIcon = 1;
  UIMenuIconWnd* bar = Bar();
  // The bar is not marked for playback (window flag 3): its icons press and
  // show their tooltips, but the bar is told nothing, so no window opens.
  testsupport::FakeReplaySink replay;
  replay.playing = true;
  ASSERT_EQ(mgr->GetWindowFlag(3, kWndMenuIcon), 0);
  for (int icon : {171, 450, 347}) {
    ClickOn(bar->Icon(icon));
    bar->Icon(icon)->OnMouseMove(1, 1);
    EXPECT_FALSE(bar->Icon(icon)->m_toolTip.empty()) << icon;
  }
  EXPECT_EQ(OpenIds({kWndItem, kWndAchievement, kWndHotKeyGuide}), std::set<int>{});
  // Once the playback is over the same click opens the inventory.
  replay.playing = false;
  ClickOn(bar->Icon(171));
  EXPECT_TRUE(IsOpen(kWndItem));
}

TEST_F(MenuIconBar, TheSharingIconOpensTheSharingWindowAndClosesItAgain) {
  UIMenuIconWnd* bar = Bar();
  bar->SendMsg(nullptr, kMsgButtonClick, 495);  // no sharing manager: nothing
  EXPECT_FALSE(IsOpen(kWndConnectTwitter));
  ASSERT_TRUE(CSnsShotMgr::CreateInstance());
  bar->SendMsg(nullptr, kMsgButtonClick, 495);
  EXPECT_TRUE(IsOpen(kWndConnectTwitter));
  bar->SendMsg(nullptr, kMsgButtonClick, 495);
  EXPECT_FALSE(IsOpen(kWndConnectTwitter));
  CSnsShotMgr::DestroyInstance();
  GetSnsState() = SnsState{};
}

TEST_F(MenuIconBar, TooltipsNameTheWindowAndOptionIsAlwaysEsc) {
  if (!SessionScripts().m_luaBridge) {
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
  }
  const std::string_view script =
      "function GetBeHaviorOfWindow(id) if id == 10 then return 'Alt+Q' end return '' end\n";
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
  UIMenuIconWnd* bar = Bar();
  bar->Icon(170)->OnMouseMove(1, 1);
  EXPECT_EQ(bar->Icon(170)->m_toolTip, "m265 (Esc)");
  bar->Icon(172)->OnMouseMove(1, 1);
  EXPECT_EQ(bar->Icon(172)->m_toolTip, "m104 (Alt+Q)");
  bar->Icon(171)->OnMouseMove(1, 1);  // no key bound: the text alone
  EXPECT_EQ(bar->Icon(171)->m_toolTip, "m106");
}

}  // namespace
}  // namespace wtest
