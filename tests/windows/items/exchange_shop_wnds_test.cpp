// The exchange shop (limited stock, weights, the result list) and the item
// exchange choice through the real window manager and the amount box.
#include "windows/items/exchange_shop_wnds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items_fixture.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "support/ui_fakes.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int RowY(int r) { return 17 + 32 * r + 16; }
constexpr int kNameX = 120;

class ExchangeShopWnds : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndTrade, kWndItemParam});
    SessionStatus().m_charStatus.zizu = 1000000;
    SessionStatus().m_charStatus.maxWeight = 1000;
    SessionStatus().m_charStatus.weight = 0;
  }
  // A good as the market list packet adds it: stock and unit weight.
  static void Good(int id, int type, int price, int stock, int unitWeight) {
    SessionInventory().AddExchangeShopOffer(CItemSlotRecord{-1, price, price, type, 1, std::to_string(id)}, stock,
                                            unitWeight);
  }
  void Open() {
    list = Make<UIParaItemShopWnd>(kWndParaItemShop);
    list->SendMsg(nullptr, kMsgShopMode, 0, 0);
    list->SendMsg(nullptr, kMsgReread);
    basket = Make<UIParaItemPurchaseWnd>(kWndParaItemPurchase);
    basket->SendMsg(nullptr, kMsgShopMode, 0, 0);
    basket->SendMsg(nullptr, kMsgReread);
  }
  void Buy(int row, const char* amount) {
    DragBetween(list, kNameX, RowY(row), basket, 100, 40);
    if (amount) TypeAmount(amount);
  }
  UIParaItemShopWnd* list = nullptr;
  UIParaItemPurchaseWnd* basket = nullptr;
};

TEST_F(ExchangeShopWnds, StockLimitsTheBasketAndGoodsComeBack) {
  Good(kPotion, 0, 10, 5, 1);
  Good(kApple, 0, 20, 9, 1);
  Open();
  MarkChat();
  Buy(0, "8");
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Not that many left.");
  EXPECT_EQ(SessionInventory().ShopHasItemId("501"), 5);
  // The good is sold out: it leaves the list, the apple stays.
  ASSERT_EQ(list->m_itemList.size(), 1u);
  EXPECT_EQ(list->m_itemList[0].GetIdNumber(), kApple);
  EXPECT_EQ(basket->m_totalText->m_text, "Total : 50 Zizu");

  // Taking three back puts the good into the list again, with that stock.
  DragBetween(basket, kNameX, RowY(0), list, 100, 40);
  TypeAmount("3");
  EXPECT_EQ(SessionInventory().ShopHasItemId("501"), 2);
  ASSERT_EQ(list->m_itemList.size(), 2u);
  EXPECT_EQ(list->m_itemList[1].GetIdNumber(), kPotion);
  EXPECT_EQ(list->m_itemList[1].m_count, 3);
  // The returned good keeps its weight: buying it again weighs as before.
  Buy(1, "3");
  EXPECT_EQ(SessionInventory().GetExchangeBasketWeight(), 5);
}

TEST_F(ExchangeShopWnds, BasketHoldsAtMostThirtyThousandOfAGood) {
  Good(kPotion, 0, 1, 30010, 0);
  Open();
  Buy(0, "29990");
  EXPECT_EQ(SessionInventory().ShopHasItemId("501"), 29990);
  MarkChat();
  Buy(0, "15");
  EXPECT_EQ(SessionInventory().ShopHasItemId("501"), 30000);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "At most 30000.");
  // What the cap kept back stays in the list.
  ASSERT_EQ(list->m_itemList.size(), 1u);
  EXPECT_EQ(list->m_itemList[0].m_count, 10);
}

