// The own shop's view and the sale log through the real window manager, fed
// by the vending and buying-store packets as the map server sends them: a
// sale shrinks the shop, the last one closes it and hands its place to the
// log; the log's rows, names, times and heights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merchant/merchant_fixture.h"
#include "mode/packets/buying_store_packets.h"
#include "mode/packets/packet_route.h"
#include "mode/packets/vending_packets.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "session/session_inventory.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/merchant/item_log_wnd.h"
#include "windows/merchant/merchant_common.h"
#include "windows/merchant/my_shop_wnd.h"
#include "windows/merchant/shop_make_wnd.h"
#include "world/mode_names.h"

namespace wtest {
namespace {

using Bytes = std::vector<uint8_t>;

class OwnShop : public MerchantWindowsTest {
 protected:
  template <class Family>
  void Feed(Family& family, const Bytes& packet) {
    ASSERT_TRUE(RoutePacket(family, packet.data(), packet.size()));
  }
  UIMerchantItemLogWnd* Log(int id = kWndVendSaleLog) const {
    return dynamic_cast<UIMerchantItemLogWnd*>(mgr->GetWindow(id));
  }

  CVendingPackets vending{game};
  CBuyingStorePackets buying{game};
};

TEST_F(OwnShop, TheLastSaleClosesTheShopAndTheLogTakesItsPlace) {
  SessionInventory().AddMyVendItem(Priced(2, kPotion, 0, 3, 50, 50));
  SessionInventory().AddMyVendItem(Priced(4, kApple, 0, 1, 70, 70));
  auto* own = Make<UIMerchantItemMyShopWnd>(kWndMyVendShop);
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->m_itemList.size(), 2u);
  own->Move(300, 200);

  Feed(vending, PacketWriter(0x09e5).U16(2).U16(3).U32(0).U32(1700000000).U32(150).Finish());
  EXPECT_TRUE(IsOpen(kWndMyVendShop));
  ASSERT_EQ(own->m_itemList.size(), 1u);
  ASSERT_NE(Log(), nullptr);
  EXPECT_EQ(Log()->m_itemList.size(), 1u);
  EXPECT_TRUE(RequestsOf(kReqCloseOwnVending).empty());

  Feed(vending, PacketWriter(0x09e5).U16(4).U16(1).U32(0).U32(1700000100).U32(70).Finish());
  EXPECT_FALSE(IsOpen(kWndMyVendShop));
  EXPECT_EQ(RequestsOf(kReqCloseOwnVending).size(), 1u);
  ASSERT_NE(Log(), nullptr);
  EXPECT_EQ(Log()->m_itemList.size(), 2u);
  EXPECT_EQ(Log()->m_x, 300);
  EXPECT_EQ(Log()->m_y, 200);
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 0);

  // A report of an index the shop no longer holds is still a sale: it is
  // logged, and no second close request goes out.
  Feed(vending, PacketWriter(0x0137).U16(9).U16(1).Finish());
  EXPECT_EQ(Log()->m_itemList.size(), 3u);
  EXPECT_EQ(RequestsOf(kReqCloseOwnVending).size(), 1u);
}

TEST_F(OwnShop, TheSaleSoundIsOnUntilTheOptionIsCleared) {
  EXPECT_EQ(SessionInventory().SaleSoundSwitch(), 1);
  auto* own = Make<UIMerchantItemMyShopWnd>(kWndMyVendShop);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->m_soundCheck, nullptr);
  EXPECT_EQ(own->m_soundCheck->GetCheck(), 1);
  ClickOn(own->m_soundCheck);
  EXPECT_EQ(SessionInventory().SaleSoundSwitch(), 0);
  ClickOn(own->m_soundCheck);
  EXPECT_EQ(SessionInventory().SaleSoundSwitch(), 1);

  // A shop on a chosen cell has its own close button and no sound.
  own->SetPositionShopView();
  EXPECT_EQ(SessionInventory().SaleSoundSwitch(), 0);
  EXPECT_FALSE(own->m_soundCheck->m_show);
  own->SendMsg(nullptr, kMsgButtonClick, kCtrlShopClose);
  EXPECT_FALSE(IsOpen(kWndMyVendShop));
  EXPECT_TRUE(RequestsOf(kReqCloseOwnVending).empty());
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqCloseNpcWindows});
  SessionInventory().SaleSoundSwitch() = 1;
}

