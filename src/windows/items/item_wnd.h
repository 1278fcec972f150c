#pragma once
// UIItemWnd (window 8): the player's inventory. It shows the session's
// inventory records in four tabs (usable, equipment, other, favourites);
// clicks use, equip, inspect, drag, link or move items, and drops bring items
// back from the equipment, swap-equipment, storage, cart, mail, crafting and
// refining windows. It keeps the drop lock, the item-compare switch, the
// favourites' sort and deal lock, and the item counter. Main thread only.

#include <cstdint>

#include "ui/window_layout.h"
#include "windows/items/item_base_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIStaticBitmap;
class UITabControl;
class UINoticeMessageBox_LockSellItem;

// The inventory's saved layout: the rectangle, the height to restore after
// minimising, the tab and the three sub-filters ("ITEMWNDINFO.*").
class ItemWndLayoutRecord : public UILayoutRecord {
 public:
  ItemWndLayoutRecord();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  // Valid: on screen, tab 0..3, filters 0..3, 0..3, 0..4; else the defaults.
  void Validate(int sw, int sh) override;
  void ResetAll();

  int fullHeight = 120;
  int tab = 0;
  int itemFilter = 3, equipFilter = 3, etcFilter = 4;
  int spare = 0;
};

class UIItemWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kFavouritesTab = 3;
  static constexpr int kCounterLimit = 100;

  UIItemWnd();
  ~UIItemWnd() override;

  bool IsStatusWnd() override { return true; }
  void OnDrop(int x, int y, const DragState* drag) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The base's rule without the column limit.
  CItemData GetItemAtPoint(int x, int y) const;
  bool IsInCurrentTab(const CItemData& item) const;
  void RebuildFavoritesSorted();
  // keep 0 (closing): every new-item mark of the inventory is cleared.
  void ClearNewMarks(int keep);
  // Records plus the distinct worn items of both equipment arrays.
  static int CountItems();
  // The sort group of an item type (favourites tab).
  static int TypeGroup(int type);

  ItemWndLayoutRecord* m_layout = nullptr;
  UIBitmapButton* m_baseButton = nullptr;
  UIBitmapButton* m_minimizeButton = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  int m_itemFilter = 3, m_equipFilter = 3, m_etcFilter = 4;
  int m_tab = 0;
  int m_fullHeight = kHeight;
  UICheckBox* m_dropLockCheck = nullptr;
  UITabControl* m_tabControl = nullptr;
  UICheckBox* m_compareCheck = nullptr;
  UIStaticBitmap* m_countIcon = nullptr;
  UIBitmapButton* m_dealLockButton = nullptr;
  UINoticeMessageBox_LockSellItem* m_lockNotice = nullptr;
  UIBitmapButton* m_sortButton = nullptr;

 private:
  void Refresh();
  void ToggleMinimised();
  void ToggleDealLock();
  void CloseLockNotice();
  void ResizeTo(int wantedWidth, int wantedHeight);
  void PlaceBottomControls(int height);
  void TakeLayout(ItemWndLayoutRecord* record);
  void CompleteDrop();
  void UseOrEquip(const CItemData& item);
  bool IsLockedFavourites() const;
  // The shown record's cell of the point and its session record.
  bool CellOf(int x, int y, int* column, int* row) const;
};
