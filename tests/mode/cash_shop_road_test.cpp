// The cash shop end to end on an entered map: the call button made at map
// entry asks the scripted map server for the shop, which answers with a
// catalogue tab and the opening packet; two entries are dragged into the
// basket through the real window manager (one amount typed into the amount
// box), the purchase is confirmed and the server gets one purchase packet
// with both goods; its answer brings the new points, which the shop shows.
// Alt+X then closes the shop and asks for it again.

#include <gtest/gtest.h>

#include <string>

#include "mode/chat/command_switches.h"
#include "net/tolv_connection.h"
#include "platform/text_input.h"
#include "scripted_map_fixture.h"
#include "session/session_inventory.h"
#include "support/fake_servers.h"
#include "support/ui_fakes.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/cash_shop_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/windows_host.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Join;
using testsupport::Pkt;
using testsupport::VarPkt;

class CashShopRoad : public ScriptedMapFixture {
 protected:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id)
      table += id == 1858 ? "Cash %s#\r\n" : "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    SetUITextEngine(&m_engine);
    RegisterGameWindows(Mgr());
    m_oldHost = GetUIWindowsHost();
    UIWindowsHost host = m_oldHost;
    host.messageBox = [](const char*, const char*, bool, int, int) { return kMsgBoxOk; };  // the player says Yes
    SetUIWindowsHost(host);
  }
  void TearDown() override {
    SetUIWindowsHost(m_oldHost);
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    Mgr().DeleteAllWindows();
    SetUITextEngine(nullptr);
    ClearMsgStringTable();
    g_commandSwitches = GameCommandSwitches{};
    ScriptedMapFixture::TearDown();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  void Mouse(int x, int y, bool down, bool up) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = down;
    in.lUp = up;
    Mgr().OnProcess(in);
  }
  // A press on a window point, then the release on another, dropped as the
  // game mode drops its drag.
  void Drag(UIWindow* wnd, int fx, int fy, int tx, int ty) {
    Mouse(wnd->m_x + fx, wnd->m_y + fy, false, false);
    Mouse(wnd->m_x + fx, wnd->m_y + fy, true, false);
    Mouse(wnd->m_x + tx, wnd->m_y + ty, false, false);
    Mouse(wnd->m_x + tx, wnd->m_y + ty, false, true);
    m_mode->DropDragAt(wnd->m_x + tx, wnd->m_y + ty);
  }
  // The key goes through the window manager as the main window hands it over.
  static void AltX() {
    plat::SetHeadlessModifierDown(plat::kVkMenu, true);
    Mgr().OnKeyDown('X', 0x1, true);
    Mgr().OnKeyUp('X');
    plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  }
  bool Drawn(const std::string& text) const {
    for (const auto& call : m_engine.log)
      if (call.text == text) return true;
    return false;
  }
  testsupport::FakeTextEngine m_engine;
  UIWindowsHost m_oldHost;
};

TEST_F(CashShopRoad, TheCallButtonOpensTheShopAndABasketOfTwoGoodsIsBought) {
  g_commandSwitches.cashShop = 1;
  Enter();
  RunFrames(3);
  UIWindow* call = Mgr().GetWindow(kWndCashCall);
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->m_show);

  // The server answers the call with the first tab and the opening packet.
  call->SendMsg(nullptr, kMsgButtonClick, UInCash_CallWnd::kButtonId);
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x0844).empty(); }));
  EXPECT_EQ(m_map.ReceivedOf(0x0844)[0].bytes, Pkt(0x0844).Finish());
  Send(Join({VarPkt(0x08ca).U16(2).U16(0).U16(501).U32(1200).U16(512).U32(300).Finish(),
             Pkt(0x0845).U32(5000).U32(0).Finish()}));
  RunFrames(3);
  auto* shop = dynamic_cast<UInCashWnd*>(Mgr().GetWindow(kWndCashShop));
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->m_itemList.size(), 2u);
  EXPECT_EQ(shop->m_cashPoints, 5000);

  // Pressing the call button while the shop is open asks nothing more.
  call->SendMsg(nullptr, kMsgButtonClick, UInCash_CallWnd::kButtonId);

  // Two of the first good, typed into the amount box, and one of the second.
  Drag(shop, 91, 76, 500, 100);
  auto* box = dynamic_cast<UIItemDropCntWnd*>(Mgr().GetWindow(kWndItemDropCnt));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->m_show);
  box->m_countEdit->SetText("2");
  box->SendMsg(nullptr, kMsgButtonClick, UIItemDropCntWnd::kOkId);
  Drag(shop, 91, 182, 500, 100);
  box->SendMsg(nullptr, kMsgButtonClick, UIItemDropCntWnd::kOkId);
  ASSERT_EQ(SessionInventory().GetShopItemCount(), 2);
  ASSERT_EQ(shop->m_total, 2700);

  shop->SendMsg(nullptr, kMsgButtonClick, UInCashWnd::kBuyId);
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x0848).empty(); }));
  int pumps = 0;
  Until([&pumps] { return ++pumps > 40; });  // a second purchase packet would be here by now
  ASSERT_EQ(m_map.ReceivedOf(0x0848).size(), 1u);
  EXPECT_EQ(m_map.ReceivedOf(0x0848)[0].bytes,
            VarPkt(0x0848).U16(2).U32(0).U32(501).U32(2).U16(0).U32(512).U32(1).U16(0).Finish());
  EXPECT_EQ(m_map.ReceivedOf(0x0844).size(), 1u);
  Send(Pkt(0x0849).U32(501).U16(0).U32(2300).U32(0).Finish());
  RunFrames(3);
  EXPECT_EQ(shop->m_cashPoints, 5000 - 2700);
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
  SetUITextEngine(&m_engine);  // the map's entry set up its own
  m_engine.log.clear();
  shop->OnDraw();
  EXPECT_TRUE(Drawn("Cash 2,300"));

  // Alt+X closes the open shop as its close button does; pressed again it
  // asks the server for the shop.
  AltX();
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x084a).empty(); }));
  EXPECT_EQ(m_map.ReceivedOf(0x084a)[0].bytes, Pkt(0x084a).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndCashShop), nullptr);
  AltX();
  ASSERT_TRUE(Until([this] { return m_map.ReceivedOf(0x0844).size() == 2; }));
  EXPECT_EQ(m_map.ReceivedOf(0x084a).size(), 1u);
}

TEST_F(CashShopRoad, TheCallButtonFollowsItsOptionAtMapEntry) {
  g_commandSwitches.cashShop = 0;
  Enter();
  RunFrames(1);
  UIWindow* call = Mgr().GetWindow(kWndCashCall);
  ASSERT_NE(call, nullptr);
  EXPECT_FALSE(call->m_show);
}

}  // namespace
