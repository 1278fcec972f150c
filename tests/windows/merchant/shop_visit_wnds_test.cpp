// Another player's shop through the real window manager: the list grows with
// its goods, the prices it shows, the basket held to what the shop offers and
// to 30000, the buying store's limit at sale time, the purchase confirmation
// and the countdown of a time-limited shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merchant/merchant_fixture.h"
#include "session/char_status.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/merchant/merchant_common.h"
#include "windows/merchant/merchant_purchase_wnd.h"
#include "windows/merchant/merchant_shop_wnd.h"

namespace wtest {
namespace {

constexpr int kOwner = 2000042;
constexpr int kStore = 77;

class ShopVisit : public MerchantWindowsTest {
 protected:
  // The visited shop's windows as the list packets make them.
  UIMerchantItemShopWnd* OpenShop(int type, std::initializer_list<CItemData> goods) {
    SessionInventory().ClearVisitedShopItems();
    for (const CItemData& item : goods) SessionInventory().AddVisitedShopItem(item);
    auto* shop = Make<UIMerchantItemShopWnd>(type == 1 ? kWndBuyingStoreShop : kWndVendShop);
    basket = Make<UIMerchantItemPurchaseWnd>(type == 1 ? kWndVendBasket2 : kWndVendPurchase);
    if (shop) shop->SendMsg(nullptr, kMsgShopOwner, kOwner);
    if (basket) basket->SendMsg(nullptr, kMsgShopOwner, kOwner, kStore);
    return shop;
  }
  UIMerchantItemPurchaseWnd* basket = nullptr;
};

TEST_F(ShopVisit, TheListGrowsWithItsGoodsInsteadOfScrolling) {
  for (const auto& [goods, rows] : {std::pair{3, 4}, std::pair{9, 9}}) {
    SCOPED_TRACE(goods);
    SessionInventory().ClearVisitedShopItems();
    for (int i = 1; i <= goods; ++i) SessionInventory().AddVisitedShopItem(Priced(i, kApple, 0, 1, 10, 10));
    auto* shop = Make<UIMerchantItemShopWnd>(kWndVendShop);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, kMsgReread);
    EXPECT_EQ(shop->m_rows, rows);
    EXPECT_EQ(shop->m_h, 32 * rows + shop->m_extraHeight);
    EXPECT_EQ(shop->m_scrollBar, nullptr);
    mgr->DeleteWindow(kWndVendShop);
  }
}

TEST_F(ShopVisit, PricesShowBothWhenTheyDiffer) {
  EXPECT_EQ(MerchantPriceText(Priced(1, kApple, 0, 1, 1000, 900)), " 1000 -> 900 ");
  EXPECT_EQ(MerchantPriceText(Priced(1, kApple, 0, 1, 1500, 1500)), " 1,500 ");
  auto* shop = OpenShop(0, {Priced(1, kApple, 0, 2, 1000, 900)});
  ASSERT_NE(shop, nullptr);
  engine.log.clear();
  Frame(0, 0);
  EXPECT_NE(FindDrawn(" 1000 -> 900 "), nullptr);
}

TEST_F(ShopVisit, TheBasketTakesNoMoreThanTheShopHas) {
  SessionStatus().m_charStatus.zizu = 100000;
  auto* shop = OpenShop(0, {Priced(3, kApple, 0, 25, 10, 10)});
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(basket, nullptr);
  SessionInventory().AddVendItem(Priced(3, kApple, 0, 10, 10, 10));
  MarkChat();
  DropOn(basket, 60, 30, kDragFromVendShop, Priced(3, kApple, 0, 25, 10, 10), 1);
  TypeAmount("40");
  EXPECT_EQ(SessionInventory().GetVendItemAmount(3), 25);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Only 25 left.");
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
  ASSERT_EQ(basket->m_itemList.size(), 1u);

  // Beyond the zizu held nothing is added.
  SessionStatus().m_charStatus.zizu = 100;
  SessionInventory().ClearVendItems();
  MarkChat();
  DropOn(basket, 60, 30, kDragFromVendShop, Priced(3, kApple, 0, 25, 10, 10), 1);
  TypeAmount("20");
  EXPECT_EQ(SessionInventory().GetVendItemAmount(3), 0);
  EXPECT_EQ(ChatSinceMark().at(0).text, "Not enough zizu.");
}

TEST_F(ShopVisit, AnEquipmentGoodIsTakenOnceAndWithoutTheAmountBox) {
  SessionStatus().m_charStatus.zizu = 100000;
  OpenShop(0, {Priced(5, kKnife, 4, 1, 500, 500)});
  ASSERT_NE(basket, nullptr);
  DropOn(basket, 60, 30, kDragFromVendShop, Priced(5, kKnife, 4, 1, 500, 500), 1);
  EXPECT_EQ(SessionInventory().GetVendItemAmount(5), 1);
  MarkChat();
  DropOn(basket, 60, 30, kDragFromVendShop, Priced(5, kKnife, 4, 1, 500, 500), 1);
  EXPECT_EQ(ChatSinceMark().at(0).text, "Only one of these.");
  EXPECT_EQ(SessionInventory().GetVendItemAmount(5), 1);
}

TEST_F(ShopVisit, BuyingGoesThroughTheConfirmation) {
  SessionStatus().m_charStatus.zizu = 100000;
  OpenShop(0, {Priced(3, kApple, 0, 25, 10, 10)});
  ASSERT_NE(basket, nullptr);
  SessionInventory().AddVendItem(Priced(3, kApple, 0, 4, 10, 10));
  basket->SendMsg(nullptr, kMsgReread);
  ClickOn(basket->m_buttons[0]);
  EXPECT_FALSE(IsOpen(kWndVendShop));
  EXPECT_FALSE(IsOpen(kWndVendPurchase));
  auto* confirm = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(mgr->GetWindow(kWndVendPurchaseConfirm));
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(RequestsOf(kReqBuyFromVendor).empty());
  ClickOn(confirm->m_buttons[0]);
  const auto buy = RequestsOf(kReqBuyFromVendor);
  ASSERT_EQ(buy.size(), 1u);
  EXPECT_EQ(buy[0].a, kOwner);
  EXPECT_EQ(buy[0].b, kStore);
  EXPECT_FALSE(IsOpen(kWndVendPurchaseConfirm));
  EXPECT_EQ(SessionInventory().GetVendItemCount(), 0);
}

TEST_F(ShopVisit, ASaleAboveTheStoresLimitIsRefusedAndTheWindowsStay) {
  SessionInventory().BuyingStoreItemIds() = {kApple};
  AddInventory(7, kApple, 0, 10);
  auto* store = OpenShop(1, {Priced(1, kApple, 0, 20, 10000, 10000)});
  ASSERT_NE(store, nullptr);
  ASSERT_NE(basket, nullptr);
  store->SendMsg(nullptr, kMsgShopMoneyLimit, 50000);
  mgr->MakeWindow(kWndMirror3);
  SessionInventory().AddVendItem(Priced(7, kApple, 0, 6, 10000, 10000));
  basket->SendMsg(nullptr, kMsgReread);
  ClickOn(basket->m_buttons[0]);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"1740"});
  EXPECT_TRUE(IsOpen(kWndBuyingStoreShop));
  EXPECT_TRUE(IsOpen(kWndVendBasket2));
  EXPECT_TRUE(IsOpen(kWndMirror3));
  EXPECT_TRUE(RequestsOf(kReqSellToBuyingStore).empty());

  store->SendMsg(nullptr, kMsgShopMoneyLimit, 60000);
  ClickOn(basket->m_buttons[0]);
  ASSERT_EQ(RequestsOf(kReqSellToBuyingStore).size(), 1u);
  EXPECT_FALSE(IsOpen(kWndBuyingStoreShop));
  EXPECT_FALSE(IsOpen(kWndMirror3));
}

