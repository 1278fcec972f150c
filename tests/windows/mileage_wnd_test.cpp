// The mileage window (267) and the new-mail (262) and roulette (268) icons.
#include "windows/mileage_wnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/menu_icon_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class MileageWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    MileageState() = CMileageState{};
    RegisterStandIns({kWndRefining, kWndRoulette, kWndMenuIcon});
    // The inbox as the mail windows register it: closing it answers the notice.
    UIWindowClass inbox;
    inbox.construct = [] { return std::make_unique<ctest::Host>(); };
    inbox.width = inbox.height = 20;
    inbox.onClose = [](UIWindowMgr& m, UIWindow&) { OnMailInboxClosed(m); };
    mgr->RegisterWindowClass(kWndMailInbox, std::move(inbox));
    WithoutChatWindow();
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    MileageState() = CMileageState{};
    WindowsTest::TearDown();
  }
  UIMileageWnd* Mileage(int64_t active, int64_t points, int64_t elapsed, int background = 1) {
    auto* wnd = Make<UIMileageWnd>(kWndMileage);
    wnd->SendMsg(nullptr, kMsgFeatureValues, static_cast<intptr_t>(active), static_cast<intptr_t>(points),
                 static_cast<intptr_t>(elapsed), background);
    return wnd;
  }
};

TEST_F(MileageWindows, ElapsedTimeGivesTheCountdown) {
  struct Case {
    int64_t points, elapsed;
    int remaining;
    std::string text;
  };
  const Case cases[] = {
      {10, 600, 3000, "50 : 00"}, {10, 3601, 0, "00 : 00"},   {10, 99999, 0, "00 : 00"},
      {10, -50, 3600, "60 : 00"}, {300, 10, 3590, "-- : --"},
  };
  for (const Case& c : cases) {
    UIMileageWnd* wnd = Mileage(1, c.points, c.elapsed);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->RemainingSeconds(), c.remaining) << c.elapsed;
    EXPECT_EQ(wnd->TimeText(), c.text) << c.elapsed;
    EXPECT_TRUE(wnd->m_show);
  }
  // Without the background picture: the fallback size and place.
  UIWindow* wnd = mgr->GetWindow(kWndMileage);
  EXPECT_EQ(wnd->m_w, 150);
  EXPECT_EQ(wnd->m_h, 70);
  EXPECT_EQ(wnd->m_x, mgr->GetScreenWidth() - 480);
}

TEST_F(MileageWindows, ALateFrameKeepsTheRestForTheNextStep) {
  UIMileageWnd* wnd = Mileage(1, 10, 0);
  clock->Advance(2500);
  wnd->OnProcess();
  EXPECT_EQ(wnd->RemainingSeconds(), 3598);
  EXPECT_EQ(MileageState().elapsedSeconds, 2);
  clock->Advance(500);
  wnd->OnProcess();
  EXPECT_EQ(wnd->RemainingSeconds(), 3597);
  // Hidden, the countdown stands still.
  wnd->SetShow(false);
  clock->Advance(5000);
  wnd->OnProcess();
  EXPECT_EQ(wnd->RemainingSeconds(), 3597);
}

TEST_F(MileageWindows, InactiveHidesAndTheOptionKeepsItHidden) {
  UIMileageWnd* wnd = Mileage(1, 10, 0);
  EXPECT_EQ(MileageState().active, 1);
  Mileage(0, 10, 0);
  EXPECT_FALSE(wnd->m_show);
  EXPECT_EQ(mgr->GetWindow(kWndMileage), wnd);
  EXPECT_EQ(MileageState().active, 0);
  MileageState().showMileageWnd = 0;
  Mileage(1, 10, 0);
  EXPECT_FALSE(wnd->m_show);
  // A click asks for the service by name, whatever the counter says.
  wnd->OnLBtnUp(1, 1);
  ASSERT_EQ(packets.size(), 1u);
  std::vector<uint8_t> expected{0x16, 0x0A, 'A', 'M', 'B', 'E', 'R', 'L', 'O', 'D', 'G', 'E'};
  expected.resize(26, 0);
  EXPECT_EQ(packets[0], expected);
}

TEST_F(MileageWindows, TheMailIconTogglesTheInboxAndGoesWithIt) {
  auto* icon = Make<UIOpenMailBoxWnd>(kWndOpenMailBox);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->m_x, mgr->GetScreenWidth() - 234);
  mgr->MakeWindow(kWndRefining);
  icon->SendMsg(nullptr, kMsgButtonClick, UIOpenMailBoxWnd::kIconButton);
  EXPECT_FALSE(IsOpen(kWndMailInbox));
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(2992));
  mgr->DeleteWindow(kWndRefining);
  icon->SendMsg(nullptr, kMsgButtonClick, UIOpenMailBoxWnd::kIconButton);
  EXPECT_TRUE(IsOpen(kWndMailInbox));
  // Clicked again while the inbox is open: the inbox closes, and with it the
  // icon and the menu icon bar's mail mark.
  auto* bar = static_cast<ctest::Host*>(mgr->MakeWindow(kWndMenuIcon));
  icon->SendMsg(nullptr, kMsgButtonClick, UIOpenMailBoxWnd::kIconButton);
  EXPECT_FALSE(IsOpen(kWndMailInbox));
  EXPECT_FALSE(IsOpen(kWndOpenMailBox));
  ASSERT_FALSE(bar->msgs.empty());
  EXPECT_EQ(bar->msgs.back().message, kMsgButtonClick);
  EXPECT_EQ(bar->msgs.back().a, UIMenuIconWnd::kMarkControl);
  EXPECT_EQ(bar->msgs.back().b, kCtrlMenuIconMail);
  EXPECT_EQ(bar->msgs.back().c, 0);
}

TEST_F(MileageWindows, TheRouletteIconAsksUnlessTheRouletteIsOpen) {
  auto* icon = Make<UIOpenRoulletteWnd>(kWndOpenRoulette);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->m_x, mgr->GetScreenWidth() - 187);
  EXPECT_EQ(icon->m_y, 71);
  icon->SendMsg(nullptr, kMsgButtonClick, UIOpenRoulletteWnd::kIconButton);
  mgr->MakeWindow(kWndRoulette);
  icon->SendMsg(nullptr, kMsgButtonClick, UIOpenRoulletteWnd::kIconButton);
  EXPECT_EQ(packets, (std::vector<std::vector<uint8_t>>{{0x19, 0x0A}}));
}

}  // namespace
}  // namespace wtest
