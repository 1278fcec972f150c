#pragma once
// UIMerchantItemShopWnd: another player's shop as the packets listed it, the
// goods of a vending shop with their prices (window 43) or the items a
// buying store wants with price, wanted amount and the zizu it can still
// spend (177). Goods are dragged one piece at a time into the basket beside
// it (44); the list grows with its goods instead of scrolling and redraws
// every frame for a time-limited shop's countdown. Main thread only.

#include <cstdint>
#include <vector>

#include "windows/merchant/timed_shop_wnd.h"

class UILayoutRecord;
class UIStaticText;
class UIWindowMgr;

class UIMerchantItemShopWnd : public UITimedShopWnd {
 public:
  static constexpr int kVendWidth = 280, kBuyWidth = 350, kHeight = 312;

  explicit UIMerchantItemShopWnd(int shopType);

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // The list position of the row under the point (icon or not), or -1.
  int RowAtPoint(int x, int y) const;

  int m_extraHeight = 0;
  UILayoutRecord* m_layout = nullptr;
  int m_selectedRow = -1;
  int m_ownerId = 0;
  int m_shopType = 0;

 private:
  void Refresh();
  void SetLimit(int limit) override;
  void ResizeByGrip(int wantedWidth, int wantedHeight);
};

// Windows 43 and 177 with their saved layouts.
void RegisterMerchantShopWindows(UIWindowMgr& mgr);
