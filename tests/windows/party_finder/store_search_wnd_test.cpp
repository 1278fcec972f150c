// The store search window (181) through the window manager: the form's
// checks and the search request, the paging over the results received and
// the request for more, the answer codes, the shop request from the shop-name
// column and the closing notice.
#include "windows/party_finder/store_search_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/item_table.h"
#include "session/session_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/party_finder/party_finder_ids.h"

namespace wtest {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kGemBase = 7000;

class StoreSearchTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    std::string table;
    for (int id = 0; id < 2700; ++id) table += "m" + std::to_string(id) + "#";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    for (int i = 0; i < 21; ++i) GetOrAddItemTableEntry(kGemBase + i).m_identifiedName = gemNames[i].c_str();
    RegisterStandIns({kWndItemInfo});
    wnd = Make<UISerachStoreInfoWnd>(kWndStoreSearch);
    ASSERT_NE(wnd, nullptr);
  }
  void Find() { wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfFind); }
  void AddResults(int n) {
    for (int i = 0; i < n; ++i) {
      CStoreSearchResult result;
      result.shopId = 100 + static_cast<uint32_t>(i);
      result.ownerAccountId = 2000 + static_cast<uint32_t>(i);
      result.shopName = "Shop " + std::to_string(i);
      result.unitPrice = 1500;
      result.amount = 3;
      result.item.SetItemId(kPotion);
      SessionRecords().StoreSearchResults().push_back(result);
    }
  }
  bool PrevEnabled() const { return wnd->m_prevButton->m_disabled == 0; }
  bool NextEnabled() const { return wnd->m_nextButton->m_disabled == 0; }
  void Page(int id) { wnd->SendMsg(nullptr, kMsgTextButtonClick, id); }

  std::vector<std::string> gemNames = [] {
    std::vector<std::string> names;
    for (int i = 0; i < 21; ++i) names.push_back("Gem " + std::string(1, static_cast<char>('A' + i)));
    return names;
  }();
  UISerachStoreInfoWnd* wnd = nullptr;
};

TEST_F(StoreSearchTest, FindNeedsAnItemNameAndSendsTheIdsAndPrices) {
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_findButton->m_disabled, 1);
  EXPECT_EQ(wnd->m_minPriceEdit->m_disabled, 1);

  // Twenty-one partial matches are one too many.
  wnd->m_itemEdit->SetText("Gem");
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlSearchPartial, 1);
  Find();
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(wnd->m_notice, "m1784");
  EXPECT_EQ(wnd->m_findButton->m_disabled, 0);

  // Twenty go out, with a minimum and no maximum.
  GetOrAddItemTableEntry(kGemBase + 20).m_identifiedName = "Ruby";
  wnd->m_minPriceEdit->SetText("100");
  wnd->SendMsg(wnd->m_typeButtons[1], kMsgButtonClick, kCtrlSearchType);
  Find();
  ASSERT_EQ(packets.size(), 1u);
  const Bytes& p = packets[0];
  ASSERT_EQ(p.size(), 55u);
  EXPECT_EQ((Bytes{p.begin(), p.begin() + 15}), (Bytes{0x40, 0x09, 55, 0, 1, 0, 0, 0, 0, 100, 0, 0, 0, 20, 0}));
  EXPECT_EQ(p[15] | p[16] << 8, kGemBase);
  EXPECT_TRUE(wnd->m_searching);
  EXPECT_EQ(wnd->m_findButton->m_disabled, 1);
  // The next frame enables it again while an item name stands in the box;
  // the search still runs until the answer.
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_findButton->m_disabled, 0);
  EXPECT_TRUE(wnd->m_searching);
  wnd->SendMsg(nullptr, kMsgRefresh, 1, kCtrlOk);
  EXPECT_FALSE(wnd->m_searching);
}

TEST_F(StoreSearchTest, FormRefusalsLeaveAStatusLine) {
  wnd->m_itemEdit->SetText("Gem A");
  const struct {
    const char* card;
    const char* min;
    const char* max;
    const char* notice;
  } kCases[] = {
      {"", "0100", "", "m1804"},         // written back as 100
      {"", "+5", "", "m1804"},           // a sign
      {"", "5x", "", "m1804"},           // trailing characters
      {"", "99999999999", "", "m1804"},  // beyond 32 bits
      {"", "", "4294967296", "m1804"},   // beyond 32 bits
      {"", "500", "100", "m1804"},       // maximum below the minimum
      {"Nothing", "", "", "m1812"},      // no card of that name
  };
  for (const auto& c : kCases) {
    wnd->m_cardEdit->SetText(c.card);
    wnd->m_minPriceEdit->SetText(c.min);
    wnd->m_maxPriceEdit->SetText(c.max);
    Find();
    EXPECT_EQ(wnd->m_notice, c.notice) << c.min << " " << c.max;
    EXPECT_FALSE(wnd->m_searching);
  }
  wnd->m_itemEdit->SetText("Gem");  // no exact match without partial matching
  wnd->m_cardEdit->SetText("");
  wnd->m_minPriceEdit->SetText("");
  wnd->m_maxPriceEdit->SetText("");
  Find();
  EXPECT_EQ(wnd->m_notice, "m1799");
  EXPECT_TRUE(packets.empty());
}