TEST_F(ExchangeShopWnds, CarryingWeightBoundsThePurchase) {
  // Apples first, then jellopies, both of one unit weight. Weights beyond
  // 65,535 count whole: neither one good nor the basket wraps to a light
  // weight that would pass the check.
  struct Case {
    int maxWeight, carried, unitWeight;
    const char* apples;  // nullptr: none
    const char* jellopies;
    int basketBefore;
    bool accepted;
  };
  const Case cases[] = {
      {1000, 900, 10, "5", "5", 50, true},      {1000, 900, 10, "5", "6", 50, false},
      {65000, 0, 1000, nullptr, "65", 0, true}, {65000, 0, 1000, nullptr, "70", 0, false},
      {65000, 0, 1000, "60", "5", 60000, true}, {65000, 0, 1000, "60", "10", 60000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxWeight << " " << c.jellopies);
    SessionStatus().m_charStatus.maxWeight = c.maxWeight;
    SessionStatus().m_charStatus.weight = c.carried;
    SessionInventory().ClearShopLists();
    Good(kApple, 0, 1, 100, c.unitWeight);
    Good(kJellopy, 3, 1, 100, c.unitWeight);
    Open();
    if (c.apples) Buy(0, c.apples);
    ASSERT_EQ(SessionInventory().GetExchangeBasketWeight(), c.basketBefore);
    MarkChat();
    Buy(1, c.jellopies);
    EXPECT_EQ(SessionInventory().ShopHasItemId("909") > 0, c.accepted);
    ASSERT_EQ(ChatSinceMark().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(ChatSinceMark()[0].text, "Too heavy.");
    }
  }
  // Zizu short.
  SessionInventory().ClearShopLists();
  SessionStatus().m_charStatus.zizu = 5;
  Good(kJellopy, 3, 10, 100, 0);
  Open();
  MarkChat();
  Buy(0, "1");
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Not enough zeny.");
}

TEST_F(ExchangeShopWnds, EquipmentGoesInOnceWithoutTheAmountBox) {
  Good(kShirt, 5, 10, 3, 1);
  Open();
  Buy(0, nullptr);
  EXPECT_EQ(SessionInventory().ShopHasItemId("2301"), 1);
  MarkChat();
  Buy(0, nullptr);
  EXPECT_EQ(SessionInventory().ShopHasItemId("2301"), 1);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Only one of these.");
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

TEST_F(ExchangeShopWnds, NumberedEquipmentIsAGoodOfItsOwnPerEntry) {
  // The long list form: the same shirt twice, told apart by the entry index.
  for (int entry : {7, 8}) SessionInventory().AddExchangeShopOffer(CItemSlotRecord{entry, 10, 10, 5, 1, "2301"}, 3, 1);
  Open();
  Buy(0, nullptr);
  MarkChat();
  Buy(1, nullptr);
  EXPECT_TRUE(ChatSinceMark().empty());
  EXPECT_EQ(SessionInventory().GetBasketItemAmount(7), 1);
  EXPECT_EQ(SessionInventory().GetBasketItemAmount(8), 1);
  Buy(0, nullptr);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Only one of these.");
  EXPECT_EQ(SessionInventory().GetBasketItemAmount(7), 1);
}

TEST_F(ExchangeShopWnds, BasketButtonsBuyOrCloseTheShop) {
  Good(kPotion, 0, 10, 5, 1);
  Open();
  ClickOn(basket->m_buttons[1]);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqSpecialShopClose, kReqCloseNpcWindows}));
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);

  struct Case {
    uint8_t flag;
    int request;
  };
  for (const Case& c : {Case{0, kReqSpecialBuy}, Case{1, kReqExchangeBuy}}) {
    SCOPED_TRACE(c.flag);
    game.requests.clear();
    CItemData item = Item(-1, kPotion, 0, 2);
    item.m_matchByIndex = c.flag;
    SessionInventory().AddBasketItem(item);
    ClickOn(basket->m_buttons[0]);
    EXPECT_EQ(game.Codes(), std::vector<int>{c.request});
    EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
  }
}

TEST_F(ExchangeShopWnds, ResultListSizesItselfByTheGoodsSold) {
  struct Case {
    int goods;
    int height;
  };
  const Case cases[] = {{1, 120}, {2, 120}, {4, 184}, {7, 280}, {12, 312}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    EXPECT_EQ(std::min(UIParaResultWnd::HeightFor(c.goods), UIParaResultWnd::kMaxHeight), c.height);
    auto* result = Make<UIParaResultWnd>(kWndParaResult);
    ASSERT_NE(result, nullptr);
    for (int i = 0; i < c.goods; ++i) {
      CItemData sold = Item(0, kPotion, 0, 0);
      sold.m_price = sold.m_basePrice = 1500;
      result->AddResultItem(sold, 2);
    }
    result->SendMsg(nullptr, kMsgShopMode, UIParaResultWnd::HeightFor(c.goods));
    result->SendMsg(nullptr, kMsgReread);
    EXPECT_EQ(result->m_h, c.height);
    EXPECT_EQ(result->m_rows, (c.height - 46) / 32);
    EXPECT_EQ(result->m_x, 400 - result->m_w / 2);  // centred
    EXPECT_EQ(result->m_totalText->m_text, "Total : " + MoneyText(int64_t{c.goods} * 3000) + " Zizu");
    mgr->DeleteWindow(kWndParaResult);
  }
  // OK closes the shop on the server and every shop window here.
  auto* result = Make<UIParaResultWnd>(kWndParaResult);
  Good(kPotion, 0, 10, 5, 1);
  game.requests.clear();
  ClickOn(result->m_buttons[0]);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqSpecialShopClose, kReqCloseNpcWindows}));
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);
}

