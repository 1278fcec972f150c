#pragma once
// UIItemPurchaseWnd (window 23): the buying basket of an NPC shop or of the
// cash shop. Goods dragged from the shop list land here (message 38) when
// the player can afford them; the buy button sends the basket (request 34,
// or request 250 after a confirmation in the cash shop), the cancel button
// closes the shop. The window mirrors the session's purchase list. Main
// thread only.

#include <cstdint>
#include <vector>

#include "windows/items/item_base_wnd.h"

class ShopLayoutRecord;
class UIEditCtrl;
class UIStaticText;

class UIItemPurchaseWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kBuyId = 161;
  static constexpr int kCancelId = 162;
  static constexpr int kEnterId = 248;
  static constexpr int kMaxCashGoods = 10;
  static constexpr uint16_t kSnapshotBegin = 20700;
  static constexpr uint16_t kSnapshotEnd = 20701;

  UIItemPurchaseWnd();
  ~UIItemPurchaseWnd() override;

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 6 buttons and Enter (248), 14 resize (a = 3), 23 refresh, 34 layout,
  // 36 cash mode (a), 38 add the dragged good, 123 restore a snapshot.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  UIStaticText* m_totalText = nullptr;
  UIStaticText* m_title = nullptr;
  ShopLayoutRecord* m_layout = nullptr;
  int m_selected = -1;
  int m_cashMode = 0;
  UIEditCtrl* m_bonusEdit = nullptr;
  // Height the rows leave free: the cash shop's points entry needs 20 more
  // than the exchange shop's basket, which has none.
  int m_rowsMargin = 58;

 private:
  template <class Basket>
  friend bool HandleBasketMsg(Basket& basket, int message, intptr_t a, intptr_t b, intptr_t c);
  void Refresh();
  void SetCashMode(int cash);
  void ResizeTo(int wantedWidth, int wantedHeight);
  void AddDragged();
  void Buy();
  void ClampBonusEntry();
  void RestoreSnapshot(const uint8_t* bytes, size_t length);
  // "Total : <amount> <unit>" in the form of the mode.
  std::string TotalText(const std::string& amount) const;

 protected:
  // The dragged good, or null when the basket refuses it (the drag then
  // ends): nothing dragged, or a second piece of equipment it already holds.
  const DragState* TakeDraggedGood();
  // Whether the basket already holds the dragged piece of equipment.
  virtual bool HoldsGood(const DragState& drag) const;
  // Holds the good's amount to what the basket may still take of it.
  void CapToBasketLimit(CItemData* item) const;
};