TEST_F(StoreSearchTest, PagesOverTheResultsAndAsksForMore) {
  AddResults(11);
  wnd->SendMsg(nullptr, kMsgRefresh, 1, kCtrlOk);
  EXPECT_FALSE(PrevEnabled());
  EXPECT_TRUE(NextEnabled());
  Page(kCtrlSearchNextPage);
  EXPECT_EQ(wnd->m_page, 2);
  EXPECT_TRUE(PrevEnabled());
  EXPECT_FALSE(NextEnabled());  // the last page received, nothing more waits
  engine.log.clear();
  wnd->OnDraw();
  EXPECT_NE(FindDrawn(" 2 "), nullptr);
  EXPECT_NE(FindDrawn("Shop 10"), nullptr);
  EXPECT_EQ(FindDrawn("Shop 9"), nullptr);
  EXPECT_NE(FindDrawn("1,500 Z"), nullptr);

  // The server holds more: the next page asks for it.
  SessionRecords().StoreSearchValueA() = 1;
  wnd->SendMsg(nullptr, kMsgRefresh, 0);
  EXPECT_TRUE(NextEnabled());
  Page(kCtrlSearchNextPage);
  EXPECT_EQ(wnd->m_page, 3);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x19, 0x08}));

  // Code 0: a new search from page 1.
  wnd->SendMsg(nullptr, kMsgRefresh, 1, 0);
  EXPECT_EQ(wnd->m_page, 1);
  EXPECT_TRUE(SessionRecords().StoreSearchResults().empty());
  EXPECT_EQ(wnd->m_notice, "m1803");
  EXPECT_FALSE(NextEnabled());
  Page(kCtrlSearchPrevPage);
  EXPECT_EQ(wnd->m_page, 1);

  // Codes 3 and 4 are boxes.
  wnd->SendMsg(nullptr, kMsgRefresh, 1, 3);
  wnd->SendMsg(nullptr, kMsgRefresh, 1, 4);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "m1800");
  EXPECT_EQ(boxes[1].text, "m1797");
}

// A price is drawn in the money colour of its amount; an amount with a second
// colour is drawn again one pixel to the left in it, ending at x 435.
TEST_F(StoreSearchTest, PricesShowInTheirMoneyColours) {
  AddResults(2);
  SessionRecords().StoreSearchResults()[1].unitPrice = 20000;
  wnd->SendMsg(nullptr, kMsgRefresh, 1, kCtrlOk);
  engine.log.clear();
  wnd->OnDraw();
  auto callsOf = [&](const std::string& text) {
    std::vector<testsupport::FakeTextEngine::DrawCall> calls;
    for (const auto& call : engine.log)
      if (call.text == text) calls.push_back(call);
    return calls;
  };
  struct Case {
    std::string text;
    std::vector<uint32_t> colours;  // in drawing order
  };
  for (const Case& c : {Case{"1,500 Z", {0xFFFF, 0xFF}}, Case{"20,000 Z", {0xFF1EFF}}}) {
    SCOPED_TRACE(c.text);
    const auto calls = callsOf(c.text);
    ASSERT_EQ(calls.size(), c.colours.size());
    const int width = wnd->GetTextWidth(c.text, 0, 0, 12, false);
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].colour & 0xFFFFFFu, c.colours[i]);
      EXPECT_EQ(calls[i].x, 435 - width - static_cast<int>(i));
      EXPECT_EQ(calls[i].font.height, 12);
    }
  }
}

TEST_F(StoreSearchTest, OnlyTheShopNameColumnAsksForTheShop) {
  AddResults(2);
  DoubleClickAt(wnd, 200, 130);  // the item-name column
  DoubleClickAt(wnd, 340, 130);  // the count column
  EXPECT_TRUE(packets.empty());
  DoubleClickAt(wnd, 100, 130);  // row 1's shop name
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x38, 0x08, 0xD1, 0x07, 0, 0, 101, 0, 0, 0, 0xF5, 0x01}));
  EXPECT_EQ(SessionRecords().StoreSearchSelection(), (std::array<int32_t, 3>{-1, -1, 2001}));
  // Below the rows nothing is under the mouse.
  EXPECT_EQ(wnd->RowItemAt(100, 400).GetIdNumber(), CItemData().GetIdNumber());
  EXPECT_EQ(wnd->m_hoverRow, -1);
}

// A right press on a row's item columns asks the item information window to
// show the item so that a second press closes it.
TEST_F(StoreSearchTest, ARightPressOnARowAsksForInformationThatASecondPressCloses) {
  AddResults(2);
  EXPECT_EQ(RightPressKeepFlag(wnd, 200, 130), 0);  // the item-name column
  EXPECT_EQ(RightPressKeepFlag(wnd, 20, 130), 0);   // the icon
}

TEST_F(StoreSearchTest, ClosingTellsTheServerAndForgetsTheResults) {
  AddResults(3);
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlShopClose);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x3B, 0x08}));
  EXPECT_TRUE(SessionRecords().StoreSearchResults().empty());
  EXPECT_EQ(SessionRecords().StoreSearchSelection(), (std::array<int32_t, 3>{-1, -1, -1}));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndStoreSearch));
}

}  // namespace
}  // namespace wtest
