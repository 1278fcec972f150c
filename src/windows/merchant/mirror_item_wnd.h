#pragma once
// UIMerchantMirrorItemWnd: the item grid beside a shop set-up or a sale
// basket that offers what the player may put into it, a copy kept in the
// session's mirror list: the cart for a vending set-up (window 42, mode 0),
// the inventory items a buying store may buy (175, mode 1), and those a
// visited buying store wants (179, mode 2). Items are dragged out into the
// set-up or basket and back. Main thread only.

#include <cstdint>
#include <vector>

#include "windows/items/item_base_wnd.h"

class UILayoutRecord;
class UIStaticText;
class UIWindowMgr;

class UIMerchantMirrorItemWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 120;

  explicit UIMerchantMirrorItemWnd(int mode);

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // The drag kind of the records dragged out of this mirror.
  int DragKind() const;

  UILayoutRecord* m_layout = nullptr;
  int m_mode = 0;
  UIStaticText* m_caption = nullptr;

 private:
  void Refresh();
  void ResizeByGrip(int wantedWidth, int wantedHeight);
  void CompleteDrop();
};

// Windows 42, 175 and 179 with their shared saved layout.
void RegisterMirrorWindows(UIWindowMgr& mgr);
