// The shop set-up and its mirrored item list through the real window
// manager: the rows the server allows, drops from the mirror (the amount box,
// the 30000 cap, whole records for a buying store) and back, the typed price
// check, the commission shown beside a price, the OK checks, position mode
// and the saved layouts.
#include "windows/merchant/shop_make_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merchant/merchant_fixture.h"
#include "session/char_status.h"
#include "session/session_inventory.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/merchant/mirror_item_wnd.h"

namespace wtest {
namespace {

class ShopMake : public MerchantWindowsTest {
 protected:
  void SetUp() override {
    MerchantWindowsTest::SetUp();
    SessionInventory().VendSlotCount() = 5;
    SessionInventory().BuyingStoreSlotCount() = 3;
  }
  // The vending set-up with its mirror, the cart holding the items.
  UIMerchantShopMakeWnd* OpenVending(std::initializer_list<CItemData> cart) {
    for (const CItemData& item : cart) SessionInventory().AddCartItem(item);
    auto* wnd = Make<UIMerchantShopMakeWnd>(kWndShopMake);
    mirror = dynamic_cast<UIMerchantMirrorItemWnd*>(mgr->GetWindow(kWndMirror));
    return wnd;
  }
  // Takes pieces of a cart item into the set-up (through the amount box when more than one).
  void Take(UIMerchantShopMakeWnd* wnd, int index, int count) {
    DropOn(wnd, 20, 60, kDragFromMirror, SessionInventory().GetMirrorItemByIndex(index), count);
    if (count > 1) TypeAmount(std::to_string(count));
  }
  UIItemDropCntWnd* AmountBox() const { return dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt)); }

  UIMerchantMirrorItemWnd* mirror = nullptr;
};

TEST_F(ShopMake, TheRowsTheServerAllowsAreHeldToWhatTheWindowShows) {
  const struct {
    int window;
    int allowed;
    int rows;
  } kCases[] = {{kWndShopMake, 2, 3},
                {kWndShopMake, 20, 13},
                {kWndShopMake, 7, 7},
                {kWndShopMakeExclusive, 1, 2},
                {kWndShopMakeExclusive, 9, 5}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.allowed);
    SessionInventory().VendSlotCount() = SessionInventory().BuyingStoreSlotCount() = c.allowed;
    auto* wnd = Make<UIMerchantShopMakeWnd>(c.window);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_rowCount, c.rows);
    int entries = 0;
    for (auto* edit : wnd->m_priceEdits) entries += edit != nullptr;
    EXPECT_EQ(entries, c.rows);
    EXPECT_TRUE(IsOpen(c.window == kWndShopMake ? kWndMirror : kWndMirror2));
    mgr->DeleteWindow(c.window);
    EXPECT_FALSE(IsOpen(c.window == kWndShopMake ? kWndMirror : kWndMirror2));
  }
}

TEST_F(ShopMake, AStackAsksItsAmountBothWaysAndOnePieceMovesAtOnce) {
  auto* wnd = OpenVending({Item(4, kApple, 0, 7), Item(5, kPotion, 0, 1)});
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(mirror, nullptr);
  ASSERT_EQ(mirror->m_itemList.size(), 2u);

  DropOn(wnd, 20, 60, kDragFromMirror, SessionInventory().GetMirrorItemByIndex(4), 7);
  ASSERT_NE(AmountBox(), nullptr);
  EXPECT_EQ(AmountBox()->GetPurpose(), kAmountToShopMake);
  TypeAmount("7");
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(4), 7);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(4).m_index, 0);
  ASSERT_EQ(wnd->m_itemList.size(), 1u);
  // The row's price opens for typing.
  EXPECT_EQ(wnd->m_priceEdits[0]->m_disabled, 0);
  EXPECT_EQ(mgr->GetFocus(), wnd->m_priceEdits[0]);

  DropOn(mirror, 60, 30, kDragFromShopMake, SessionInventory().GetShopMakeItemByIndex(4), 7);
  EXPECT_EQ(AmountBox()->GetPurpose(), kAmountToMirror);
  TypeAmount("3");
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(4), 4);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(4).m_count, 3);

  // One piece needs no box, either way.
  AmountBox()->SetShow(false);
  game.requests.clear();
  DropOn(wnd, 20, 60, kDragFromMirror, SessionInventory().GetMirrorItemByIndex(5), 1);
  EXPECT_FALSE(AmountBox()->m_show);
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(5), 1);
  DropOn(mirror, 60, 30, kDragFromShopMake, SessionInventory().GetShopMakeItemByIndex(5), 1);
  EXPECT_FALSE(AmountBox()->m_show);
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(5), 0);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(5).m_count, 1);
  // Its row is closed again and the prices below moved up.
  EXPECT_EQ(wnd->m_priceEdits[1]->m_disabled, 1);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqEndDrag, kReqEndDrag}));
}

