// A right press on an item of the player-shop windows, through the real
// window manager: the item information window is asked to show it so that a
// second press on the same item closes it again, as in the cart.
#include <gtest/gtest.h>

#include <functional>

#include "merchant/merchant_fixture.h"
#include "session/session_inventory.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"

namespace wtest {
namespace {

class ShopItemInfo : public MerchantWindowsTest {};

TEST_F(ShopItemInfo, ARightPressAsksForInformationThatASecondPressCloses) {
  const CItemData apple = Priced(4, kApple, 0, 7, 10, 10);
  const struct Case {
    const char* name;
    int window;                  // the window pressed
    std::function<void()> fill;  // puts the apple into it
    int x, y;                    // the apple's place in it
  } cases[] = {
      {"mirror", kWndMirror,
       [&] {
         SessionInventory().AddCartItem(apple);
         mgr->MakeWindow(kWndShopMake);
       },
       CellX(0), CellY(0)},
      {"vending set-up", kWndShopMake,
       [&] {
         SessionInventory().AddCartItem(apple);
         UIWindow* setUp = mgr->MakeWindow(kWndShopMake);
         DropOn(setUp, 20, 60, kDragFromMirror, SessionInventory().GetMirrorItemByIndex(4), 1);
       },
       20, 50},
      {"visited shop", kWndVendShop,
       [&] {
         SessionInventory().AddVisitedShopItem(apple);
         mgr->MakeWindow(kWndVendShop);
       },
       CellX(0, 1), CellY(0, 1)},
      {"visited shop's basket", kWndVendPurchase,
       [&] {
         UIWindow* basket = mgr->MakeWindow(kWndVendPurchase);  // which empties the basket list
         SessionInventory().AddVendItem(apple);
         basket->SendMsg(nullptr, kMsgReread);
       },
       CellX(0, 1), CellY(0, 1)},
      {"own shop", kWndMyVendShop,
       [&] {
         SessionInventory().AddMyVendItem(apple);
         mgr->MakeWindow(kWndMyVendShop);
       },
       CellX(0), CellY(0)},
      {"sale log", kWndVendSaleLog,
       [&] {
         mgr->MakeWindow(kWndVendSaleLog)
             ->SendMsg(nullptr, kMsgSaleLogged, reinterpret_cast<intptr_t>(&apple), 77, 1700000000);
       },
       CellX(0, 1), CellY(0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fill();
    UIWindow* pressed = mgr->GetWindow(c.window);
    ASSERT_NE(pressed, nullptr);
    pressed->Move(300, 200);
    mgr->PutOnTop(pressed);
    EXPECT_EQ(RightPressKeepFlag(pressed, c.x, c.y), 0);
    mgr->DeleteAllWindows();
    SessionInventory().ClearCartItems();
    SessionInventory().ClearMirrorItems();
    SessionInventory().ClearMyVendItems();
    SessionInventory().ClearVendLists();
  }
}

}  // namespace
}  // namespace wtest
