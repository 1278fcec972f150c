#pragma once
// UIMerchantItemWnd (window 40, Alt+W): the contents of the character's cart
// in the item grid, with the cart's item count and weight drawn at the
// bottom. Items come in by drags from the inventory and the storage window
// and go out by drags or Alt+right-click; the window only asks the game mode
// (requests 76..79) and follows the session's cart list (message 23) and
// counters (message 55). The window manager makes it only on maps that allow
// a cart (map property 40). Main thread only.

#include <cstdint>

#include "ui/window_layout.h"
#include "windows/items/item_base_wnd.h"

class UIBitmapButton;
class UIStaticText;
class UIWindowMgr;

// "MERCHANTITEMWNDINFO": usable when at least 280 x 120 and on the screen;
// else 200, 120, 280 x 120.
class MerchantLayoutRecord : public UILayoutRecord {
 public:
  MerchantLayoutRecord();
  void Validate(int sw, int sh) override;
};

class UIMerchantItemWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;

  UIMerchantItemWnd();

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  MerchantLayoutRecord* m_layout = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  // Holds the counters' text; never shown (OnDraw draws the numbers).
  UIStaticText* m_countLabel = nullptr;

 private:
  void Refresh();
  void ResizeByGrip(int wantedWidth, int wantedHeight);
  void CompleteDrop();
  void UpdateCountLabel();
};

// Window class 40 with its saved layout and the map's cart permission.
void RegisterCartWindow(UIWindowMgr& mgr);