TEST_F(ShopMake, OneItemIsHeldTo30000Pieces) {
  auto* wnd = OpenVending({Item(4, kApple, 0, 40000)});
  ASSERT_NE(wnd, nullptr);
  Take(wnd, 4, 10000);
  MarkChat();
  Take(wnd, 4, 25000);
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(4), 30000);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(4).m_count, 10000);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "No more than 30000.");
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
}

TEST_F(ShopMake, AFullSetUpOnlyMergesIntoItsRows) {
  SessionInventory().VendSlotCount() = 3;
  auto* wnd =
      OpenVending({Item(1, kApple, 0, 2), Item(2, kPotion, 0, 1), Item(3, kJellopy, 3, 1), Item(6, kArrow, 10, 1)});
  ASSERT_NE(wnd, nullptr);
  Take(wnd, 1, 1);
  Take(wnd, 2, 1);
  Take(wnd, 3, 1);
  Take(wnd, 6, 1);  // no fourth row
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(6), 0);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(6).m_count, 1);
  Take(wnd, 1, 1);  // the apples' row takes more
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(1), 2);
}

TEST_F(ShopMake, ABuyingStoreItemMovesAsAWholeRecordAndOnlyOnce) {
  SessionInventory().BuyingStoreItemIds() = {kApple, kPotion};
  AddInventory(7, kApple, 0, 3);
  AddInventory(8, kPotion, 0, 2);
  auto* wnd = Make<UIMerchantShopMakeWnd>(kWndShopMakeExclusive);
  auto* store = dynamic_cast<UIMerchantMirrorItemWnd*>(mgr->GetWindow(kWndMirror2));
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->m_itemList.size(), 2u);
  DropOn(wnd, 20, 60, kDragFromMirror2, SessionInventory().GetMirrorItemByIndex(7), 3);
  EXPECT_FALSE(IsOpen(kWndItemDropCnt) && AmountBox()->m_show);
  EXPECT_EQ(SessionInventory().HasShopSetupIndex(7), 3);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(7).m_index, 0);
  ASSERT_EQ(store->m_itemList.size(), 1u);

  // Chosen twice: a box says so.
  DropOn(wnd, 20, 60, kDragFromMirror2, SessionInventory().GetShopMakeItemByIndex(7), 3);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"1729"});

  // Back to the mirror, whole.
  DropOn(store, 60, 30, kDragFromShopMake2, SessionInventory().GetShopMakeItemByIndex(7), 3);
  EXPECT_EQ(SessionInventory().GetMirrorItemByIndex(7).m_count, 3);
  EXPECT_EQ(SessionInventory().GetBuyingStoreItemCount(), 0);
}

