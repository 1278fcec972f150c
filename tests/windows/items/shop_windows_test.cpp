// The NPC shop's list and baskets through the real window manager: buying
// (funds, caps, duplicates, the cash shop's limits and confirmations),
// selling and taking items back, the price texts and totals (64-bit), the
// grip's sizes, the layout records and the refused drops.
#include <gtest/gtest.h>

#include <string>

#include "items_fixture.h"
#include "net/replay_mgr.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "support/ui_fakes.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_purchase_wnd.h"
#include "windows/items/item_sell_wnd.h"
#include "windows/items/item_shop_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_layouts.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

// The middle of list row r (one column): the name area and the picture.
constexpr int RowY(int r) { return 17 + 32 * r + 16; }
constexpr int kNameX = 120;
constexpr int kIconX = 56;

class Shop : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndTrade, kWndItemParam, kWndShopChoice});
  }
  void TearDown() override {
    g_replayPlaying = 0;
    ItemWindowsTest::TearDown();
  }
  // An NPC's good as the buy-list packet adds it.
  static void AddGood(int id, int type, int price, int second) {
    SessionInventory().AddShopOffer(CItemSlotRecord{-1, price, second, type, 1, std::to_string(id)}, false);
  }
  // The windows as the shop packets open them.
  void OpenBuy(int cash = 0) {
    list = Make<UIItemShopWnd>(kWndItemShop);
    list->SendMsg(nullptr, 36, 0, cash);
    list->SendMsg(nullptr, 23);
    basket = Make<UIItemPurchaseWnd>(kWndItemPurchase);
    basket->SendMsg(nullptr, 36, cash);
    basket->SendMsg(nullptr, 23);
  }
  void OpenSell() {
    list = Make<UIItemShopWnd>(kWndItemShop);
    list->SendMsg(nullptr, 36, 1, 0);
    list->SendMsg(nullptr, 23);
    sell = Make<UIItemSellWnd>(kWndItemSell);
    sell->SendMsg(nullptr, 23);
  }
  // A good in the purchase basket as earlier drops left it.
  static void InBasket(int index, int id, int type, int count, int price) {
    CItemData item = Item(index, id, type, count);
    item.m_basePrice = item.m_price = price;
    SessionInventory().AddBasketItem(item);
  }
  UIItemShopWnd* list = nullptr;
  UIItemPurchaseWnd* basket = nullptr;
  UIItemSellWnd* sell = nullptr;
};

TEST_F(Shop, MoneyDecidesWhetherAGoodFitsTheBasket) {
  SessionStatus().m_charStatus.zizu = 1000;
  AddGood(kPotion, 0, 300, 300);
  AddGood(kApple, 0, 250, 200);
  InBasket(-1, kJellopy, 3, 1, 800);
  OpenBuy();
  ASSERT_EQ(basket->m_itemList.size(), 1u);

  MarkChat();
  DragBetween(list, kNameX, RowY(0), basket, 100, 40);
  TypeAmount("1");
  auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Not enough zeny.");
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 1);

  DragBetween(list, kNameX, RowY(1), basket, 100, 40);
  TypeAmount("1");
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 2);
  EXPECT_EQ(basket->m_itemList.size(), 2u);
  EXPECT_EQ(basket->m_totalText->m_text, "Total : 1,000 Zizu");
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

TEST_F(Shop, BasketHoldsAtMostThirtyThousandOfAGood) {
  SessionStatus().m_charStatus.zizu = 2000000000;
  AddGood(kPotion, 0, 1, 1);
  InBasket(-1, kPotion, 0, 29990, 1);
  OpenBuy();
  MarkChat();
  DragBetween(list, kIconX, RowY(0), basket, 100, 40);
  TypeAmount("20");
  EXPECT_EQ(SessionInventory().ShopHasItemId("501"), 30000);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "At most 30000.");
}

