// The cash shop and its call button through the real window manager: the
// tab kept in the registry, pages of eight, the search, the special-offer
// tab's stock, the basket's scrolling and amounts, the purchase's checks and
// its packet byte for byte, and the server's answer.
#include "windows/items/cash_shop_wnd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "items_fixture.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

// The middle of catalogue cell c (0..7) and a point of the basket's column.
constexpr int CellPointX(int c) { return (c < 4 ? 71 : 257) + 20; }
constexpr int CellPointY(int c) { return 56 + 106 * (c % 4) + 20; }
constexpr int kBasketX = 500;
constexpr int BasketRowY(int r) { return 56 + 106 * r + 20; }

class CashShopWnd : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    plat::ReloadRegistry();  // this test's own, empty store
    RegisterStandIns({kWndTrade, kWndItemShop});
  }
  void TearDown() override {
    ItemWindowsTest::TearDown();
    plat::ReloadRegistry();
  }
  // A catalogue entry as the tab-list packet makes it.
  static void Entry(int tab, int id, int price, int stock = 0) {
    CItemData item;
    item.m_type = 4;
    item.m_index = -1;
    item.m_identified = 1;
    item.m_price = item.m_basePrice = price;
    item.m_count = stock;
    item.m_wearState = static_cast<int16_t>(tab == UInCashWnd::kSpecialTab ? 8 : tab);
    item.SetItemId(id);
    item.SetName(item.GetItemName().c_str());
    SessionInventory().TabItemLists()[static_cast<size_t>(tab)].push_back(item);
  }
  static void StoreTab(uint32_t tab) {
    auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + "\\CashShop");
    ASSERT_TRUE(key);
    key->SetDword("CASH_CATEGORY", tab);
  }
  void Open(int cash = 0, int free = 0) {
    shop = Make<UInCashWnd>(kWndCashShop);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, kMsgCashShopOpen, cash, free);
  }
  // The button's push as it gives it (the bench has none of these
  // pictures, so the buttons have no size to click on).
  void Press(int id) {
    for (UIBitmapButton* button : shop->m_controls)
      if (button && button->m_id == id) {
        shop->SendMsg(button, kMsgButtonClick, id);
        return;
      }
    FAIL() << "no button " << id;
  }
  // Drags catalogue cell c into the basket and types the amount.
  void Buy(int c, const std::string& amount) {
    DragBetween(shop, CellPointX(c), CellPointY(c), shop, kBasketX, 100);
    TypeAmount(amount);
  }
  std::vector<uint8_t> LastPacket() const { return packets.empty() ? std::vector<uint8_t>{} : packets.back(); }
  UInCashWnd* shop = nullptr;
};

TEST_F(CashShopWnd, OpensOnTheTabKeptInTheRegistry) {
  struct Case {
    int stored;  // -1: no value
    int tab;
  };
  const Case cases[] = {{-1, 0}, {3, 3}, {8, 8}, {12, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored >= 0) StoreTab(static_cast<uint32_t>(c.stored));
    Open();
    EXPECT_EQ(shop->m_tab, c.tab);
    EXPECT_EQ(shop->m_controls[c.tab]->m_disabled, 1);
    // The refresh button is on the window only on the special-offer tab.
    EXPECT_EQ(shop->m_controls[18]->m_x >= 0, c.tab == UInCashWnd::kSpecialTab);
    mgr->DeleteWindow(kWndCashShop);
  }
  // A chosen tab is kept for the next opening; the other buttons come back.
  Open();
  Press(UInCashWnd::kFirstTabId + 5);
  EXPECT_EQ(shop->m_tab, 5);
  EXPECT_EQ(shop->m_controls[9]->m_disabled, 0);
  EXPECT_EQ(UInCashWnd::StoredTab(), 5);
}

