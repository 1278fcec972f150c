#pragma once
// CMergeItemWnd (window 227): the inventory stacks the server offers for
// merging, one tick box per offered item in a grid of 35-pixel cells. The
// player ticks at least two and presses OK, which sends the merge request
// (0x096E); Cancel or the close button sends the cancel (0x0974) and closes.
// The server's result updates the merged stack (message 60) and closes the
// window. The window keeps no item records: it reads the inventory by index
// each time, and an offered index that left the inventory keeps its box,
// hidden. Main thread only.

#include <cstdint>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UIWindowMgr;

class CMergeItemWnd : public UIFrameWnd {
 public:
  static constexpr int kCell = 35;
  static constexpr uint16_t kPacketMerge = 0x096E;
  static constexpr uint16_t kPacketCancel = 0x0974;

  CMergeItemWnd();
  ~CMergeItemWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  void Resize(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Sizes by whole cells: widths 195..370, heights 155..260.
  void Layout(int width, int height);
  // The offered boxes for n indexes (appended to those already there).
  void SetItemList(const uint16_t* indexes, int n);
  // The inventory index of the offered item whose hit circle holds the point, or -1.
  int GetIndexAtPoint(int x, int y) const;
  // With Ctrl held: the item's whole group ticked, or every tick cleared when
  // the group was ticked already; everything else unticked.
  void SelectSameItems(int index);
  void SendMerge();
  void SendCancel();
  // The merge result: the stack of that index now holds amount.
  void SetMergedAmount(int index, int amount);
  // The ticked boxes' indexes in box order, hidden ones included.
  std::vector<uint16_t> CollectChecked() const;
  void UpdateScrollBar();

  UIBitmapButton* m_okButton = nullptr;
  UIBitmapButton* m_cancelButton = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  UIResizer* m_resizer = nullptr;
  UIScrollBar* m_scrollBar = nullptr;
  std::vector<UICheckBox*> m_boxes;  // children, in the server's order
  int m_itemCount = 0;
  int m_columns = 5;
  int m_rows = 3;
  int m_cells = 15;
  int m_firstRow = 0;
  int m_maxFirstRow = 0;
};

// Window class 227: made 1 x 1, its top-left corner at the screen centre.
void RegisterMergeItemWindow(UIWindowMgr& mgr);