TEST_F(Shop, EquipmentGoesIntoTheBasketOnceWithoutAskingAnAmount) {
  SessionStatus().m_charStatus.zizu = 100000;
  AddGood(kKnife, 4, 50, 50);
  OpenBuy();
  DragBetween(list, kNameX, RowY(0), basket, 100, 40);
  EXPECT_FALSE(IsOpen(kWndItemDropCnt) && mgr->GetWindow(kWndItemDropCnt)->m_show);
  EXPECT_EQ(SessionInventory().ShopHasItemId("1201"), 1);
  MarkChat();
  game.requests.clear();
  DragBetween(list, kNameX, RowY(0), basket, 100, 40);
  EXPECT_EQ(SessionInventory().ShopHasItemId("1201"), 1);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Only one of these.");
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
}

TEST_F(Shop, TotalsAreSixtyFourBitAndNeverWrapIntoAPurchase) {
  SessionStatus().m_charStatus.zizu = INT32_MAX;
  InBasket(-1, kPotion, 0, 30000, 2000000000);
  InBasket(-1, kApple, 0, 30000, 2000000000);
  AddGood(kJellopy, 3, 1, 1);
  OpenBuy();
  EXPECT_EQ(basket->m_totalText->m_text, "Total : 120,000,000,000,000 Zizu");
  EXPECT_EQ(SessionInventory().GetBasketTotalPrice(), 120000000000000LL);
  MarkChat();
  DragBetween(list, kNameX, RowY(0), basket, 100, 40);
  TypeAmount("1");
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Not enough zeny.");
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 2);
}

TEST_F(Shop, CashShopLimitsGoodsAndConfirmsWithBonusPoints) {
  SessionStatus().m_cashPoints = 500;
  SessionStatus().m_bonusPoints = 300;
  for (int i = 0; i < 10; ++i) InBasket(-1, 20000 + i, 0, 1, 10);
  AddGood(kPotion, 0, 10, 10);
  OpenBuy(1);
  EXPECT_EQ(list->m_h, 312);  // the default saved rectangle
  EXPECT_EQ(list->m_rows, 7);
  MarkChat();
  DragBetween(list, kNameX, RowY(0), basket, 100, 40);
  TypeAmount("1");
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].colour, 0x0000FFu);
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 10);

  // Total 700: without bonus points the cash is short.
  SessionInventory().ShopItems().clear();
  InBasket(-1, kPotion, 0, 1, 700);
  basket->SendMsg(nullptr, 23);
  EXPECT_EQ(basket->m_totalText->m_text, "Total : 700 \xC4\xB3\xBD\xC3");
  game.requests.clear();
  ClickOn(basket->m_buttons[0]);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cash is short.");
  EXPECT_TRUE(game.requests.empty());

  boxes.clear();
  basket->m_bonusEdit->SetText("200");
  ClickOn(basket->m_buttons[0]);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Pay 500 and 200 points?");
  EXPECT_EQ(game.Codes(), std::vector<int>{250});
  EXPECT_EQ(game.requests[0].a, 200);
  EXPECT_EQ(std::string(basket->m_bonusEdit->GetText()), "0");
  EXPECT_TRUE(IsOpen(kWndItemPurchase));  // a cash purchase keeps the windows

  // Enter keeps the entry within the bonus points.
  basket->m_bonusEdit->SetText("5000");
  basket->SendMsg(nullptr, 0);
  EXPECT_EQ(std::string(basket->m_bonusEdit->GetText()), "300");
}

TEST_F(Shop, BuyAndCancelCloseTheShop) {
  AddGood(kPotion, 0, 10, 10);
  InBasket(-1, kPotion, 0, 2, 10);
  OpenBuy();
  ClickOn(basket->m_buttons[0]);
  EXPECT_EQ(game.Codes(), (std::vector<int>{34, 40}));
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);

  AddGood(kPotion, 0, 10, 10);
  OpenBuy();
  game.requests.clear();
  ClickOn(basket->m_buttons[1]);
  EXPECT_EQ(game.Codes(), std::vector<int>{40});
  EXPECT_FALSE(IsOpen(kWndItemShop));
  EXPECT_FALSE(IsOpen(kWndItemPurchase));
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);
}