TEST_F(OwnShop, TheTimeLeftIsSpelledInDaysHoursMinutesAndSeconds) {
  auto* own = Make<UIMerchantItemMyShopWnd>(kWndMyVendShop);
  ASSERT_NE(own, nullptr);
  own->SetOpenTime(((2 * 24 + 3) * 60 + 4) * 60000 + 5000);
  engine.log.clear();
  Frame(0, 0);
  const auto* drawn = FindDrawn("2d 3h 4m 5s");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->colour & 0xFFFFFFu, 0x000000u);
}

TEST_F(OwnShop, TheBuyingStoreShowsWhatItCanStillSpend) {
  SessionInventory().AddMyVendItem(Priced(1, kApple, 0, 3, 20, 20));
  auto* own = Make<UIMerchantItemMyShopWnd>(kWndMyBuyingStore);
  ASSERT_NE(own, nullptr);
  Feed(buying, PacketWriter(0x09e6).U16(kApple).U16(1).U32(20).U32(880).U32(0).U32(1700000000).Finish());
  EXPECT_EQ(own->m_limit, 880);
  ASSERT_NE(Log(kWndBuyingStoreLog), nullptr);
  // The last piece: the store closes and its log stays.
  Feed(buying, PacketWriter(0x081b).U16(kApple).U16(2).U32(40).Finish());
  EXPECT_FALSE(IsOpen(kWndMyBuyingStore));
  EXPECT_EQ(RequestsOf(kReqCloseOwnBuyingStore).size(), 1u);
  EXPECT_EQ(Log(kWndBuyingStoreLog)->m_itemList.size(), 2u);
}

TEST_F(OwnShop, TradesWithoutATimeShowTheirArrival) {
  SessionInventory().AddMyVendItem(Priced(2, kPotion, 0, 3, 50, 50));
  const uint32_t before = static_cast<uint32_t>(plat::GetTimeSeconds());
  Feed(vending, PacketWriter(0x0137).U16(2).U16(1).Finish());
  const uint32_t after = static_cast<uint32_t>(plat::GetTimeSeconds());
  ASSERT_NE(Log(), nullptr);
  ASSERT_EQ(Log()->m_rowsData.size(), 1u);
  EXPECT_GE(Log()->m_rowsData[0].time, before);
  EXPECT_LE(Log()->m_rowsData[0].time, after);
  EXPECT_EQ(Log()->m_rowsData[0].otherName, "");  // no character id
}

TEST_F(OwnShop, TheLogCutsLongNamesAndSnapsItsHeight) {
  game.NameCache().m_charNames[77] = "Abcdefghijklmnopqrstuvwxyz0123";
  auto* log = Make<UIMerchantItemLogWnd>(kWndVendSaleLog);
  ASSERT_NE(log, nullptr);
  const CItemData sold = Priced(2, kPotion, 0, 1, 50, 1234567);
  log->SendMsg(nullptr, kMsgSaleLogged, reinterpret_cast<intptr_t>(&sold), 77, 1700000000);
  ASSERT_EQ(log->m_rowsData.size(), 1u);
  engine.log.clear();
  Frame(0, 0);
  EXPECT_NE(FindDrawn("Abcdefghijklmnopqrstuvwxy"), nullptr);
  EXPECT_EQ(FindDrawn("Abcdefghijklmnopqrstuvwxyz0123"), nullptr);
  EXPECT_NE(FindDrawn("  1,234,567 Zizu"), nullptr);

  const struct { int wanted, height, rows; } kCases[] = {{200, 184, 4}, {500, 312, 8}, {100, 120, 2}, {336, 312, 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.wanted);
    log->SendMsg(nullptr, kMsgResize, 3, log->m_w, c.wanted);
    EXPECT_EQ(log->m_h, c.height);
    EXPECT_EQ(log->m_rows, c.rows);
  }
  log->SendMsg(nullptr, kMsgButtonClick, kCtrlShopClose);
  EXPECT_FALSE(IsOpen(kWndVendSaleLog));
}

