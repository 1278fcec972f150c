// The trade window and the request boxes through the real window manager:
// the trade window's buttons through its states, the money field's checks
// and amounts, drops from the inventory, hidden pet eggs and its snapshot;
// the deal choice, the trade request's text and saved place, and each
// confirmation box's answers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../items/items_fixture.h"
#include "app/globals.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/trade/exchange_wnd.h"
#include "windows/trade/request_boxes.h"

namespace wtest {
namespace {

class Trade : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndItemInfo, kWndGuildHelper, kWndGuildCreate, kWndGuildTip, kWndItemShop2, kWndItemSell2});
  }
  UIExchangeWnd* OpenTrade() {
    auto* wnd = Make<UIExchangeWnd>(kWndTrade);
    if (wnd) wnd->SendMsg(nullptr, kMsgTradePartner, reinterpret_cast<intptr_t>("Mirelle"), 0, 0);
    return wnd;
  }
  // Types into the money field and lets a frame look at it.
  void TypeMoney(UIExchangeWnd* wnd, const std::string& text) {
    wnd->m_moneyEdit->SetText(text.c_str());
    Frame(0, 0);
  }
  static bool Hidden(UIWindow* button) { return button->m_y >= UIExchangeWnd::kHeight; }
};

TEST_F(Trade, ButtonsFollowTheLocksAndEachActsOnce) {
  UIExchangeWnd* wnd = OpenTrade();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_w, UIExchangeWnd::kWidth);
  EXPECT_FALSE(Hidden(wnd->m_ok));
  EXPECT_TRUE(Hidden(wnd->m_exchange));
  EXPECT_FALSE(Hidden(wnd->m_cancel));
  EXPECT_EQ(wnd->m_defPushId, 517);  // Enter does nothing here

  // ok with an empty field offers 0 zizu (added to the earlier offer) and locks.
  SessionStatus().m_charStatus.zizu = 900;
  SessionTrade().SetOwnOfferMoney(50);
  wnd->m_moneyEdit->SetText("");
  ClickOn(wnd->m_ok);
  ClickOn(wnd->m_ok);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqAddToTrade, kReqTradeLock}));
  EXPECT_EQ(game.requests[0].a, 0);
  EXPECT_EQ(game.requests[0].b, 50);

  wnd->SendMsg(nullptr, kMsgTradePartnerLocked);
  EXPECT_NE(wnd->m_moneyEdit, nullptr);  // the field goes with the own lock only
  EXPECT_TRUE(Hidden(wnd->m_exchange));
  wnd->SendMsg(nullptr, kMsgTradeOwnLocked);
  EXPECT_EQ(wnd->m_moneyEdit, nullptr);
  EXPECT_TRUE(Hidden(wnd->m_ok));
  ASSERT_FALSE(Hidden(wnd->m_exchange));

  game.requests.clear();
  ClickOn(wnd->m_exchange);
  EXPECT_TRUE(Hidden(wnd->m_exchange));
  ClickOn(wnd->m_cancel);
  ClickOn(wnd->m_cancel);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqTradeConfirm, kReqTradeCancel}));
  EXPECT_TRUE(IsOpen(kWndTrade));  // the server closes it
}

TEST_F(Trade, TypedMoneyIsCheckedShownWithCommasAndLimitedToWhatIsHeld) {
  UIExchangeWnd* wnd = OpenTrade();
  ASSERT_NE(wnd, nullptr);
  TypeMoney(wnd, "1234567");
  EXPECT_STREQ(wnd->m_moneyEdit->GetText(), "1,234,567");
  TypeMoney(wnd, "1,234,567x");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(602));
  EXPECT_STREQ(wnd->m_moneyEdit->GetText(), "1,234,567");

  boxAnswer = 165;
  TypeMoney(wnd, "2000000000");
  EXPECT_EQ(boxes.back().text, GetMsgStr(2467));
  EXPECT_STREQ(wnd->m_moneyEdit->GetText(), "1,234,567");
  boxAnswer = 164;
  TypeMoney(wnd, "2000000000");
  EXPECT_STREQ(wnd->m_moneyEdit->GetText(), "1,000,000,000");
  // The confirmed limit is shown but is not the text a bad entry brings back.
  TypeMoney(wnd, "1,000x");
  EXPECT_EQ(boxes.back().text, GetMsgStr(602));
  EXPECT_STREQ(wnd->m_moneyEdit->GetText(), "1,234,567");
  // Nothing to offer stays as typed.
  TypeMoney(wnd, "00");
  EXPECT_STREQ(wnd->m_moneyEdit->GetText(), "00");
  TypeMoney(wnd, "2000000000");

  // More than is held offers what is held.
  SessionStatus().m_charStatus.zizu = 700;
  ClickOn(wnd->m_ok);
  ASSERT_EQ(RequestsOf(kReqAddToTrade).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqAddToTrade)[0].b, 700);

  // A text that is no number sends nothing.
  UIExchangeWnd* other = nullptr;
  mgr->DeleteWindow(kWndTrade);
  Frame(0, 0);
  other = OpenTrade();
  game.requests.clear();
  other->m_moneyEdit->SetText("12a");
  other->SendMsg(nullptr, kMsgButtonClick, UIExchangeWnd::kOkId);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(boxes.back().text, GetMsgStr(602));
}