TEST_F(ShopMake, ATypedPriceAboveOneBillionIsConfirmedOrTakenBack) {
  auto* wnd = OpenVending({Item(4, kApple, 0, 1)});
  ASSERT_NE(wnd, nullptr);
  Take(wnd, 4, 1);
  UIEditCtrl* price = wnd->m_priceEdits[0];
  TypeInto(price, "1500000000");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"2467"});
  EXPECT_STREQ(price->GetText(), "1,000,000,000");
  uint32_t colour[2];
  GetMoneyColor(colour, 1000000000);
  EXPECT_EQ(price->m_textColour & 0xFFFFFFu, colour[0] & 0xFFFFFFu);

  boxAnswer = 165;
  price->SetText("12345678901");
  Frame(0, 0);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_STREQ(price->GetText(), "1,000,000,000");

  // Letters are no price: the last accepted text comes back.
  price->SetText("12a");
  Frame(0, 0);
  EXPECT_EQ(boxes.back().text, "602");
  EXPECT_STREQ(price->GetText(), "1,000,000,000");
}

TEST_F(ShopMake, LeavingAPriceWithTheWarningOnSpellsItOut) {
  SessionOptions().m_skipPriceWarning = 0;
  auto* wnd = OpenVending({Item(4, kApple, 0, 1), Item(5, kPotion, 0, 1)});
  ASSERT_NE(wnd, nullptr);
  Take(wnd, 4, 1);
  Take(wnd, 5, 1);
  TypeInto(wnd->m_priceEdits[0], "150000");
  EXPECT_TRUE(boxes.empty());
  TypeInto(wnd->m_priceEdits[1], "9000");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sell Apple for 15 ten thousand zizu?"});
  // 9,000 is below the smallest unit: leaving it asks nothing.
  mgr->SetFocus(wnd->m_titleEdit);
  Frame(0, 0);
  EXPECT_EQ(boxes.size(), 1u);
  SessionOptions().m_skipPriceWarning = 1;
}

TEST_F(ShopMake, TheCommissionShowsBesideLargePrices) {
  const struct {
    int window;
    const char* typed;
    const char* shown;
  } kCases[] = {{kWndShopMake, "12000000", "11,400,000"},
                {kWndShopMakeExclusive, "12000000", "12,600,000"},
                {kWndShopMake, "10000000", "10,000,000"},
                {kWndShopMakeExclusive, "10000000", "10,000,000"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.window);
    auto* wnd = Make<UIMerchantShopMakeWnd>(c.window);
    ASSERT_NE(wnd, nullptr);
    wnd->m_priceEdits[0]->SetText(c.typed);
    engine.log.clear();
    wnd->Invalidate();
    Frame(0, 0);
    EXPECT_NE(FindDrawn("Net"), nullptr);
    EXPECT_NE(FindDrawn(c.shown), nullptr);
    mgr->DeleteWindow(c.window);
  }
}

TEST_F(ShopMake, OkChecksTheRowsTitleAndPricesBeforeOpening) {
  auto* wnd = OpenVending({Item(4, kApple, 0, 1)});
  ASSERT_NE(wnd, nullptr);
  ClickOn(wnd->m_buttons[0]);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"2494"});  // nothing to sell

  Take(wnd, 4, 1);
  wnd->m_priceEdits[0]->SetText("0");
  boxAnswer = 165;
  ClickOn(wnd->m_buttons[0]);
  EXPECT_EQ(boxes.back().text, "604");  // a free item, refused
  boxAnswer = 164;
  ClickOn(wnd->m_buttons[0]);
  EXPECT_EQ(boxes.back().text, "225");  // no title
  EXPECT_TRUE(RequestsOf(kReqOpenVending).empty());

  wnd->m_titleEdit->SetText("Apples");
  wnd->m_priceEdits[0]->SetText("1,500");
  boxes.clear();
  ClickOn(wnd->m_buttons[0]);
  EXPECT_TRUE(boxes.empty());
  const auto open = RequestsOf(kReqOpenVending);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].text, "Apples");
  EXPECT_EQ(open[0].b, 1);
  EXPECT_EQ(SessionInventory().GetShopMakeItemByIndex(4).m_price, 1500);
  EXPECT_TRUE(IsOpen(kWndShopMake));  // until the server answers

  // With a chat room open the set-up closes with a box.
  mgr->MakeWindow(kWndChatRoom);
  ClickOn(wnd->m_buttons[0]);
  EXPECT_EQ(boxes.back().text, "587");
  EXPECT_FALSE(IsOpen(kWndShopMake));
}