TEST_F(OwnShop, TheCornerGripSnapsTheGridAndItsControlsFollow) {
  auto* own = Make<UIMerchantItemMyShopWnd>(kWndMyBuyingStore);
  ASSERT_NE(own, nullptr);
  struct Case {
    int wantedW, wantedH, w, h, columns, rows;
  };
  for (const Case& c :
       {Case{312, 200, 312, 184, 8, 4}, Case{100, 90, 248, 120, 6, 2}, Case{500, 500, 312, 216, 8, 5}}) {
    SCOPED_TRACE(testing::Message() << c.wantedW << " x " << c.wantedH);
    own->SendMsg(nullptr, kMsgResize, kGripCorner, c.wantedW, c.wantedH);
    EXPECT_EQ(own->m_w, c.w);
    EXPECT_EQ(own->m_h, c.h);
    EXPECT_EQ(own->m_columns, c.columns);
    EXPECT_EQ(own->m_rows, c.rows);
    ASSERT_NE(own->m_scrollBar, nullptr);
    EXPECT_EQ(own->m_scrollBar->m_x, c.w - 15);
    EXPECT_EQ(own->m_scrollBar->m_h, c.h - 38);
    EXPECT_EQ(own->m_buttons[0]->m_x, c.w - 61);
    EXPECT_EQ(own->m_buttons[0]->m_y, c.h - 24);
    EXPECT_EQ(own->m_soundCheck->m_y, c.h - 12);
    EXPECT_EQ(own->m_limitLabel->m_y, c.h - 26);
  }
}

TEST_F(OwnShop, TheBuyingStoresSnapshotSetsItsLimit) {
  auto* own = Make<UIMerchantItemMyShopWnd>(kWndMyBuyingStore);
  ASSERT_NE(own, nullptr);
  const uint8_t limit[4] = {0x40, 0x42, 0x0F, 0x00};  // 1000000
  std::vector<uint8_t> records;
  MakeWindowStateRecord(&records, 21050, nullptr, 0);
  MakeWindowStateRecord(&records, 21052, limit, sizeof limit);
  MakeWindowStateRecord(&records, 21051, nullptr, 0);
  own->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(records.data()),
               static_cast<intptr_t>(records.size()));
  EXPECT_EQ(own->m_limit, 1000000);
  EXPECT_NE(own->m_limitLabel->m_text.find("1,000,000"), std::string::npos);
  // The vending shop's snapshot has no limit record to take.
  auto* vend = Make<UIMerchantItemMyShopWnd>(kWndMyVendShop);
  ASSERT_NE(vend, nullptr);
  vend->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(records.data()),
                static_cast<intptr_t>(records.size()));
  EXPECT_EQ(vend->m_limit, 0);
  EXPECT_EQ(vend->m_limitLabel, nullptr);
}

// The shop windows' check boxes are as wide as their bitmap and label: a
// short label takes no clicks beside it (and a long one is not cut).
TEST_F(OwnShop, TheShopCheckBoxesAreFittedToTheirLabels) {
  struct Case {
    int window;
    const char* label;
    int madeWidth;
  };
  for (const Case& c : {Case{kWndShopMake, "Price warning", 140}, Case{kWndMyVendShop, "Sale sound", 240},
                        Case{kWndMyBuyingStore, "Buy sound", 240}}) {
    SCOPED_TRACE(c.label);
    UIWindow* wnd = mgr->MakeWindow(c.window);
    ASSERT_NE(wnd, nullptr);
    UICheckBox* box = nullptr;
    if (auto* make = dynamic_cast<UIMerchantShopMakeWnd*>(wnd)) box = make->m_warnCheck;
    if (auto* own = dynamic_cast<UIMerchantItemMyShopWnd*>(wnd)) box = own->m_soundCheck;
    ASSERT_NE(box, nullptr);
    const int text = UIWindow::GetTextWidth(c.label, 0, 0, 12, false);
    EXPECT_GT(box->m_w, text);
    EXPECT_LT(box->m_w, text + 40);
    EXPECT_LT(box->m_w, c.madeWidth);
    mgr->DeleteWindow(c.window);
  }
}

}  // namespace
}  // namespace wtest
