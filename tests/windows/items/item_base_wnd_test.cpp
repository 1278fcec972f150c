// The item-list base: grid geometry, the scroll range and its clamping,
// hidden pet eggs, hit tests, the wheel, the resize grip and the refused drop.
#include "windows/items/item_base_wnd.h"

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "session/session_inventory.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_ids.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

// A grid window as the derived windows make one: a scroll bar and a grip.
class GridWnd : public UIItemBaseWnd {
 public:
  void OnCreate(int width, int height) override {
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(width - 15, kGridY, 1, height - 38);
    AddChild(m_scrollBar);
    m_resizer = new UIResizer();
    m_resizer->SetResizeType(7);
    m_resizer->Create(16, 16);
    m_resizer->Move(width - 15, height - 15);
    AddChild(m_resizer);
    m_columns = (width - 40) / 32;
    m_rows = (height - 38) / 32;
  }
};

class ItemBase : public ItemWindowsTest {
 protected:
  GridWnd* Make(int w, int h, int records) {
    auto* wnd = new GridWnd();
    wnd->Create(w, h);
    wnd->Move(100, 100);
    mgr->AddWindow(wnd);
    for (int i = 0; i < records; ++i) wnd->m_itemList.push_back(Item(i + 2, kPotion, 0, i + 1));
    wnd->UpdateScrollBar();
    return wnd;
  }
};

TEST_F(ItemBase, FifteenRecordsInSevenByTwoScrollWithRangeOneTwoThree) {
  GridWnd* wnd = Make(280, 102, 14);
  EXPECT_EQ(wnd->m_columns, 7);
  EXPECT_EQ(wnd->m_rows, 2);
  EXPECT_EQ(wnd->m_canScroll, 0);
  EXPECT_EQ(wnd->m_scrollBar->m_max, 0);

  wnd->m_itemList.push_back(Item(99, kApple, 0, 1));
  wnd->UpdateScrollBar();
  EXPECT_EQ(wnd->m_canScroll, 1);
  EXPECT_EQ(wnd->m_scrollBar->m_max, 1);
  EXPECT_EQ(wnd->m_scrollBar->m_page, 2);
  EXPECT_EQ(wnd->m_scrollBar->m_total, 3);

  // One row more than shown: +5 moves by the one row there is.
  EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, 7, 5), 1);
  EXPECT_EQ(wnd->m_firstRow, 1);
  EXPECT_EQ(wnd->m_scrollBar->m_pos, 1);
  EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, 9), -1);  // a page less one row: 1
  EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, 10), 1);
  // The first row's cell now holds record 7.
  EXPECT_EQ(wnd->GetItemIndexAtPoint(40, 17), 7);
}

TEST_F(ItemBase, HiddenEggTakesNoCellButCountsForRows) {
  GridWnd* wnd = Make(280, 102, 3);
  CItemData egg = Item(50, kEgg, 7, 1);
  egg.m_damaged = 1;
  wnd->m_itemList.insert(wnd->m_itemList.begin() + 1, egg);
  // Cell 1 shows the record after the egg.
  EXPECT_EQ(wnd->GetItemIndexAtPoint(40 + 32, 20), 2);
  EXPECT_EQ(wnd->GetItemAtPoint(40 + 32, 20).m_index, 3);
  EXPECT_EQ(wnd->GetItemIndexAtPoint(40 + 96, 20), -1);  // no fourth shown record
  // A list of 14 plus the egg needs three rows.
  for (int i = 0; i < 11; ++i) wnd->m_itemList.push_back(Item(60 + i, kApple, 0, 1));
  wnd->UpdateScrollBar();
  EXPECT_EQ(wnd->m_scrollBar->m_total, 3);
  // An undamaged egg is shown.
  wnd->m_itemList[1].m_damaged = 0;
  EXPECT_EQ(wnd->GetItemAtPoint(40 + 32, 20).m_index, 50);
}