class ExchangeChoiceWnds : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndTrade});
  }
  void Open(uint32_t kind) {
    list = Make<UIItemShopWnd2>(kWndItemShop2);
    list->SendMsg(nullptr, kMsgShopMode, 1, 0);
    list->SendMsg(nullptr, kMsgReread);
    chosen = Make<UIItemSellWnd2>(kWndItemSell2);
    chosen->SendMsg(nullptr, kMsgReread, kind);
  }
  void Candidate(int index, int id, int type, int count) {
    AddInventory(index, id, type, count);
    SessionInventory().AddShopOffer(CItemSlotRecord{index, 1, 2, type, 1, std::to_string(id)}, true);
  }
  UIItemShopWnd2* list = nullptr;
  UIItemSellWnd2* chosen = nullptr;
};

TEST_F(ExchangeChoiceWnds, AStackChosenInPartsMakesOneRecord) {
  Candidate(5, kJellopy, 3, 12);
  Open(2);
  EXPECT_EQ(chosen->m_listKind, 2u);
  DragBetween(list, kNameX, RowY(0), chosen, 100, 40);
  TypeAmount("5");
  DragBetween(list, kNameX, RowY(0), chosen, 100, 40);
  TypeAmount("7");
  EXPECT_EQ(SessionInventory().GetSellItemCount(), 1);
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 12);
  EXPECT_TRUE(list->m_itemList.empty());
  ASSERT_EQ(chosen->m_itemList.size(), 1u);
  EXPECT_EQ(chosen->m_totalText->m_text, "");
  // No prices in either list.
  engine.log.clear();
  chosen->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(FindDrawn(" 1 -> 2 Zizu"), nullptr);

  // Back to the list: the amount returns to the candidate.
  DragBetween(chosen, kNameX, RowY(0), list, 100, 40);
  TypeAmount("4");
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 8);
  EXPECT_EQ(SessionInventory().GetShopBasketAmount(5), 4);
}

// Both lists draw a name in its coloured pieces on one line with a white
// shadow, as the exchange basket does, not fitted into the price column's
// room: the lists show no prices.
TEST_F(ExchangeChoiceWnds, NamesAreDrawnInPiecesWithAWhiteShadow) {
  Candidate(5, kJellopy, 3, 2);
  Candidate(6, kApple, 0, 1);
  Open(2);
  DragBetween(list, kNameX, RowY(1), chosen, 100, 40);
  ASSERT_EQ(chosen->m_itemList.size(), 1u);
  engine.log.clear();
  list->Invalidate();
  chosen->Invalidate();
  Frame(0, 0);
  // Jellopy is left in the list, the apple was chosen.
  for (const char* name : {"Jellopy", "Apple"}) {
    SCOPED_TRACE(name);
    std::vector<std::pair<int, int>> shadow, text;
    for (const auto& call : engine.log) {
      if (call.text != name) continue;
      (call.colour == 0xFFFFFFu ? shadow : text).emplace_back(call.x, call.y);
    }
    ASSERT_EQ(shadow.size(), 1u);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(shadow[0], std::make_pair(text[0].first + 1, text[0].second + 1));
  }
}