TEST_F(Trade, DropsFromTheInventoryAndHiddenEggRows) {
  AddInventory(3, kApple, 0, 1);
  AddInventory(4, kPotion, 0, 6);
  auto* inventory = Make<UIItemWnd>(kWndItem);
  inventory->Move(0, 40);
  UIExchangeWnd* wnd = OpenTrade();
  wnd->Move(260, 40);

  DragBetween(inventory, CellX(0), CellY(0), wnd, 100, 60);
  ASSERT_EQ(RequestsOf(kReqAddToTrade).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqAddToTrade)[0].a, 3);
  EXPECT_EQ(RequestsOf(kReqAddToTrade)[0].b, 1);

  DragBetween(inventory, CellX(1), CellY(1), wnd, 100, 60);
  auto* amount = dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt));
  ASSERT_NE(amount, nullptr);
  EXPECT_TRUE(amount->m_show);
  EXPECT_EQ(amount->GetPurpose(), kAmountToTrade);
  TypeAmount("4");
  ASSERT_EQ(RequestsOf(kReqAddToTrade).size(), 2u);
  EXPECT_EQ(RequestsOf(kReqAddToTrade)[1].a, 4);
  EXPECT_EQ(RequestsOf(kReqAddToTrade)[1].b, 4);

  // After the own lock a drop only ends the drag.
  wnd->SendMsg(nullptr, kMsgTradeOwnLocked);
  DragBetween(inventory, CellX(0), CellY(0), wnd, 100, 60);
  EXPECT_EQ(RequestsOf(kReqAddToTrade).size(), 2u);

  // A hatched egg takes no row: the item after it is found in its place.
  CItemData egg = Item(7, kEgg, 7, 1);
  egg.m_damaged = 1;
  SessionTrade().AddPartnerOfferItem(egg);
  SessionTrade().AddPartnerOfferItem(Item(8, kKnife, 4, 1));
  bool partner = false;
  EXPECT_EQ(wnd->ItemAt(300, 30, &partner).GetIdNumber(), kKnife);
  EXPECT_TRUE(partner);
  EXPECT_EQ(wnd->ItemAt(300, 60, &partner).m_count, 0);
}

TEST_F(Trade, SnapshotRestoresPartnerAndLocks) {
  UIExchangeWnd* wnd = OpenTrade();
  wnd->SendMsg(nullptr, kMsgTradePartner, reinterpret_cast<intptr_t>("Osric"), 777, 33);
  wnd->SendMsg(nullptr, kMsgTradeOwnLocked);
  wnd->SendMsg(nullptr, kMsgTradePartnerLocked);
  std::vector<char> snapshot;
  wnd->GetStateSnapshot(&snapshot);
  mgr->DeleteWindow(kWndTrade);
  Frame(0, 0);
  UIExchangeWnd* restored = Make<UIExchangeWnd>(kWndTrade);
  restored->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                    static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(restored->m_partnerName, "Osric");
  EXPECT_EQ(restored->m_partnerCharId, 777);
  EXPECT_EQ(restored->m_partnerLevel, 33);
  EXPECT_EQ(restored->m_ownLocked, 1);
  EXPECT_EQ(restored->m_partnerLocked, 1);
  EXPECT_EQ(restored->m_moneyEdit, nullptr);
  EXPECT_FALSE(Hidden(restored->m_exchange));
  // A stream that does not start with the window's record is ignored.
  UIExchangeWnd* fresh = restored;
  const std::vector<char> cut(snapshot.begin() + 6, snapshot.end());
  fresh->SendMsg(nullptr, kMsgTradePartner, reinterpret_cast<intptr_t>("Other"), 0, 0);
  fresh->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(cut.data()),
                 static_cast<intptr_t>(cut.size()));
  EXPECT_EQ(fresh->m_partnerName, "Other");
}