TEST_F(Shop, SellingMovesStacksAndQuickMoveBringsThemBack) {
  AddInventory(5, kJellopy, 3, 10);
  SessionInventory().AddShopOffer(CItemSlotRecord{5, 100, 120, 3, 1, "909"}, true);
  OpenSell();
  ASSERT_EQ(list->m_itemList.size(), 1u);
  EXPECT_TRUE(list->m_quickMove->m_show && !list->m_quickMove->m_hide);

  DragBetween(list, kNameX, RowY(0), sell, 100, 40);
  TypeAmount("3");
  EXPECT_EQ(SessionInventory().GetShopBasketAmount(5), 7);
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 3);
  DragBetween(list, kNameX, RowY(0), sell, 100, 40);
  TypeAmount("2");
  EXPECT_EQ(SessionInventory().GetSellItemCount(), 1);  // one record of 5
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 5);
  EXPECT_EQ(sell->m_totalText->m_text, "Total : 600 Zizu");
  engine.log.clear();
  sell->Invalidate();
  Frame(0, 0);
  EXPECT_NE(FindDrawn(" 100 -> 120 Zizu"), nullptr);

  // Back with the quick-move option: no amount asked, the whole stack returns.
  ClickOn(list->m_quickMove);
  EXPECT_EQ(mgr->m_shopQuickMove, 1);
  DragBetween(sell, kNameX, RowY(0), list, 100, 40);
  EXPECT_EQ(SessionInventory().GetShopBasketAmount(5), 10);
  EXPECT_EQ(SessionInventory().GetSellItemCount(), 0);
  EXPECT_TRUE(sell->m_itemList.empty());

  // A double click in the list moves the whole stack at once.
  const auto [x, y] = ScreenOf(list, kNameX, RowY(0));
  Frame(x, y);
  UIMouseInput in;
  in.x = x;
  in.y = y;
  in.lDblClk = true;
  mgr->OnProcess(in);
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 10);

  // The sale: request 35, then the shop closes.
  game.requests.clear();
  ClickOn(sell->m_buttons[0]);
  EXPECT_EQ(game.Codes(), (std::vector<int>{35, 40}));
  EXPECT_FALSE(IsOpen(kWndItemSell));
}

// A quick move by double click drops without the window manager, so the
// window records the drop itself: playback repeats it on the same window
// with the same drag. Nothing is recorded while no recording runs.
TEST_F(Shop, QuickMovesByDoubleClickAreRecordedForReplays) {
  AddInventory(5, kJellopy, 3, 10);
  SessionInventory().AddShopOffer(CItemSlotRecord{5, 100, 120, 3, 1, "909"}, true);
  OpenSell();
  ClickOn(list->m_quickMove);
  testsupport::FakeReplaySink replay;
  DoubleClickAt(list, kNameX, RowY(0));
  ASSERT_EQ(SessionInventory().GetSellPaneAmount(5), 10);
  EXPECT_TRUE(replay.records.empty());

  replay.recording = true;
  DoubleClickAt(sell, kNameX, RowY(0));  // back into the list
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 0);
  DoubleClickAt(list, kNameX, RowY(0));  // and into the basket again
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 10);
  const std::vector<RecordedDrop> drops = RecordedDrops(replay.records);
  ASSERT_EQ(drops.size(), 2u);
  struct Want {
    int window, sourceKind;
  };
  const Want wants[] = {{kWndItemShop, kDragFromSell}, {kWndItemSell, kDragFromShopList}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drops[i].window, wants[i].window);
    EXPECT_EQ(std::vector<int>({drops[i].x, drops[i].y}), std::vector<int>({kNameX, RowY(0)}));
    EXPECT_EQ(drops[i].drag.sourceKind, wants[i].sourceKind);
    EXPECT_EQ(drops[i].drag.indexOrSkillId, 5);
    EXPECT_EQ(drops[i].drag.count, 10);
    EXPECT_EQ(drops[i].drag.itemId, "909");
  }
}