// The tooltips of both lists keep to the plain forms with the amount, also
// for an item with random options.
TEST_F(ExchangeChoiceWnds, TooltipsShowNameAmountAndPricesOnly) {
  CItemData shirt = Item(7, kShirt, 5, 1);
  shirt.m_optionCount = 2;
  SessionInventory().UpdateInventoryItem(shirt, true);
  SessionInventory().AddShopOffer(CItemSlotRecord{7, 1, 2, 5, 1, std::to_string(kShirt)}, true);
  Open(2);
  const auto hover = [this](UIWindow* wnd) {
    const auto [x, y] = ScreenOf(wnd, 56, RowY(0));  // over the icon
    for (int i = 0; i < 12; ++i) Frame(x, y);
    return BalloonText();
  };
  EXPECT_EQ(hover(list), "Cotton Shirt [1] 1 ea 1 -> 2 Zizu");
  DragBetween(list, kNameX, RowY(0), chosen, 100, 40);
  ASSERT_EQ(chosen->m_itemList.size(), 1u);
  EXPECT_EQ(hover(chosen), "Cotton Shirt [1] 1 ea 1 -> 2 Zizu");
}

// The quick moves by double click between the candidates and the chosen
// list are recorded as drops for replays, each on the window it reaches.
TEST_F(ExchangeChoiceWnds, QuickMovesByDoubleClickAreRecordedForReplays) {
  Candidate(5, kJellopy, 3, 12);
  Open(2);
  mgr->m_shopQuickMove = 1;
  testsupport::FakeReplaySink replay;
  replay.recording = true;
  DoubleClickAt(list, kNameX, RowY(0));
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 12);
  DoubleClickAt(chosen, kNameX, RowY(0));
  EXPECT_EQ(SessionInventory().GetSellPaneAmount(5), 0);
  const std::vector<RecordedDrop> drops = RecordedDrops(replay.records);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(std::vector<int>({drops[0].window, drops[0].drag.sourceKind, drops[0].drag.count}),
            std::vector<int>({kWndItemSell2, kDragFromShopList, 12}));
  EXPECT_EQ(std::vector<int>({drops[1].window, drops[1].drag.sourceKind, drops[1].drag.count}),
            std::vector<int>({kWndItemShop2, kDragFromSell, 12}));
}

TEST_F(ExchangeChoiceWnds, ExchangeAndCancelSendTheListKindAndClose) {
  struct Case {
    int answer;  // of the confirmation; 0: the cancel button
    int request;
  };
  const Case cases[] = {{kMsgBoxOk, kReqSellToNpc}, {kMsgBoxCancel, kReqEmptySaleToNpc}, {0, kReqEmptySaleToNpc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SessionInventory().ClearShopLists();
    SessionInventory().ClearInventory();
    Candidate(5, kJellopy, 3, 1);
    Open(7);
    DragBetween(list, kNameX, RowY(0), chosen, 100, 40);
    ASSERT_EQ(SessionInventory().GetSellItemCount(), 1);
    game.requests.clear();
    boxes.clear();
    boxAnswer = c.answer;
    ClickOn(chosen->m_buttons[c.answer ? 0 : 1]);
    ASSERT_EQ(RequestsOf(c.request).size(), 1u);
    EXPECT_EQ(RequestsOf(c.request)[0].a, 7);
    EXPECT_EQ(boxes.size(), c.answer ? 1u : 0u);
    EXPECT_FALSE(IsOpen(kWndItemShop2));
    EXPECT_FALSE(IsOpen(kWndItemSell2));
    EXPECT_EQ(SessionInventory().GetSellItemCount(), 0);
  }
  // Nothing chosen: the exchange button does nothing.
  Candidate(6, kApple, 0, 1);
  Open(7);
  game.requests.clear();
  ClickOn(chosen->m_buttons[0]);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(IsOpen(kWndItemSell2));
}

TEST_F(ExchangeChoiceWnds, SnapshotKeepsTheListKind) {
  Candidate(5, kJellopy, 3, 3);
  Open(2);
  std::vector<char> snapshot;
  chosen->GetStateSnapshot(&snapshot);
  mgr->DeleteWindow(kWndItemShop2);
  mgr->DeleteWindow(kWndItemSell2);
  auto* restored = Make<UIItemSellWnd2>(kWndItemSell2);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->m_listKind, 0u);
  restored->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                    static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(restored->m_listKind, 2u);
  EXPECT_TRUE(IsOpen(kWndItemShop2));
  // A snapshot of another window changes nothing.
  mgr->DeleteWindow(kWndItemSell2);
  auto* other = Make<UIItemSellWnd2>(kWndItemSell2);
  const std::vector<char> wrong = {0x10, 0x51, 0, 0, 0, 0};
  other->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(wrong.data()),
                 static_cast<intptr_t>(wrong.size()));
  EXPECT_EQ(other->m_listKind, 0u);
}

}  // namespace
}  // namespace wtest
