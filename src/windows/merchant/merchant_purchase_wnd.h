#pragma once
// The baskets of a visited player's shop: UIMerchantItemPurchaseWnd holds the
// goods the player means to buy from a vending shop (window 44) or to sell to
// a buying store (178), each limited by what the shop offers or wants and by
// the zizu involved; UIMerchantItemPurchaseMSGWnd (230) confirms a vending
// purchase with its total before the request goes out. The basket list is
// the session's; the windows only follow it (message 23). Main thread only.

#include <cstdint>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/items/item_base_wnd.h"

class UILayoutRecord;
class UIStaticText;
class UIWindowMgr;

class UIMerchantItemPurchaseWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 152;

  explicit UIMerchantItemPurchaseWnd(int shopType);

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

  int m_extraHeight = 0;
  UIStaticText* m_totalLabel = nullptr;
  int m_ownerId = 0;
  UILayoutRecord* m_layout = nullptr;
  int m_selectedRow = -1;
  int m_storeId = 0;
  int m_shopType = 0;

 private:
  void Refresh();
  void CompleteDrop();
  void BuyOrSell();
  void Cancel();
  void ResizeByGrip(int wantedWidth, int wantedHeight);
  // The windows of the visited shop, closed together.
  void CloseShopWindows();
};

class UIMerchantItemPurchaseMSGWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300, kHeight = 150;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The shop to buy from; the total of the basket is shown.
  void SetPurchase(int ownerId, int storeId);

  UIStaticText* m_caption = nullptr;
  UIStaticText* m_labels[3] = {};
  UIWindow* m_buttons[2] = {};
  int m_ownerId = 0, m_storeId = 0;
};

// Windows 44, 178 and 230 with the baskets' saved layout.
void RegisterMerchantPurchaseWindows(UIWindowMgr& mgr);