TEST_F(CashShopWnd, TabsShowPagesOfEightInTwoColumns) {
  for (int i = 0; i < 17; ++i) Entry(0, kPotion, 100 + i);
  Open();
  EXPECT_EQ(shop->m_pageCount, 3);
  EXPECT_EQ(shop->m_page, 1);
  // The right column holds cells 4 to 7 of the page.
  const auto hit = shop->HitAt(CellPointX(5), CellPointY(5));
  EXPECT_EQ(hit.kind, UInCashWnd::Hit::kCatalogue);
  EXPECT_EQ(hit.index, 5);
  Press(UInCashWnd::kLastPageId);
  EXPECT_EQ(shop->m_page, 3);
  Press(UInCashWnd::kNextPageId);
  EXPECT_EQ(shop->m_page, 3);
  EXPECT_EQ(shop->HitAt(CellPointX(0), CellPointY(0)).index, 16);
  EXPECT_EQ(shop->HitAt(CellPointX(1), CellPointY(1)).kind, UInCashWnd::Hit::kNone);
  Press(UInCashWnd::kPrevPageId);
  EXPECT_EQ(shop->m_page, 2);
  Press(UInCashWnd::kFirstPageId);
  EXPECT_EQ(shop->m_page, 1);
  // Outside the grid nothing is hit.
  EXPECT_EQ(shop->HitAt(40, CellPointY(0)).kind, UInCashWnd::Hit::kNone);
  EXPECT_EQ(shop->HitAt(CellPointX(0), 52).kind, UInCashWnd::Hit::kNone);

  // An empty tab still has one page.
  Press(UInCashWnd::kFirstTabId + 2);
  EXPECT_EQ(shop->m_pageCount, 1);
  EXPECT_TRUE(shop->m_itemList.empty());
}

TEST_F(CashShopWnd, SearchCollectsMatchingNamesOnceOrSaysNothingWasFound) {
  Entry(0, kPotion, 100);
  Entry(1, kPotion, 100);  // the same good on two tabs
  Entry(1, kApple, 50);
  Entry(2, kJellopy, 10);
  Open();
  shop->m_searchEdit->SetText("o");
  Press(UInCashWnd::kFindId);
  EXPECT_EQ(shop->m_tab, UInCashWnd::kSearchTab);
  ASSERT_EQ(shop->m_itemList.size(), 2u);  // Red Potion, Jellopy
  EXPECT_EQ(shop->m_itemList[0].GetIdNumber(), kPotion);
  EXPECT_EQ(shop->m_itemList[1].GetIdNumber(), kJellopy);
  EXPECT_EQ(std::string(shop->m_searchEdit->GetText()), "");

  MarkChat();
  shop->m_searchEdit->SetText("zzz");
  Press(UInCashWnd::kFindId);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Nothing found.");
  EXPECT_EQ(shop->m_tab, UInCashWnd::kSearchTab);
  EXPECT_TRUE(shop->m_itemList.empty());
  EXPECT_EQ(SessionInventory().GetTabItemListCount(UInCashWnd::kSearchTab), 0);

  // An empty search field changes nothing.
  Press(UInCashWnd::kFirstTabId);
  Press(UInCashWnd::kFindId);
  EXPECT_EQ(shop->m_tab, 0);
}

