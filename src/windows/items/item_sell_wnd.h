#pragma once
// UIItemSellWnd (window 24): the basket for selling to an NPC. Items dragged
// from the shop list in sell mode land here (message 38); the sell button
// sends the sell list (request 35) when the inventory still holds every
// item, and both buttons close the shop. The window mirrors the session's
// sell list; the inventory index identifies each item. Main thread only.

#include <cstdint>
#include <vector>

#include "windows/items/item_base_wnd.h"

class ShopLayoutRecord;
class UIStaticText;

class UIItemSellWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kSellId = 161;
  static constexpr int kCancelId = 162;
  static constexpr uint16_t kSnapshotBegin = 20750;
  static constexpr uint16_t kSnapshotEnd = 20751;

  UIItemSellWnd();
  ~UIItemSellWnd() override;

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 6 buttons, 14 resize (a = 3), 23 refresh, 34 layout, 38 add the dragged
  // item, 123 restore a snapshot.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  UIStaticText* m_totalText = nullptr;
  UIStaticText* m_title = nullptr;
  ShopLayoutRecord* m_layout = nullptr;
  int m_selected = -1;
  // The item exchange choice lists no prices, and its tooltips keep to the
  // plain forms without the option count.
  bool m_showPrices = true;
  int m_listId = 0;  // the list this basket takes from (22 or 160)

 private:
  template <class Basket>
  friend bool HandleBasketMsg(Basket& basket, int message, intptr_t a, intptr_t b, intptr_t c);
  void Refresh();
  void ResizeTo(int wantedWidth, int wantedHeight);
  void AddDragged();
  bool PressAt(int x, int y);
  void RestoreSnapshot(const uint8_t* bytes, size_t length);
};