// The buying store's weight line pads each number to three columns; half
// the maximum or more is red. Placing the store on a cell shows the maximum only.
TEST_F(ShopMake, TheBuyingStoreWeightLinePadsItsNumbers) {
  const struct {
    int weight, maxWeight;
    bool positionMode;
    const char* text;
    uint32_t colour;
  } kCases[] = {{5, 80, false, "Weight :   5 /  80", 0x000000},
                {40, 80, false, "Weight :  40 /  80", 0x0000FF},
                {1200, 24000, false, "Weight : 1200 / 24000", 0x000000},
                {5, 80, true, "Max Weight :  80", 0x000000}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    SessionStatus().m_charStatus.weight = c.weight;
    SessionStatus().m_charStatus.maxWeight = c.maxWeight;
    auto* wnd = Make<UIMerchantShopMakeWnd>(kWndShopMakeExclusive);
    ASSERT_NE(wnd, nullptr);
    wnd->m_positionMode = c.positionMode ? 1 : 0;
    engine.log.clear();
    wnd->Invalidate();
    Frame(0, 0);
    const auto* line = FindDrawn(c.text);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, c.colour);
    mgr->DeleteWindow(kWndShopMakeExclusive);
  }
}

// The buying store's price rows are read up to the first row without an
// item, which must still hold a number; the rows after it are not read.
TEST_F(ShopMake, ABuyingStoreReadsThePriceOfTheFirstEmptyRowToo) {
  SessionInventory().BuyingStoreItemIds() = {kApple};
  AddInventory(7, kApple, 0, 3);
  SessionStatus().m_charStatus.zizu = 900000;
  const struct {
    const char* second;  // the price typed into the first row without an item
    const char* third;
    bool opens;
  } kCases[] = {{"abc", "0", false}, {"0", "abc", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.second);
    SessionInventory().ClearBuyingStoreItems();
    auto* wnd = Make<UIMerchantShopMakeWnd>(kWndShopMakeExclusive);
    ASSERT_NE(wnd, nullptr);
    DropOn(wnd, 20, 60, kDragFromMirror2, SessionInventory().GetMirrorItemByIndex(7), 3);
    wnd->m_titleEdit->SetText("Buying apples");
    wnd->m_priceEdits[0]->SetText("1,000");
    wnd->m_amountEdits[0]->SetText("2");
    wnd->m_priceEdits[1]->SetText(c.second);
    wnd->m_priceEdits[2]->SetText(c.third);
    wnd->m_limitEdit->SetText("800,000");
    boxes.clear();
    game.requests.clear();
    ClickOn(wnd->m_buttons[0]);
    EXPECT_EQ(RequestsOf(kReqOpenBuyingStore).size(), c.opens ? 1u : 0u);
    EXPECT_EQ(BoxTexts(), c.opens ? std::vector<std::string>{} : std::vector<std::string>{"602"});
    mgr->DeleteWindow(kWndShopMakeExclusive);
  }
}