TEST_F(CashShopWnd, NamesAreCentredInTheirCatalogueCellsAndBasketRows) {
  for (int id : {kPotion, kJellopy, kKnife, kShirt, kApple}) Entry(0, id, 10);
  Open();
  Buy(4, "1");
  engine.log.clear();
  shop->Invalidate();
  Frame(790, 590);
  // The left end of each drawing of a name (its shadow lies a pixel further).
  const auto leftEnds = [&](const std::string& name) {
    std::set<std::pair<int, int>> ends;
    for (const auto& call : engine.log)
      if (call.text == name) ends.insert({call.x, call.y});
    std::set<std::pair<int, int>> lefts;
    for (const auto& [x, y] : ends)
      if (!ends.count({x - 1, y - 1})) lefts.insert({x, y});
    return lefts;
  };
  const auto nameOf = [](int id) {
    CItemData item;
    item.SetItemId(id);
    item.m_identified = 1;
    return item.GetItemName();
  };
  const auto width = [](const std::string& text) { return 6 * static_cast<int>(text.size()); };
  struct Case {
    int id;
    std::set<std::pair<int, int>> centresAndTops;  // the centre of the name and its row's top
  };
  const Case cases[] = {
      {kPotion, {{71 + 90, 56 + 4}}},                 // catalogue cell 0
      {kApple, {{257 + 90, 56 + 4}, {535, 56 + 4}}},  // catalogue cell 4 and basket row 0
      {kShirt, {{71 + 90, 56 + 3 * 106 + 4}}},        // catalogue cell 3
  };
  for (const Case& c : cases) {
    const std::string name = nameOf(c.id);
    SCOPED_TRACE(name);
    ASSERT_LT(width(name), 100);
    std::set<std::pair<int, int>> expected;
    for (const auto& [centre, top] : c.centresAndTops) expected.insert({centre - width(name) / 2, top});
    EXPECT_EQ(leftEnds(name), expected);
  }
}

TEST_F(CashShopWnd, SpecialOffersShowRunningOffersAndAskForTheirStock) {
  Entry(8, kPotion, 100, 5);
  Entry(8, kApple, 100, 5);
  SessionInventory().TabItemLists()[8].back().m_wearState = -1;  // the offer ended
  SessionStatus().m_accountId = 0x01020304;
  Open();
  Press(UInCashWnd::kSpecialTabId);
  ASSERT_EQ(shop->m_itemList.size(), 1u);
  EXPECT_GE(shop->m_controls[18]->m_x, 0);
  packets.clear();
  Press(UInCashWnd::kRefreshId);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xC3, 0x09, 0x04, 0x03, 0x02, 0x01, 0xF5, 0x01}));
}

TEST_F(CashShopWnd, SpecialOfferStockBoundsTheAmount) {
  Entry(8, kPotion, 100, 0);
  Entry(8, kApple, 100, 3);
  Open();
  Press(UInCashWnd::kSpecialTabId);
  MarkChat();
  Buy(0, "1");
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Sold out.");
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);

  Buy(1, "2");
  Buy(1, "5");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Only 3 left.");
  EXPECT_EQ(SessionInventory().ShopHasItemId("512"), 3);
}

TEST_F(CashShopWnd, BasketScrollsFromItsFourthEntryAndCancelEmptiesIt) {
  const int ids[] = {kPotion, kApple, kJellopy, kKnife, kShirt, kCard, kArrow, kBoxItem, kEgg};
  for (int id : ids) Entry(0, id, 10);
  Open();
  for (int c = 0; c < 3; ++c) Buy(c, "1");
  EXPECT_FALSE(shop->m_basketBar->m_show);
  Buy(3, "1");
  EXPECT_TRUE(shop->m_basketBar->m_show);
  EXPECT_EQ(shop->m_basketPos, 1);
  EXPECT_EQ(shop->m_basketBar->GetPos(), 1);

  // The wheel moves the basket within 0..count - 3.
  shop->OnWheel(120);
  shop->OnWheel(120);
  EXPECT_EQ(shop->m_basketPos, 0);
  shop->OnWheel(-120);
  shop->OnWheel(-120);
  EXPECT_EQ(shop->m_basketPos, 1);

  // Eight goods at most; the ninth is refused without a word.
  for (int c = 4; c < 8; ++c) Buy(c, "1");
  Press(UInCashWnd::kNextPageId);
  Buy(0, "1");
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 8);
  EXPECT_EQ(shop->m_total, 80);

  Press(UInCashWnd::kCancelId);
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
  EXPECT_TRUE(shop->m_basketView.empty());
  EXPECT_EQ(shop->m_total, 0);
  EXPECT_EQ(shop->m_basketPos, 0);
  EXPECT_FALSE(shop->m_basketBar->m_show);
}