// An ordinary drag released over a window goes through the window manager,
// which records the drop on the window it reaches, at the point in that
// window's coordinates; nothing is recorded while no recording runs.
TEST_F(Shop, DragsDroppedOnAWindowAreRecordedForReplays) {
  AddInventory(5, kJellopy, 3, 10);
  SessionInventory().AddShopOffer(CItemSlotRecord{5, 100, 120, 3, 1, "909"}, true);
  OpenSell();
  testsupport::FakeReplaySink replay;
  DragBetween(list, kNameX, RowY(0), sell, 100, 40);
  TypeAmount("3");
  EXPECT_TRUE(replay.records.empty());

  replay.recording = true;
  DragBetween(list, kNameX, RowY(0), sell, 120, 50);
  TypeAmount("2");
  ASSERT_EQ(SessionInventory().GetSellPaneAmount(5), 5);
  const std::vector<RecordedDrop> drops = RecordedDrops(replay.records);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].window, kWndItemSell);
  EXPECT_EQ(std::vector<int>({drops[0].x, drops[0].y}), std::vector<int>({120, 50}));
  EXPECT_EQ(drops[0].drag.sourceKind, kDragFromShopList);
  EXPECT_EQ(drops[0].drag.indexOrSkillId, 5);
  EXPECT_EQ(drops[0].drag.itemId, "909");
}

TEST_F(Shop, SaleIsNotSentForItemsNoLongerHeld) {
  AddInventory(5, kJellopy, 3, 10);
  SessionInventory().AddShopOffer(CItemSlotRecord{5, 100, 100, 3, 1, "909"}, true);
  OpenSell();
  DragBetween(list, kNameX, RowY(0), sell, 100, 40);
  TypeAmount("10");
  SessionInventory().RemoveInventoryItemAmount(5, 4);
  ClickOn(sell->m_buttons[0]);
  EXPECT_EQ(game.Codes(), (std::vector<int>{18, 18, 40}));
  EXPECT_EQ(SessionInventory().GetSellItemCount(), 0);
}

TEST_F(Shop, PricesShowOneOrBothFormsWithTheShopsLetter) {
  AddGood(kPotion, 0, 1200, 1200);
  AddGood(kApple, 0, 1500, 1200);
  OpenBuy();
  engine.log.clear();
  list->Invalidate();
  Frame(0, 0);
  EXPECT_NE(FindDrawn(" 1,200 Z"), nullptr);
  EXPECT_NE(FindDrawn(" 1500 -> 1,200 Z"), nullptr);
  // Goods carry no amount: their pictures show no number and a drag holds one.
  PressAt(list, kIconX, RowY(1));
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromShopList);
  EXPECT_EQ(game.Drag().m_drag.count, 1);
  EXPECT_EQ(list->m_selected, 1);
  const auto [x, y] = ScreenOf(list, kIconX, RowY(1));
  Frame(x, y, false, true);
  for (int i = 0; i < 12; ++i) Frame(x, y);
  EXPECT_EQ(BalloonText(), "Apple 1500 -> 1,200 Zizu");
}

TEST_F(Shop, WrongDropsAreIgnoredOrRefused) {
  AddInventory(5, kJellopy, 3, 10);
  SessionInventory().AddShopOffer(CItemSlotRecord{5, 100, 100, 3, 1, "909"}, true);
  OpenSell();
  // A purchase-basket item in sell mode: ignored, the drag stays.
  game.BeginItemDrag(kDragFromPurchase, Item(-1, kPotion, 0, 1), 1, -1);
  ReleaseAt(list, 100, 40);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromPurchase);
  // From the inventory: refused.
  game.BeginItemDrag(kDragFromInventory, Item(5, kJellopy, 3, 10), 10, -1);
  ReleaseAt(list, 100, 40);
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
  ReleaseAt(sell, 100, 40);
  // While trading every drop is refused.
  mgr->MakeWindow(kWndTrade);
  game.requests.clear();
  game.BeginItemDrag(kDragFromShopList, Item(5, kJellopy, 3, 10), 1, -1);
  ReleaseAt(sell, 100, 40);
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
  EXPECT_EQ(SessionInventory().GetSellItemCount(), 0);
}

