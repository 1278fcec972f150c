#pragma once
// The exchange shop: an NPC shop whose goods have a limited stock and a
// weight. UIParaItemShopWnd (window 254) lists the goods with what is left of
// each; UIParaItemPurchaseWnd (255) is the basket, paid in zizu, which checks
// the stock, the money and the carrying weight; UIParaResultWnd (256) lists
// what the server sold after a purchase. Goods are matched by their entry
// index when the server gave one, else by item id (the short list form gives
// every good the index -1). Main thread only.
//
// UIItemShopWnd2 (window 160) and UIItemSellWnd2 (161): the player picks
// inventory items of a list kind for a server-side exchange; the exchange
// button sends the choice with the list kind.

#include <cstdint>
#include <vector>

#include "windows/items/item_base_wnd.h"
#include "windows/items/item_purchase_wnd.h"
#include "windows/items/item_sell_wnd.h"
#include "windows/items/item_shop_wnd.h"

class UILayoutRecord;
class UIStaticText;
class UIWindowMgr;

class UIParaItemShopWnd : public UIItemShopWnd {
 public:
  UIParaItemShopWnd();
  void OnDrop(int x, int y, const DragState* drag) override;
  // 36 the mode (a = 1 sell), 38 (a = 0) take back the dragged good; the
  // rest as the NPC shop list.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  void TakeBack();
};

class UIParaItemPurchaseWnd : public UIItemPurchaseWnd {
 public:
  UIParaItemPurchaseWnd();
  void OnDrop(int x, int y, const DragState* drag) override;
  // 6 buy (161) or cancel (162), 36 the zizu total, 38 (a = the typed
  // amount, 0 without the amount box) add the dragged good; the rest as the
  // NPC basket without cash mode.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  void AddDragged(int typed);
  // Goods the server numbered are told apart by their entry, so the same
  // piece of equipment with another refine or cards is a good of its own.
  bool HoldsGood(const DragState& drag) const override;
};

class UIParaResultWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kMaxHeight = 312;
  static constexpr int kOkId = 161;

  UIParaResultWnd();
  ~UIParaResultWnd() override;

  // Every drop is ignored and the drag left running.
  void OnDrop(int, int, const DragState*) override {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int, int) override {}
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 6 OK, 14 (a = 7) resize, 23 total, 34 the empty total, 36 (a = height)
  // the title and size.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Appends a sold good with its amount to the window's own list.
  void AddResultItem(const CItemData& item, int amount);
  // The height that shows n sold goods: 120 up to two, 32 more a good after.
  static int HeightFor(int goods);

  UIStaticText* m_title = nullptr;
  UIStaticText* m_totalText = nullptr;
  int m_selected = -1;
  int m_bottomMargin = 29;

 private:
  void ResizeTo(int wantedWidth, int wantedHeight);
};

class UIItemShopWnd2 : public UIItemShopWnd {
 public:
  UIItemShopWnd2();
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDblClk(int x, int y) override;
  // 6 the quick-move box, 36 sell mode, 38 (a = 1) take back from 161; the
  // rest as the NPC shop list.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

class UIItemSellWnd2 : public UIItemSellWnd {
 public:
  static constexpr int kExchangeId = 161;
  static constexpr uint16_t kSnapshotBegin2 = 20800;
  static constexpr uint16_t kSnapshotEnd2 = 20801;
  static constexpr uint16_t kSnapshotKind = 20802;

  UIItemSellWnd2();
  void OnCreate(int width, int height) override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDblClk(int x, int y) override;
  // 6 exchange or cancel, 23 (a = list kind when not 0) refresh, 38 add the
  // dragged item, 123 restore; the rest as the sell basket.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  uint32_t m_listKind = 0;

 private:
  void Finish(bool exchange);
  void Restore(const uint8_t* bytes, size_t length);
};

// Windows 254, 255, 256, 160 and 161 with their places; the lists and
// baskets share the NPC shop's layout records (list, purchase, sell).
void RegisterExchangeShopWindows(UIWindowMgr& mgr, UILayoutRecord* list, UILayoutRecord* purchase,
                                 UILayoutRecord* sell);
