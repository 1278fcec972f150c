// The guild storage log window through the real window manager: pages of ten
// rows, the three tabs, and a log that changes under an open window.

#include "windows/social/guild_storage_log_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/window_ids.h"
#include "windows/social/guild_storage_log.h"
#include "windows/windows_fixture.h"

namespace {

SGuildStorageLogEntry Entry(int n, uint8_t action) {
  SGuildStorageLogEntry e;
  e.m_logId = n;
  e.m_amount = static_cast<uint32_t>(n);
  e.m_action = action;
  e.m_charName = "Char" + std::to_string(n);
  char time[32];
  std::snprintf(time, sizeof time, "2026-12-%02d", 31 - n);  // newest first in the order given
  e.m_timeText = time;
  e.m_itemName = "Item" + std::to_string(n);
  return e;
}

class GuildStorageLogTest : public wtest::WindowsTest {
 protected:
  void TearDown() override {
    GetGuildStorageLog().Clear();
    WindowsTest::TearDown();
  }
  // A log of n entries, every third a deposit.
  UIGuild_Storage_Log* Open(int n) {
    GuildStorageLog& log = GetGuildStorageLog();
    for (int i = 0; i < n; ++i) log.all.push_back(Entry(i, i % 3 == 0 ? 1 : 2));
    log.SortAndSplit();
    auto* wnd = Make<UIGuild_Storage_Log>(kWndGuildStorageLog);
    Frame(0, 0);
    return wnd;
  }
  UIWindow* Button(UIGuild_Storage_Log* wnd, int id) {
    for (UIWindow* child : wnd->m_children)
      if (child->m_id == id) return child;
    return nullptr;
  }
  static std::string Item(UIGuild_Storage_Log* wnd, int row) { return wnd->Row(row)[0]->m_text; }
};

TEST_F(GuildStorageLogTest, PagesOfTenRowsGoForwardAndBack) {
  UIGuild_Storage_Log* wnd = Open(11);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->PageText(), "01 / 02");
  EXPECT_EQ(Item(wnd, 0), "Item0");
  EXPECT_EQ(Item(wnd, 9), "Item9");
  EXPECT_EQ(wnd->Row(9)[1]->m_text, "9");
  EXPECT_EQ(wnd->Row(9)[2]->m_text, "Char9");
  EXPECT_EQ(wnd->RowKinds().size(), 10u);
  EXPECT_EQ(wnd->RowKinds()[3], 1);

  ClickOn(Button(wnd, UIGuild_Storage_Log::kNextPageId));
  Frame(0, 0);
  EXPECT_EQ(wnd->PageText(), "02 / 02");
  EXPECT_EQ(Item(wnd, 0), "Item10");
  EXPECT_EQ(Item(wnd, 1), "");
  EXPECT_EQ(wnd->RowKinds().size(), 1u);
  ClickOn(Button(wnd, UIGuild_Storage_Log::kNextPageId));  // past the last page: nothing
  Frame(0, 0);
  EXPECT_EQ(wnd->Page(), 2);

  // Back from the partly filled last page: the first entry of the page before.
  ClickOn(Button(wnd, UIGuild_Storage_Log::kPrevPageId));
  Frame(0, 0);
  EXPECT_EQ(wnd->PageText(), "01 / 02");
  EXPECT_EQ(Item(wnd, 0), "Item0");
  EXPECT_EQ(Item(wnd, 9), "Item9");
}

TEST_F(GuildStorageLogTest, TabsShowDepositsAndWithdrawalsFromTheirFirstPage) {
  UIGuild_Storage_Log* wnd = Open(25);  // deposits 0, 3, ..., 24: nine of them
  ASSERT_NE(wnd, nullptr);
  ClickOn(Button(wnd, UIGuild_Storage_Log::kNextPageId));
  Frame(0, 0);
  wnd->TabControl()->SetCurSel(1);
  Frame(0, 0);
  EXPECT_EQ(wnd->Tab(), 1);
  EXPECT_EQ(wnd->PageText(), "01 / 01");
  EXPECT_EQ(Item(wnd, 0), "Item0");
  EXPECT_EQ(Item(wnd, 1), "Item3");
  EXPECT_EQ(Item(wnd, 9), "");
  EXPECT_EQ(wnd->TabControl()->m_tabFills[1], 0xC89623u);
  EXPECT_EQ(wnd->TabControl()->m_tabFills[0], 0xFFFFFFFFu);
  wnd->TabControl()->SetCurSel(2);
  Frame(0, 0);
  EXPECT_EQ(wnd->PageText(), "01 / 02");
  EXPECT_EQ(Item(wnd, 0), "Item1");
  EXPECT_EQ(Item(wnd, 1), "Item2");
}

TEST_F(GuildStorageLogTest, AnEmptyLogShowsOnePageAndItsButtonsDoNothing) {
  UIGuild_Storage_Log* wnd = Open(0);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->PageText(), "01 / 01");
  for (int id : {UIGuild_Storage_Log::kNextPageId, UIGuild_Storage_Log::kPrevPageId}) {
    ClickOn(Button(wnd, id));
    Frame(0, 0);
    EXPECT_EQ(wnd->Page(), 1);
  }
  EXPECT_TRUE(wnd->RowKinds().empty());
}

TEST_F(GuildStorageLogTest, MarkedRowsAreRedAndClosingEmptiesTheLog) {
  GetGuildStorageLog().all.push_back(Entry(0, 1));
  GetGuildStorageLog().all.back().m_identified = 1;
  UIGuild_Storage_Log* wnd = Open(1);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->Row(0)[0]->m_red, 255);
  EXPECT_EQ(wnd->Row(1)[0]->m_red, 0);
  ClickOn(Button(wnd, UIGuild_Storage_Log::kCloseId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndGuildStorageLog));
  EXPECT_TRUE(GetGuildStorageLog().all.empty());
  EXPECT_TRUE(GetGuildStorageLog().deposits.empty());
}

TEST_F(GuildStorageLogTest, ALogEmptiedUnderTheOpenWindowIsNotReadPastItsEnd) {
  UIGuild_Storage_Log* wnd = Open(15);
  ASSERT_NE(wnd, nullptr);
  GetGuildStorageLog().Clear();  // a failed request empties the lists
  ClickOn(Button(wnd, UIGuild_Storage_Log::kNextPageId));
  Frame(0, 0);
  EXPECT_EQ(wnd->PageText(), "02 / 02");
  EXPECT_EQ(Item(wnd, 0), "");
  EXPECT_TRUE(wnd->RowKinds().empty());
}

}  // namespace
