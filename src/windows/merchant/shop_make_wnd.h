#pragma once
// UIMerchantShopMakeWnd: the set-up of the player's own shop before it
// opens, a vending shop (window 41) or a buying store (window 174). Items
// come in by drags from the mirrored list beside it (42 or 175); the player
// types a title and a price per row (a buying store also a wanted amount per
// row and a zizu limit); OK checks them and asks the game mode to open the
// shop (requests 82 / 270), or, for a shop placed on a chosen cell, hides
// both windows while the player picks the cell (requests 295 / 297). The
// rows are a copy of the session's set-up list, rebuilt by message 23. Main
// thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIEditCtrlWheel;
class UILayoutRecord;
class UIScrollBar;
class UIWindowMgr;

class UIMerchantShopMakeWnd : public UIFrameWnd {
 public:
  static constexpr int kVendWidth = 320, kVendHeight = 260;
  static constexpr int kBuyWidth = 360, kBuyHeight = 289;
  static constexpr int kMaxVendRows = 13, kMaxBuyRows = 5;
  static constexpr int kRowHeight = 42;

  explicit UIMerchantShopMakeWnd(int shopType);
  ~UIMerchantShopMakeWnd() override;

  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // Vending: checks the price row that had the focus before the focus moves
  // to newRow (-1: none); false when the player refused it.
  bool CommitPrice(int newRow);
  CItemData GetItemAtPoint(int x, int y) const;
  void UpdateScrollBar();
  void FitToItems();
  // Position mode: hides (1) or shows again (0) this window and its mirror.
  void SetHidden(bool hidden);
  bool HasShopCell() const { return m_cellX >= 0 && m_cellY >= 0; }
  void OpenShopAtCell();
  // The player pressed map cell (x, y) while this window waits hidden: the
  // window shows again with the cell chosen and asks to confirm; yes opens
  // the shop there (true: the press is used), no hides it again for another
  // choice.
  bool TakeChosenCell(int x, int y);
  void SetShopCell(int x, int y);
  void GetShopCell(int* x, int* y) const;
  void SetPositionMode();
  // The opened shop written into the chat window.
  void PrintSaleList();
  void PrintBuyList();

  bool IsBuyingStore() const { return m_shopType == 1; }
  int CompanionId() const;

  std::string m_caption;
  UIEditCtrl* m_titleEdit = nullptr;
  int m_focusRow = -1;
  UICheckBox* m_warnCheck = nullptr;
  UIEditCtrlWheel* m_priceEdits[kMaxVendRows] = {};
  int m_rowCount = 0;
  UIEditCtrlWheel* m_amountEdits[kMaxBuyRows] = {};
  UIEditCtrlWheel* m_limitEdit = nullptr;
  int m_shopType = 0;
  UIScrollBar* m_scrollBar = nullptr;
  int m_firstRow = 0;
  int m_columns = 1;
  int m_minRows = 4;
  int m_canScroll = 0;
  std::vector<CItemData> m_itemList;
  UILayoutRecord* m_layout = nullptr;
  int m_baseHeight = 0;
  int m_fitRows = 4;
  int m_visibleRows = 4;
  UIBitmapButton* m_buttons[2] = {};
  int m_lastTextLength = 0;
  std::string m_savedPrice;
  uint8_t m_positionMode = 0;
  uint8_t m_hidden = 0;
  int16_t m_cellX = -1, m_cellY = -1;

 private:
  void CompleteDrop();
  void Refresh(int removedPlusOne);
  void CheckTypedPrice();
  void PressOk();
  void PressCancel();
  void ShowShopInfo();
  // The OK checks; false stops with the window open.
  bool CheckVendRows();
  bool CheckBuyRows(int64_t* limit);
  void StoreRows();
  // A price entry of a row enabled, set to "0", focused and selected.
  void FocusEntry(UIEditCtrl* edit);
  // The row's entry shows the amount in its money colours with commas.
  static void ShowMoney(UIEditCtrl* edit, int64_t value);
  void PlaceEntries();
  int CountRecordsShown() const;
};

// Windows 41 and 174 (each opening its mirror, closing it with itself) with
// their saved layout.
void RegisterShopMakeWindows(UIWindowMgr& mgr);