TEST_F(CashShopWnd, BasketEntriesGoBackWholeOrByTheTypedAmount) {
  Entry(0, kPotion, 10);
  Entry(0, kApple, 20);
  Open();
  Buy(0, "1");
  Buy(1, "3");
  EXPECT_EQ(shop->m_total, 70);
  // Amount 1: out at once, the amount box stays hidden.
  DragBetween(shop, kBasketX, BasketRowY(0), shop, 100, 100);
  EXPECT_FALSE(mgr->GetWindow(kWndItemDropCnt)->m_show);
  EXPECT_EQ(SessionInventory().ShopHasItemId("501"), 0);
  // Amount 3: the box asks, here for 2.
  DragBetween(shop, kBasketX, BasketRowY(0), shop, 100, 100);
  TypeAmount("2");
  EXPECT_EQ(SessionInventory().ShopHasItemId("512"), 1);
  EXPECT_EQ(shop->m_total, 20);
  // A drop back into the basket's own column does nothing.
  DragBetween(shop, kBasketX, BasketRowY(0), shop, kBasketX, 300);
  EXPECT_EQ(SessionInventory().ShopHasItemId("512"), 1);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

TEST_F(CashShopWnd, PurchaseChecksThePointsAndSendsTheBasketOnce) {
  Entry(0, kPotion, 1000);
  Entry(3, kApple, 500);
  Open(3000, 600);
  Buy(0, "2");  // 2000
  Press(UInCashWnd::kFirstTabId + 3);
  Buy(0, "1");  // 500, from tab 3
  ASSERT_EQ(shop->m_total, 2500);

  struct Case {
    const char* typed;
    const char* chat;  // refusal in the chat window, or null
    const char* box;   // the confirmation, or null
  };
  const Case cases[] = {
      {"", nullptr, "Buy for 2500?"},
      {"0", nullptr, "Buy for 2500?"},
      {"500", nullptr, "Pay 2000 and 500 points?"},
      {"700", "Not enough cash.", nullptr},          // more than the free points
      {"12ab", nullptr, "Pay 2488 and 12 points?"},  // read up to the first letter
      {" +7", nullptr, "Pay 2493 and 7 points?"},
      {"ab", nullptr, "Buy for 2500?"},                       // no digits: none
      {"-5", "Not enough cash.", nullptr},                    // never points owed
      {"99999999999999999999", "Not enough cash.", nullptr},  // past 64 bits: no wrap
  };
  boxAnswer = kMsgBoxCancel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.clear();
    packets.clear();
    MarkChat();
    shop->m_freeEdit->SetText(c.typed);
    Press(UInCashWnd::kBuyId);
    ASSERT_EQ(ChatSinceMark().size(), c.chat ? 1u : 0u);
    if (c.chat) {
      EXPECT_EQ(ChatSinceMark()[0].text, c.chat);
    }
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes[0].text, c.box);
    }
    EXPECT_TRUE(packets.empty());
  }

  // Free points beyond the total are refused.
  shop->SendMsg(nullptr, kMsgCashShopValues, 0, 5000);
  Press(UInCashWnd::kFirstTabId);
  Buy(0, "1");
  MarkChat();
  shop->m_freeEdit->SetText("1500");
  Press(UInCashWnd::kBuyId);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, "Too many free points.");
  Press(UInCashWnd::kCancelId);

  // Yes: one packet with every good and the tab it came from.
  shop->SendMsg(nullptr, kMsgCashShopValues, 2000, 600);
  Buy(0, "2");
  Press(UInCashWnd::kFirstTabId + 3);
  Buy(0, "1");
  boxAnswer = kMsgBoxOk;
  packets.clear();
  shop->m_freeEdit->SetText("500");
  Press(UInCashWnd::kBuyId);
  ASSERT_EQ(packets.size(), 1u);
  const std::vector<uint8_t> expected = {0x48, 0x08, 30,   0,                        // id, length
                                         2,    0,    0xF4, 0x01, 0, 0,               // n, free points
                                         0xF5, 0x01, 0,    0,    2, 0, 0, 0, 0, 0,   // 501 x 2, tab 0
                                         0x00, 0x02, 0,    0,    1, 0, 0, 0, 3, 0};  // 512 x 1, tab 3
  EXPECT_EQ(packets[0], expected);
  // The basket stays until the server answers.
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 2);
  shop->SendMsg(nullptr, kMsgCashShopValues, 0, 100);
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
  EXPECT_EQ(shop->m_cashPoints, 0);
  EXPECT_EQ(shop->m_freePoints, 100);
  EXPECT_EQ(std::string(shop->m_freeEdit->GetText()), "0");
}