TEST_F(Shop, ReplayPlaybackOnlyMovesTheSelection) {
  AddGood(kPotion, 0, 10, 10);
  OpenBuy();
  g_replayPlaying = 1;
  PressAt(list, kNameX, RowY(0));
  EXPECT_EQ(list->m_selected, 0);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

TEST_F(Shop, GripSizesAndRowsOfTheList) {
  OpenBuy();
  struct Case {
    int wantW, wantH, w, h;
  };
  for (const Case c : {Case{300, 200, 280, 184}, Case{240, 100, 248, 120}, Case{400, 400, 312, 312}}) {
    list->SendMsg(nullptr, 14, 7, c.wantW, c.wantH);
    EXPECT_EQ(list->m_w, c.w);
    EXPECT_EQ(list->m_h, c.h);
  }
  list->SendMsg(nullptr, 14, 7, 280, 312);
  EXPECT_EQ(list->m_rows, 8);
  list->SendMsg(nullptr, 36, 0, 1);
  EXPECT_EQ(list->m_rows, 7);
  list->SendMsg(nullptr, 36, 1, 0);
  EXPECT_EQ(list->m_rows, 8);
  // The baskets resize with their bottom grip only.
  EXPECT_EQ(basket->m_h, 152);  // the default saved rectangle
  basket->SendMsg(nullptr, 14, 7, 312, 200);
  EXPECT_EQ(basket->m_h, 152);
  basket->SendMsg(nullptr, 14, 3, 312, 200);
  EXPECT_EQ(basket->m_w, 312);
  EXPECT_EQ(basket->m_h, 184);
  EXPECT_EQ(basket->m_buttons[0]->m_x, 312 - 106);
}

// The shop packets make the basket again while it is open (another NPC's list,
// a resent cash list): it comes back into view with its parameter strip.
TEST_F(Shop, EveryMakeOfTheBasketShowsItWithItsParameterStrip) {
  OpenBuy();
  EXPECT_TRUE(IsOpen(kWndItemParam));
  basket->SetShow(false);
  mgr->DeleteWindow(kWndItemParam);
  Frame(0, 0);
  EXPECT_EQ(mgr->MakeWindow(kWndItemPurchase), basket);
  EXPECT_TRUE(basket->m_show);
  EXPECT_TRUE(IsOpen(kWndItemParam));
}

TEST_F(Shop, LayoutRecordsOutsideTheScreenTakeTheirDefaults) {
  auto* record = dynamic_cast<ShopLayoutRecord*>(mgr->FindLayoutRecord("ITEMSHOPWNDINFO"));
  ASSERT_NE(record, nullptr);
  record->rect = WindowLayoutRecord{700, 500, 280, 200};
  OpenBuy();
  EXPECT_EQ(list->m_x, 0);
  EXPECT_EQ(list->m_y, 120);
  EXPECT_EQ(list->m_h, 312);
  list->Move(20, 30);
  list->StoreInfo();
  EXPECT_EQ(record->rect.x, 20);
  EXPECT_EQ(record->rect.y, 30);
}

TEST_F(Shop, SnapshotsRecordAndRestoreTheOpenShop) {
  OpenBuy();
  std::vector<char> bytes;
  basket->GetStateSnapshot(&bytes);
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 20700 & 0xFF);
  mgr->DeleteWindow(kWndItemShop);
  Frame(0, 0);
  basket->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(bytes.data()), static_cast<intptr_t>(bytes.size()));
  EXPECT_TRUE(IsOpen(kWndItemShop));
  // Foreign records restore nothing.
  mgr->DeleteWindow(kWndItemShop);
  Frame(0, 0);
  bytes[0] = 1;
  basket->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(bytes.data()), static_cast<intptr_t>(bytes.size()));
  EXPECT_FALSE(IsOpen(kWndItemShop));
}

}  // namespace
}  // namespace wtest