TEST_F(Trade, DealChoiceBuysOnEnterAndHides) {
  auto* deal = Make<UIChooseSellBuyWnd>(kWndShopChoice);
  ASSERT_NE(deal, nullptr);
  EXPECT_EQ(deal->m_x, 185 + (mgr->GetScreenWidth() - 640) / 2);
  deal->SendMsg(nullptr, kMsgShopOwner, 110000123);
  SessionInventory().AddShopOffer(CItemSlotRecord{-1, 10, 10, 0, 1, "501"}, false);
  deal->SendMsg(nullptr, kMsgEnter);
  ASSERT_EQ(RequestsOf(kReqShopBuyChoice).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqShopBuyChoice)[0].a, 110000123);
  EXPECT_FALSE(deal->m_show);
  EXPECT_TRUE(IsOpen(kWndShopChoice));
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);
  // Hidden, it does nothing.
  deal->SendMsg(nullptr, kMsgButtonClick, UIChooseSellBuyWnd::kSellId);
  EXPECT_TRUE(RequestsOf(kReqShopSellChoice).empty());
  deal->SetShow(true);
  deal->SendMsg(nullptr, kMsgButtonClick, UIChooseSellBuyWnd::kSellId);
  EXPECT_EQ(RequestsOf(kReqShopSellChoice).size(), 1u);
  deal->SetShow(true);
  deal->SendMsg(nullptr, kMsgButtonClick, UIChooseSellBuyWnd::kCancelId);
  EXPECT_EQ(RequestsOf(kReqCloseNpcWindows).size(), 1u);
  EXPECT_FALSE(IsOpen(kWndShopChoice));
}

TEST_F(Trade, TradeRequestTextAndSavedPlace) {
  struct Case {
    int charId, level, service;
    std::vector<std::string> lines;
  };
  const std::string first = "(Brannoch)" + std::string(GetMsgStr(93));
  const Case cases[] = {
      {0, 0, 0, {first}},
      {123, 150, 0, {first}},
      {120034, 50, 0, {first, "PN : " + UIExchangeAcceptWnd::CharCode(120034) + "     Lv.50"}},
      {120034, 50, 12, {first, "PN : " + UIExchangeAcceptWnd::CharCode(120034) + "     Nv.50"}},
      {120034, 50, 6, {first, "     Lv.50"}},
  };
  const int savedService = g_serviceType;
  for (const Case& c : cases) {
    g_serviceType = c.service;
    EXPECT_EQ(UIExchangeAcceptWnd::TradeRequestLines("Brannoch", c.charId, c.level), c.lines) << c.charId;
  }
  g_serviceType = savedService;
  // One letter per digit from the first non-zero one, distinct per digit.
  const std::string code = UIExchangeAcceptWnd::CharCode(120034);
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(code[2], code[3]);  // the two zeros
  EXPECT_EQ(std::set<char>({code[0], code[1], code[2], code[4], code[5]}).size(), 5u);

  // A saved place off the screen or of another size goes back to (200, 200).
  for (const WindowLayoutRecord bad : {WindowLayoutRecord{5000, 10, 280, 120}, WindowLayoutRecord{10, 10, 300, 120}}) {
    auto* box = Make<UIExchangeAcceptWnd>(kWndTradeRequest);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->m_rect, nullptr);
    box->m_rect->rect = bad;
    box->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(box->m_rect));
    EXPECT_EQ(box->m_rect->rect.x, 200);
    EXPECT_EQ(box->m_rect->rect.y, 200);
    EXPECT_EQ(box->m_x, 200);
    box->SendMsg(nullptr, kMsgButtonClick, UIChooseSellBuyWnd::kCancelId);
    EXPECT_FALSE(IsOpen(kWndTradeRequest));
  }
  ASSERT_EQ(RequestsOf(kReqTradeAnswer).size(), 2u);
  EXPECT_EQ(RequestsOf(kReqTradeAnswer)[0].a, 4);
}