TEST_F(CashShopWnd, CloseButtonTellsTheServer) {
  Open();
  packets.clear();
  Press(UInCashWnd::kCloseId);
  EXPECT_FALSE(IsOpen(kWndCashShop));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x4A, 0x08}));
}

TEST_F(CashShopWnd, CallButtonAsksOnlyWhileNoShopIsOpen) {
  UIWindow* call = mgr->MakeWindow(kWndCashCall);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->m_x, 800 - 187);
  EXPECT_EQ(call->m_y, 16);
  call->SendMsg(nullptr, kMsgButtonClick, UInCash_CallWnd::kButtonId);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x44, 0x08}));
  for (int open : {kWndCashShop, kWndItemShop}) {
    SCOPED_TRACE(open);
    packets.clear();
    mgr->MakeWindow(open);
    call->SendMsg(nullptr, kMsgButtonClick, UInCash_CallWnd::kButtonId);
    EXPECT_TRUE(packets.empty());
    mgr->DeleteWindow(open);
  }
}

TEST_F(CashShopWnd, SavedPlaceIsTakenKeptAndResetWhenOffTheScreen) {
  UILayoutRecord* record = mgr->FindLayoutRecord(UInCashWnd::kLayoutName);
  ASSERT_NE(record, nullptr);
  Open();
  EXPECT_EQ(std::make_pair(shop->m_x, shop->m_y), std::make_pair(0, 30));  // no saved place yet
  shop->Move(100, 50);
  shop->StoreInfo();
  EXPECT_EQ(std::make_pair(record->rect.x, record->rect.y), std::make_pair(100, 50));
  mgr->DeleteWindow(kWndCashShop);
  Open();
  EXPECT_EQ(std::make_pair(shop->m_x, shop->m_y), std::make_pair(100, 50));
  mgr->DeleteWindow(kWndCashShop);
  record->rect.x = 5000;  // off the screen
  Open();
  EXPECT_EQ(std::make_pair(shop->m_x, shop->m_y), std::make_pair(0, 30));
  EXPECT_EQ(record->rect.x, 0);
  EXPECT_EQ(record->rect.h, 508);
}

TEST_F(CashShopWnd, SpecialOffersShowTheTimeLeftAsTheTimerRuns) {
  struct Case {
    uint32_t end, now;
    const char* shown;
  };
  const Case cases[] = {
      {1000 + 3723000, 1000, "1:02:03"},
      {1000 + 3723999, 1000, "1:02:03"},  // whole seconds
      {1000, 1000, "0:00:00"},
      {1000, 6000, "0:00:00"},              // past its end
      {0x00001000, 0xFFFFF000, "0:00:08"},  // the timer wrapped on the way
      {1000 + 360000000, 1000, "100:00:00"},
  };
  for (const Case& c : cases) {
    CItemData entry;
    entry.m_listValue = static_cast<int32_t>(c.end);
    EXPECT_EQ(UInCashWnd::OfferTimeLeft(entry, c.now), c.shown) << c.end << " " << c.now;
  }
  Entry(8, kPotion, 100, 5);
  SessionInventory().TabItemLists()[8].back().m_listValue = static_cast<int32_t>(plat::GetTickMs() + 61000);
  Open();
  Press(UInCashWnd::kSpecialTabId);
  engine.log.clear();
  shop->Invalidate();
  Frame(790, 590);
  EXPECT_NE(FindDrawn("0:01:01"), nullptr);
}

}  // namespace
}  // namespace wtest