TEST_F(ShopMake, ABuyingStoreLimitAboveTheZizuHeldIsRefused) {
  SessionInventory().BuyingStoreItemIds() = {kApple};
  AddInventory(7, kApple, 0, 3);
  SessionStatus().m_charStatus.zizu = 900000;
  auto* wnd = Make<UIMerchantShopMakeWnd>(kWndShopMakeExclusive);
  ASSERT_NE(wnd, nullptr);
  DropOn(wnd, 20, 60, kDragFromMirror2, SessionInventory().GetMirrorItemByIndex(7), 3);
  wnd->m_titleEdit->SetText("Buying apples");
  wnd->m_priceEdits[0]->SetText("1,000");
  wnd->m_amountEdits[0]->SetText("2");
  wnd->m_limitEdit->SetText("1,000,000");
  ClickOn(wnd->m_buttons[0]);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"1731"});
  EXPECT_TRUE(RequestsOf(kReqOpenBuyingStore).empty());

  // A limit too large for 32 bits is refused the same way, not wrapped.
  wnd->m_limitEdit->SetText("99999999999");
  ClickOn(wnd->m_buttons[0]);
  EXPECT_EQ(boxes.back().text, "1731");

  wnd->m_limitEdit->SetText("800,000");
  ClickOn(wnd->m_buttons[0]);
  const auto open = RequestsOf(kReqOpenBuyingStore);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].text, "Buying apples");
  EXPECT_EQ(open[0].c, 800000);
  EXPECT_EQ(SessionInventory().GetShopMakeItemByIndex(7).m_count, 2);
}

TEST_F(ShopMake, PositionModeHidesBothWindowsUntilTheCellIsChosen) {
  auto* wnd = OpenVending({Item(4, kApple, 0, 1)});
  ASSERT_NE(wnd, nullptr);
  wnd->SetPositionMode();
  Take(wnd, 4, 1);
  wnd->m_titleEdit->SetText("Corner shop");
  wnd->m_priceEdits[0]->SetText("100");
  MarkChat();
  ClickOn(wnd->m_buttons[0]);
  EXPECT_FALSE(wnd->m_show);
  EXPECT_FALSE(mirror->m_show);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "2930");
  EXPECT_EQ(lines[0].colour, 0x00FFFFu);
  EXPECT_TRUE(RequestsOf(kReqOpenVending).empty());

  // A cell refused: hidden again for another choice.
  boxAnswer = 165;
  EXPECT_FALSE(wnd->TakeChosenCell(30, 41));
  EXPECT_EQ(boxes.back().text, "2915");
  EXPECT_FALSE(wnd->m_show);
  EXPECT_TRUE(RequestsOf(kReqOpenVending2).empty());
  // A cell taken: the request carries the title and the window keeps the cell.
  boxAnswer = 164;
  EXPECT_TRUE(wnd->TakeChosenCell(30, 41));
  ASSERT_EQ(RequestsOf(kReqOpenVending2).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqOpenVending2)[0].text, "Corner shop");
  int x = 0, y = 0;
  wnd->GetShopCell(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 41);
  EXPECT_TRUE(wnd->m_show);

  // Cancel while hidden shows both again and forgets the cell.
  ClickOn(wnd->m_buttons[0]);
  EXPECT_FALSE(wnd->m_show);
  wnd->SendMsg(nullptr, kMsgButtonClick, 162);
  EXPECT_TRUE(wnd->m_show);
  EXPECT_TRUE(mirror->m_show);
  EXPECT_FALSE(wnd->HasShopCell());
  // Not hidden: cancel asks the server to end the set-up.
  wnd->SendMsg(nullptr, kMsgButtonClick, 162);
  EXPECT_EQ(RequestsOf(kReqCloseVending2).size(), 1u);
}

TEST_F(ShopMake, SavedLayoutsFallBackWhenTheyDoNotFit) {
  // The set-up's record only keeps a place at 280 x 220, which it never has.
  auto* wnd = OpenVending({});
  ASSERT_NE(wnd, nullptr);
  wnd->Move(400, 300);
  ASSERT_NE(mirror, nullptr);
  mirror->SendMsg(nullptr, kMsgResize, 7, 248, 120);
  EXPECT_EQ(mirror->m_w, 248);
  mgr->DeleteWindow(kWndShopMake);
  wnd = OpenVending({});
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_x, 0);
  EXPECT_EQ(wnd->m_y, 240);
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->m_x, 0);
  EXPECT_EQ(mirror->m_y, 120);
  EXPECT_EQ(mirror->m_w, 280);
  EXPECT_EQ(mirror->m_h, 120);
}

}  // namespace
}  // namespace wtest