TEST_F(ItemBase, HitTestsLimitsAndPositions) {
  GridWnd* wnd = Make(280, 102, 10);
  EXPECT_EQ(wnd->GetItemIndexAtPoint(39, 30), -1);
  EXPECT_EQ(wnd->GetItemIndexAtPoint(50, 16), -1);
  EXPECT_EQ(wnd->GetItemIndexAtPoint(50, 17 + 64), -1);
  // Right of the grid: the last column for the index, nothing for the record.
  EXPECT_EQ(wnd->GetItemIndexAtPoint(275, 20), 6);
  EXPECT_EQ(wnd->GetItemAtPoint(275, 20).m_index, 0);
  EXPECT_EQ(wnd->GetItemAtPoint(40 + 32 * 6 + 1, 20).m_index, 8);
  EXPECT_EQ(wnd->GetItemByPosition(9).m_index, 11);
  EXPECT_EQ(wnd->GetItemByPosition(10).m_index, 0);
  EXPECT_EQ(wnd->GetItemByPosition(-1).m_index, 0);
}

TEST_F(ItemBase, WheelScrollsByRowsLessOneUpToThree) {
  GridWnd* two = Make(280, 102, 40);
  const auto [x, y] = ScreenOf(two, 60, 40);
  Frame(x, y, false, false, false, false, -120);
  EXPECT_EQ(two->m_firstRow, 1);
  Frame(x, y, false, false, false, false, 120);
  EXPECT_EQ(two->m_firstRow, 0);
  mgr->DeleteAllWindows();

  GridWnd* six = Make(280, 230, 80);
  const auto [x6, y6] = ScreenOf(six, 60, 40);
  Frame(x6, y6, false, false, false, false, -120);
  EXPECT_EQ(six->m_firstRow, 3);
}

TEST_F(ItemBase, ResizeGripSnapsToCellsAndMovesGripAndBar) {
  GridWnd* wnd = Make(280, 102, 20);
  struct Case {
    int wantW, wantH, w, h;
  };
  for (const Case c : {Case{300, 250, 280, 230}, Case{311, 140, 280, 134}, Case{312, 90, 312, 102},
                       Case{100, 170, 248, 166}, Case{999, 999, 312, 230}}) {
    wnd->SendMsg(wnd->m_resizer, 14, 7, c.wantW, c.wantH);
    EXPECT_EQ(wnd->m_w, c.w) << c.wantW;
    EXPECT_EQ(wnd->m_h, c.h) << c.wantH;
    EXPECT_EQ(wnd->m_columns, (c.w - 40) / 32);
    EXPECT_EQ(wnd->m_rows, (c.h - 38) / 32);
    EXPECT_EQ(wnd->m_resizer->m_x, c.w - 15);
    EXPECT_EQ(wnd->m_scrollBar->m_h, c.h - 38);
  }
  wnd->SendMsg(wnd->m_resizer, 14, 3, 248, 102);  // only the corner grip resizes
  EXPECT_EQ(wnd->m_w, 312);
}

TEST_F(ItemBase, DropIsRefusedAndTheAmountBoxHides) {
  GridWnd* wnd = Make(280, 102, 2);
  AddInventory(5, kPotion, 0, 4);
  game.BeginItemDrag(1, SessionInventory().GetInventoryItemByIndex(5), 4, -1);
  mgr->SetWindowShow(kWndItemDropCnt, true);
  ASSERT_EQ(game.Drag().m_drag.sourceKind, 1);
  const auto [x, y] = ScreenOf(wnd, 50, 30);
  EXPECT_TRUE(game.DropDragAt(x, y));
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  EXPECT_EQ(game.Drag().m_drag.count, 0);
  EXPECT_FALSE(mgr->GetWindow(kWndItemDropCnt)->m_show);
  // Nothing under the point: the drop belongs to the map.
  EXPECT_FALSE(game.DropDragAt(790, 590));
}

}  // namespace
}  // namespace wtest
