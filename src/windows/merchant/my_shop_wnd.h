#pragma once
// UIMerchantItemMyShopWnd: the player's own open shop, the goods still on
// sale in his vending shop (window 45) or the items his buying store still
// wants (176), with the shop's title, the time left of a time-limited shop,
// a buying store's remaining zizu and the option to hear each sale. Its
// close button closes the shop; the sale log (257 or 258) then opens where
// it stood. The list is the session's own-shop list, kept by the packet
// handlers (message 23). Main thread only.

#include <cstdint>
#include <vector>

#include "windows/merchant/timed_shop_wnd.h"

class UICheckBox;
class UILayoutRecord;
class UIStaticText;
class UIWindowMgr;

class UIMerchantItemMyShopWnd : public UITimedShopWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 120;

  explicit UIMerchantItemMyShopWnd(int shopType);

  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // The form of a shop opened on a chosen cell: a close-shop button, no
  // sale sound.
  void SetPositionShopView();

  UIStaticText* m_titleLabel = nullptr;
  UILayoutRecord* m_layout = nullptr;
  int m_shopType = 0;
  UICheckBox* m_soundCheck = nullptr;
  int m_positionShop = 0;
  int m_storeId = 0;

 private:
  void Refresh();
  void SetLimit(int limit) override;
  void ResizeByGrip(int wantedWidth, int wantedHeight);
  void Close();
  void ClosePositionShop();
};

// Windows 45 and 176 with their saved layout.
void RegisterMyShopWindows(UIWindowMgr& mgr);
