// The item merge window through the real window manager: the offered list
// and its boxes, scrolling by whole rows, the hit circle of a cell, plain and
// Ctrl clicks (the whole group), the merge and cancel packets, the merged
// amount and the grip's sizes.
#include "windows/items/merge_item_wnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "items_fixture.h"
#include "platform/text_input.h"
#include "session/session_inventory.h"
#include "ui/controls/check_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"

namespace wtest {
namespace {

class MergeItemWindow : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    std::vector<std::string> texts(2200);
    texts[2169] = "Merge";
    texts[2170] = "Choose two or more.";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
  }
  // The window as the offer packet opens it, with those inventory indexes.
  CMergeItemWnd* Offer(const std::vector<uint16_t>& indexes) {
    auto* wnd = Make<CMergeItemWnd>(kWndItemMoveBox);
    if (wnd)
      wnd->SendMsg(nullptr, kMsgFeatureValues, reinterpret_cast<intptr_t>(indexes.data()),
                   static_cast<intptr_t>(indexes.size()));
    return wnd;
  }
  // The window point of cell i's hit centre.
  static std::pair<int, int> HitPoint(const CMergeItemWnd* wnd, int i) {
    return {10 + 35 * (i % wnd->m_columns) + 15, 20 + 35 * (i / wnd->m_columns) + 12};
  }
  void ClickAt(CMergeItemWnd* wnd, int x, int y) {
    const auto [sx, sy] = ScreenOf(wnd, x, y);
    Click(sx, sy);
  }
  static std::vector<int> Ticks(const CMergeItemWnd* wnd) {
    std::vector<int> out;
    for (const UICheckBox* box : wnd->m_boxes) out.push_back(box->GetCheck());
    return out;
  }
};

TEST_F(MergeItemWindow, OpensAtTheScreenCentreInFiveByThreeCells) {
  AddInventory(5, kPotion, 0, 10);
  CMergeItemWnd* wnd = Offer({5});
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_w, 195);
  EXPECT_EQ(wnd->m_h, 155);
  EXPECT_EQ(wnd->m_x, mgr->GetScreenWidth() / 2);
  EXPECT_EQ(wnd->m_y, mgr->GetScreenHeight() / 2);
  EXPECT_EQ(wnd->m_cells, 15);
  // The grip keeps whole cells between 195 x 155 and 370 x 260.
  struct Case {
    int w, h, width, height, columns, rows;
  };
  const Case cases[] = {{500, 500, 370, 260, 10, 6}, {1, 1, 195, 155, 5, 3}, {240, 200, 230, 190, 6, 4}};
  for (const Case& c : cases) {
    wnd->SendMsg(nullptr, kMsgResize, kGripCorner, c.w, c.h);
    EXPECT_EQ(wnd->m_w, c.width) << c.w;
    EXPECT_EQ(wnd->m_h, c.height) << c.h;
    EXPECT_EQ(wnd->m_columns, c.columns);
    EXPECT_EQ(wnd->m_rows, c.rows);
  }
}

TEST_F(MergeItemWindow, AnExactMultipleOfTheColumnsScrollsOneEmptyRow) {
  struct Case {
    int items, maxFirstRow;
  };
  for (const Case& c : {Case{15, 1}, Case{14, 0}, Case{16, 1}, Case{4, 0}}) {
    std::vector<uint16_t> indexes;
    for (int i = 0; i < c.items; ++i) {
      AddInventory(100 + i, kApple, 0, 1);
      indexes.push_back(static_cast<uint16_t>(100 + i));
    }
    CMergeItemWnd* wnd = Offer(indexes);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_maxFirstRow, c.maxFirstRow) << c.items << " items";
    wnd->SendMsg(nullptr, kMsgScrollV, 5);
    EXPECT_EQ(wnd->m_firstRow, c.maxFirstRow);
    mgr->DeleteWindow(kWndItemMoveBox);
    Frame(0, 0);
    SessionInventory().ClearInventory();
  }
}

TEST_F(MergeItemWindow, OnlyPointsInsideTheHitCircleSelect) {
  AddInventory(5, kPotion, 0, 10);
  AddInventory(6, kApple, 0, 1);
  CMergeItemWnd* wnd = Offer({5, 6});
  ASSERT_NE(wnd, nullptr);
  const auto [hx, hy] = HitPoint(wnd, 1);
  struct Case {
    int dx, dy, index;
  };
  for (const Case& c : {Case{0, 0, 6}, Case{9, 0, 6}, Case{11, 0, -1}, Case{0, -11, -1}, Case{6, 6, 6}, Case{8, 8, -1}})
    EXPECT_EQ(wnd->GetIndexAtPoint(hx + c.dx, hy + c.dy), c.index) << c.dx << "," << c.dy;
  // A click 11 pixels off ticks nothing; 9 pixels off ticks that item only.
  ClickAt(wnd, hx + 11, hy);
  EXPECT_EQ(Ticks(wnd), (std::vector<int>{0, 0}));
  ClickAt(wnd, hx + 9, hy);
  EXPECT_EQ(Ticks(wnd), (std::vector<int>{0, 1}));
}

