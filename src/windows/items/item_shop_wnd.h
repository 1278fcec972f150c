#pragma once
// UIItemShopWnd (window 22): the list half of an NPC shop. It mirrors the
// session's shop list: the NPC's goods in buy mode (dragged into the
// purchase basket, window 23), the player's sellable items in sell mode
// (dragged into the sell basket, window 24), or the cash shop's goods with
// the player's balances. The shop packets set the mode (message 36) and ask
// for a refresh (23); the baskets give items back through drops. Main
// thread only.

#include <cstdint>

#include "windows/items/item_base_wnd.h"

class ShopLayoutRecord;
class UICheckBox;
class UIStaticText;

class UIItemShopWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kQuickMoveId = 190;

  UIItemShopWnd();
  ~UIItemShopWnd() override;

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 6 the quick-move box, 14 resize (a = 7), 23 refresh, 34 layout, 36 mode
  // (a sell, b cash), 38 take back a dragged item (a = 0 from the purchase
  // basket, 1 from the sell basket).
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int VisibleRows(int height) const;

  UIStaticText* m_title = nullptr;
  UICheckBox* m_quickMove = nullptr;
  int m_sellMode = 0;
  ShopLayoutRecord* m_layout = nullptr;
  int m_selected = -1;
  int m_bottomMargin = 29;
  int m_cashMargin = 0;
  int m_cashMode = 0;
  // The item exchange choice lists no prices, and its tooltips keep to the
  // plain forms without the option count.
  bool m_showPrices = true;
  int m_sellBasketId = 0;  // the sell basket this list gives back to (24 or 161)

 private:
  void Refresh();
  void SetMode(int sell, int cash);
  void ResizeTo(int wantedWidth, int wantedHeight);
  void TakeBack(int fromSell);
  // The press: select, show and start the drag; false when nothing was there.
  bool PressAt(int x, int y);
};