// Each confirmation: opened by its message, ok and cancel answer with its
// request and close it.
TEST_F(Trade, ConfirmationBoxesAnswerWithTheirRequests) {
  struct Case {
    int window, message;
    intptr_t a, b, c;
    int request;  // 0: nothing is sent
    intptr_t acceptA, acceptB;
    bool refuseSends;
  };
  const char* name = "Tamsin";
  const intptr_t n = reinterpret_cast<intptr_t>(name);
  const Case cases[] = {
      {kWndJoinPartyAsk, kMsgPartyInviteAsk, 41, n, 0, kReqPartyAnswer, 41, 1, true},
      {kWndGuildInviteAsk, kMsgGuildInviteAsk, 42, n, 0, kReqGuildInviteAnswer, 42, 1, true},
      {kWndGuildAllyAsk, kMsgGuildAllyAsk, 43, n, 0, kReqAllianceAnswer, 43, 1, true},
      {kWndCoupleAsk, kMsgCoupleAsk, 44, n, 0, kReqCoupleAnswer, 44, 1, true},
      {kWndBabyAsk2, kMsgConfirmAsk, 45, 0, 0, kReqAdoptionAnswer, 45, 1, true},
      {kWndFriendAsk, kMsgFriendAsk, 46, 47, n, kReqFriendAnswer, 46, 47, true},
      {kWndStarPlaceAsk, kMsgConfirmAsk, 10, 0, 0, kReqStarPlaceAnswer, 10, 0, false},
      {kWndMixAsk, kMsgConfirmAsk, 3, 0, 0, kReqSellToNpc, 3, 0, false},
  };
  for (const Case& c : cases) {
    for (const bool accept : {true, false}) {
      game.requests.clear();
      UIWindow* box = mgr->MakeWindow(c.window);
      ASSERT_NE(box, nullptr) << c.window;
      EXPECT_EQ(box->m_w, kRequestBoxWidth);
      box->SendMsg(nullptr, c.message, c.a, c.b, c.c);
      box->SendMsg(nullptr, kMsgButtonClick, accept ? 161 : 162);
      EXPECT_FALSE(IsOpen(c.window)) << c.window;
      const std::vector<Request> sent = RequestsOf(c.request);
      if (!accept && !c.refuseSends) {
        EXPECT_TRUE(sent.empty()) << c.window;
        continue;
      }
      ASSERT_EQ(sent.size(), 1u) << c.window << " " << accept;
      EXPECT_EQ(sent[0].a, c.acceptA) << c.window;
      if (c.request == kReqFriendAnswer) {
        EXPECT_EQ(sent[0].b, c.acceptB);
        EXPECT_EQ(sent[0].c, accept ? 1 : 0);
      } else if (c.request != kReqStarPlaceAnswer && c.request != kReqSellToNpc) {
        EXPECT_EQ(sent[0].b, accept ? c.acceptB : 0) << c.window;
      }
    }
  }

  // The first adoption step asks again in window 110 and sends nothing yet.
  game.requests.clear();
  auto* baby = mgr->MakeWindow(kWndBabyAsk);
  baby->SendMsg(nullptr, kMsgConfirmAsk, 45, n);
  baby->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_TRUE(game.requests.empty());
  auto* second = dynamic_cast<UIChooseSellBuyWnd*>(mgr->GetWindow(kWndBabyAsk2));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->m_viewer, nullptr);

  // The star place's text by its kind; the equip box sends its packet itself.
  auto* star = dynamic_cast<UIStarPlaceAcceptWnd*>(mgr->MakeWindow(kWndStarPlaceAsk));
  star->SendMsg(nullptr, kMsgConfirmAsk, 3);
  EXPECT_EQ(star->m_kind, 3);
  star->SendMsg(nullptr, kMsgButtonClick, 162);
  auto* equip = mgr->MakeWindow(kWndYourItem);
  equip->SendMsg(nullptr, kMsgConfirmBindingEquip, 0x1234, 0x8002);
  equip->SendMsg(nullptr, kMsgButtonClick, 161);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x98, 0x09, 0x34, 0x12, 0x02, 0x80, 0x00, 0x00}));
}

}  // namespace
}  // namespace wtest