TEST_F(MergeItemWindow, CtrlClickTicksTheWholeGroupAndASecondClearsEverything) {
  AddInventory(5, kPotion, 0, 10);
  AddInventory(6, kApple, 0, 1);
  AddInventory(7, kPotion, 0, 4);
  AddInventory(8, kPotion, 0, 2);
  CMergeItemWnd* wnd = Offer({5, 6, 7, 8});
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);  // the boxes take their places
  // A plain click toggles only that item.
  const auto [x0, y0] = HitPoint(wnd, 0);
  ClickAt(wnd, x0, y0);
  EXPECT_EQ(Ticks(wnd), (std::vector<int>{1, 0, 0, 0}));
  ClickAt(wnd, x0, y0);
  const auto [x1, y1] = HitPoint(wnd, 1);
  ClickAt(wnd, x1, y1);
  EXPECT_EQ(Ticks(wnd), (std::vector<int>{0, 1, 0, 0}));
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  const auto [x2, y2] = HitPoint(wnd, 2);
  ClickAt(wnd, x2, y2);
  EXPECT_EQ(Ticks(wnd), (std::vector<int>{1, 0, 1, 1}));
  ClickAt(wnd, x0, y0);
  EXPECT_EQ(Ticks(wnd), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MergeItemWindow, OkNeedsTwoTicksAndSendsTheirIndexes) {
  AddInventory(5, kPotion, 0, 10);
  AddInventory(7, kPotion, 0, 4);
  CMergeItemWnd* wnd = Offer({5, 7});
  ASSERT_NE(wnd, nullptr);
  MarkChat();
  wnd->m_boxes[1]->SetCheckNoNotify(1);
  wnd->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_TRUE(packets.empty());
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Choose two or more.");
  wnd->m_boxes[0]->SetCheckNoNotify(1);
  wnd->SendMsg(nullptr, kMsgButtonClick, 161);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x6E, 0x09, 0x08, 0x00, 0x05, 0x00, 0x07, 0x00}));
  EXPECT_TRUE(IsOpen(kWndItemMoveBox));  // until the result
  // Cancel sends the cancel and closes.
  wnd->SendMsg(nullptr, kMsgButtonClick, 162);
  Frame(0, 0);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], (std::vector<uint8_t>{0x74, 0x09}));
  EXPECT_FALSE(IsOpen(kWndItemMoveBox));
}

TEST_F(MergeItemWindow, ResultSetsTheMergedStack) {
  AddInventory(5, kPotion, 0, 10);
  AddInventory(7, kPotion, 0, 20);
  CMergeItemWnd* wnd = Offer({5, 7});
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgRefresh, 5, 30);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 30);
  // An index the inventory does not hold changes nothing.
  wnd->SendMsg(nullptr, kMsgRefresh, 99, 30);
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(99));
}

TEST_F(MergeItemWindow, OfferedIndexesNotHeldKeepTheirBoxAndCell) {
  AddInventory(5, kPotion, 0, 10);
  AddInventory(6, kPotion, 0, 20);
  CMergeItemWnd* wnd = Offer({77, 5, 78, 6});
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_boxes.size(), 4u);
  EXPECT_EQ(wnd->m_itemCount, 4);
  Frame(0, 0);
  // The held items stay in their own cells (1 and 3); the others are empty.
  const std::vector<bool> shown = {false, true, false, true};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(wnd->m_boxes[i]->m_show, shown[i]) << i;
    if (shown[i]) {
      EXPECT_EQ(std::make_pair(wnd->m_boxes[i]->m_x, wnd->m_boxes[i]->m_y),
                std::make_pair(10 + 35 * static_cast<int>(i), 20 + 20))
          << i;
    }
  }
  const auto [x, y] = HitPoint(wnd, 3);
  EXPECT_EQ(wnd->GetIndexAtPoint(x, y), 6);
  // A long list makes a box for every index, and the scroll range counts them.
  std::vector<uint16_t> offered(30, 77);
  wnd->SendMsg(nullptr, kMsgFeatureValues, reinterpret_cast<intptr_t>(offered.data()), 30);
  EXPECT_EQ(wnd->m_boxes.size(), 34u);
  EXPECT_EQ(wnd->m_maxFirstRow, 34 / 5 + 1 - wnd->m_rows);
  // An offered item that leaves the inventory keeps its (hidden) box and tick.
  wnd->m_boxes[1]->SetCheckNoNotify(1);
  SessionInventory().RemoveInventoryItemAmount(5, 10);
  Frame(0, 0);
  EXPECT_FALSE(wnd->m_boxes[1]->m_show);
  EXPECT_EQ(wnd->CollectChecked(), std::vector<uint16_t>{5});
}

}  // namespace
}  // namespace wtest
