#pragma once
// UIItemBaseWnd: the base of the windows that show items as a grid of
// 32-pixel cells (the inventory, the NPC shop lists and baskets, storage,
// the cart and vending windows). It owns the records it shows (a copy of a
// session list), the grid geometry, the scroll bar and resize grip that the
// derived window makes, the standard item-window frame and the hit tests
// from a point to a record. It refuses every drop. Main thread only.
//
// Grid: cells start at (40, 17), 32 x 32 each; columns = (width - 40) / 32,
// rows = (height - 38) / 32. A pet egg flagged damaged is hidden: it takes
// no cell but still counts for the total rows and for the rows scrolled off.

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIResizer;
class UIScrollBar;

class UIItemBaseWnd : public UIFrameWnd {
 public:
  static constexpr int kGridX = 40;
  static constexpr int kGridY = 17;
  static constexpr int kCell = 32;

  UIItemBaseWnd();
  ~UIItemBaseWnd() override;

  // Refuses: request 18 ends the drag.
  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override {}
  void OnCreate(int width, int height) override {}
  void OnDraw() override;
  void OnWheel(int delta) override;
  // 3 / 4 page up / down (by the wheel's way), 7 scroll by a rows, 9 / 10 a
  // page less one row up / down (answer: rows the first row moved), 14 the
  // resize grip (a = 7), 6 and 23 taken and ignored.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The list position (hidden records counted) of the shown record in the
  // cell under the point, or -1.
  int GetItemIndexAtPoint(int x, int y) const;
  // A copy of the shown record under the point; a cleared record outside the
  // grid, right of the last column or over an empty cell.
  CItemData GetItemAtPoint(int x, int y) const;
  // The n-th record (hidden ones counted); cleared when out of range.
  CItemData GetItemByPosition(int n) const;
  // Scroll range from the list length; clamps the first row.
  void UpdateScrollBar();
  static bool IsHiddenRecord(const CItemData& item);
  // While a replay is recorded and the target window is open: the drop of
  // the drag on that window at (x, y), as the event {u16 0x08AE, u16 901,
  // u16 length, u32 target window id, u32 x, u32 y, the drag record}, so
  // that playback repeats the move. The quick moves by double click call it,
  // since they drop without the window manager.
  void RecordReplayItemEvent(int x, int y, const DragState* drag, int targetWindowId);

  int m_showCount = 1;       // 1: pictures with their amounts
  int m_buttonBarStyle = 0;  // non-zero: the bottom bar in style 2
  UIResizer* m_resizer = nullptr;
  UIScrollBar* m_scrollBar = nullptr;
  UIWindow* m_buttons[5] = {};
  int m_firstRow = 0;
  int m_rows = 1;
  int m_columns = 1;
  int m_canScroll = 0;
  std::vector<CItemData> m_itemList;

  // Calls fn(position, cell, record) for each shown record in view, the
  // cell counted from the first visible one; stops after rows x columns
  // cells. Returns false to stop early.
  template <class Fn>
  void ForEachShown(Fn fn) const {
    const int columns = m_columns > 0 ? m_columns : 1;
    const int cells = m_rows * columns;
    const size_t skip = static_cast<size_t>(std::max(0, m_firstRow)) * static_cast<size_t>(columns);
    int cell = 0;
    for (size_t p = skip; p < m_itemList.size() && cell < cells; ++p) {
      if (IsHiddenRecord(m_itemList[p])) continue;
      if (!fn(static_cast<int>(p), cell, m_itemList[p])) return;
      ++cell;
    }
  }
  // The record shown in a cell of the visible grid, or -1.
  int PositionOfCell(int cell) const;
  void DrawSideBorders(int span) { DrawItemWindowSideBorders(*this, span); }
  void DrawLeftoverStrips(int span) { DrawItemWindowLeftoverStrips(*this, span); }
  // Resize-grip sizes: widths 248, 280 or 312.
  static int SnapWidth(int wanted);

  // The grid's scroll bar at the right edge from y 14, rowsHeight high.
  void AddGridScrollBar(int width, int rowsHeight);
  // A new size: the window, the columns, the rows that fit in rowsHeight,
  // the corner grip and the scroll bar, which takes the list again.
  void ResizeGrid(int width, int height, int columns, int rowsHeight);
  // A press on a list: position `selected` becomes the highlighted one
  // (redrawn when that changes); then, unless a replay is playing, the
  // record under the point, or else the highlighted record with its
  // information shown. Cleared when there is neither.
  CItemData PressRecord(int x, int y, int selected, int* highlighted);
  // A right press: the record under the point while Alt is held; without
  // Alt its information is shown (a second press on the same record closes
  // it again) and a cleared record answered, as over an empty cell.
  CItemData AltPressRecord(int x, int y);
  // Shows copies of the records of a session list that have an index.
  void ShowIndexedRecords(const std::list<CItemData>& list);

  // The frame pieces of a window laid out as the item grid (also the
  // companions' skill lists): the two side borders from y 17 every 8 pixels,
  // ceil(span / 8) times, and the two strips of colour chip (2, 2) the cells
  // leave over.
  static void DrawItemWindowSideBorders(UIWindow& wnd, int span);
  static void DrawItemWindowLeftoverStrips(UIWindow& wnd, int span);

 protected:
  // Scrolls by delta rows; the rows the first row moved.
  int ScrollBy(int delta);
};