TEST_F(ShopVisit, TheLastMinuteOfATimedShopIsRed) {
  auto* shop = OpenShop(0, {Priced(1, kApple, 0, 1, 10, 10)});
  ASSERT_NE(shop, nullptr);
  for (const auto& [left, text, colour] :
       {std::tuple{int64_t{59000}, "0d 0h 0m 59s", 0x0000FFu},
        std::tuple{int64_t{((2 * 24 + 3) * 60 + 4) * 60000 + 5000}, "2d 3h 4m 5s", 0x000000u}}) {
    shop->SetOpenTime(left);
    engine.log.clear();
    Frame(0, 0);
    const auto* drawn = FindDrawn(text);
    ASSERT_NE(drawn, nullptr) << text;
    EXPECT_EQ(drawn->colour & 0xFFFFFFu, colour);
  }
}

TEST_F(ShopVisit, TheBottomGripsSnapTheListAndTheBasket) {
  auto* shop = OpenShop(0, {Priced(1, kApple, 0, 1, 10, 10)});
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(basket, nullptr);
  struct Case {
    UIItemBaseWnd* wnd;
    int wantedW, wantedH, w, h;
  };
  for (const Case& c : {Case{shop, 200, 100, 248, 120}, Case{shop, 400, 200, 312, 184}, Case{shop, 300, 500, 280, 312},
                        Case{basket, 330, 250, 312, 248}, Case{basket, 240, 130, 248, 120}}) {
    SCOPED_TRACE(testing::Message() << c.wantedW << " x " << c.wantedH);
    c.wnd->SendMsg(nullptr, kMsgResize, kGripBottom, c.wantedW, c.wantedH);
    EXPECT_EQ(c.wnd->m_w, c.w);
    EXPECT_EQ(c.wnd->m_h, c.h);
    EXPECT_EQ(c.wnd->m_rows, (c.h - 38) / 32);
    EXPECT_EQ(c.wnd->m_columns, 1);
  }
  // The basket's buttons and total follow its new bottom.
  EXPECT_EQ(basket->m_buttons[1]->m_x, basket->m_w - 61);
  EXPECT_EQ(basket->m_buttons[1]->m_y, basket->m_h - 24);
  // The corner grip is not this list's.
  shop->SendMsg(nullptr, kMsgResize, kGripCorner, 312, 312);
  EXPECT_EQ(shop->m_h, 312);
}

TEST_F(ShopVisit, TheBuyingStoresLimitComesBackWithItsSnapshot) {
  auto* store = OpenShop(1, {Priced(1, kApple, 0, 20, 100, 100)});
  ASSERT_NE(store, nullptr);
  store->SendMsg(nullptr, kMsgShopMoneyLimit, 1234567);
  std::vector<char> snapshot;
  store->GetStateSnapshot(&snapshot);
  mgr->DeleteWindow(kWndBuyingStoreShop);
  auto* restored = Make<UIMerchantItemShopWnd>(kWndBuyingStoreShop);
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(restored->m_limit, 0);
  restored->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                    static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(restored->m_limit, 1234567);
  ASSERT_NE(restored->m_limitLabel, nullptr);
  EXPECT_NE(restored->m_limitLabel->m_text.find("1,234,567"), std::string::npos);
  EXPECT_EQ(restored->m_limitLabel->m_y, restored->m_h - 21);
  // A snapshot cut short restores nothing.
  store = restored;
  store->SendMsg(nullptr, kMsgShopMoneyLimit, 5);
  store->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                 static_cast<intptr_t>(snapshot.size() - 7));
  EXPECT_EQ(store->m_limit, 5);
}

}  // namespace
}  // namespace wtest
