#pragma once
// The styling shop's tab pages and the buttons they share. Every page derives
// from UIStylingshopTabParentWnd, which holds the page's preview and price
// list (either may be none). The hair page picks a hair colour from a grid of
// colour buttons; the headgear page puts headgear on and off from a
// scrolling grid of goods icons (UIAccessoryShowCase); the second-costume
// page is empty. The favourites page lives in my_style_wnd.h. Main thread only.

#include <array>
#include <vector>

#include "ui/controls/bitmap_button.h"
#include "ui/frame_wnd.h"
#include "ui/ui_window.h"

class UIDisplayCharacter;
class UIShowInfoWnd;
class UIStaticBitmap;

class UIStylingshopTabParentWnd : public UIWindow {
 public:
  ~UIStylingshopTabParentWnd() override;
  intptr_t SendMsg(UIWindow*, int, intptr_t = 0, intptr_t = 0, intptr_t = 0, intptr_t = 0) override { return 0; }

  UIDisplayCharacter* m_preview = nullptr;  // a child, or none
  UIShowInfoWnd* m_priceList = nullptr;     // a child, or none
};

// A bitmap button whose pressed look stays after the click: the tabs and the
// hair colours.
class UIStylingShopButton : public UIBitmapButton {
 public:
  ~UIStylingShopButton() override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
};

class UI2ndCostumeWnd : public UIStylingshopTabParentWnd {
 public:
  ~UI2ndCostumeWnd() override;
  void OnDraw() override;
};

class UIBasicStylingWnd : public UIStylingshopTabParentWnd {
 public:
  static constexpr int kColourButtonId = 472;
  ~UIBasicStylingWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The colour button's number i (1-based) for the hair colour and its goods
  // position; refused with a box on a hair style that takes no colour.
  void PickHairColour(UIWindow* sender);

  std::vector<UIStylingShopButton*> m_colourButtons;
};

// A goods icon of the headgear grid; a right click asks for its item
// information (message 101 to the grid).
class UIAccBitmapButton : public UIBitmapButton {
 public:
  static constexpr int kGoodsButtonId = 166;
  ~UIAccBitmapButton() override;
  void OnRBtnDown(int x, int y) override {}
  void OnRBtnUp(int x, int y) override;

  int m_goodsPosition = 0;  // in its table
  int m_tableKind = 0;      // 0 top, 1 mid, 2 lower
  int m_shadowIndex = 0;    // the shadow under it
};

class UIAccessoryShowCase : public UIScrollWnd {
 public:
  ~UIAccessoryShowCase() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // Clicks inside the grid do not move the shop.
  void OnLBtnDown(int x, int y) override {}
  void OnMouseMove(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Build();
  void AddGoodsButtons(int* count, int* skipped, const char* table, int size, int kind);
  void ToggleAccessory(int goods, int kind);
  // The first position of the table holding the value; *position is left
  // as it was when none does.
  static void FindGoodsIndex(const char* table, int value, int* position);

  std::array<int, 3> m_selected{};  // goods positions of the top, mid and lower tables
  std::vector<UIStaticBitmap*> m_shadows;
  std::vector<UIAccBitmapButton*> m_goodsButtons;

 private:
  // The sender's table and goods; the table's selected position follows.
  int SelectGoodsOf(const UIAccBitmapButton& button);
  void ShowGoodsInfo(const UIAccBitmapButton& button);
};

class UIAccessoryCusWnd : public UIStylingshopTabParentWnd {
 public:
  ~UIAccessoryCusWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIAccessoryShowCase* m_showCase = nullptr;
};
