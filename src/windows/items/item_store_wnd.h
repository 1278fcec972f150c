#pragma once
// UIItemStoreWnd (window 33): the items the server keeps in storage for the
// player (the personal or the guild storage) while a storage is open. It
// lists one storage category at a time, optionally sorted by name, opens a
// sub-storage window per category and the search result window, shows the
// stored count against the limit and turns drags and Alt+right-clicks into
// the game mode's move requests; the session's records change only with the
// server's answers. The storage packets make it, fill the session's storage
// list (message 23) and the count (message 55); the server's close answer
// deletes it. Main thread only.
//
// Also the storage moves that the sub-storage and search windows share with
// it, and the saved layouts of the three kinds.

#include <cstdint>
#include <string>

#include "ui/window_layout.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/storage_lists.h"

class UIBitmapButton;
class UIBitmapEditCtrl;
class UICheckBox;
class UIItemStoreComboBoxWnd;
class UIItemStoreFindWnd;
class UIStaticText;
class UITab;
class UIWindowMgr;

// "ITEMSTOREWNDINFO": the rectangle and the mask of the open sub-storage
// windows (bit c for category c). Usable when at least 280 x 120 and on the
// screen; else 360, 200, 280 x 458 with an empty mask.
class StoreLayoutRecord : public UILayoutRecord {
 public:
  StoreLayoutRecord();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;

  uint32_t subWnd = 0;
  uint32_t findWnd = 0;  // kept as read and written back
};

// The sub-storage ("ITEMSTOREWNDINFO_<c>") and search ("ITEMSTOREFINDWNDINFO")
// records: usable when at least 140 x 145 and on the screen.
class StoreListLayoutRecord : public UILayoutRecord {
 public:
  // subStorage: one of the eight sub-storage records, which are read only
  // while the saved number of them is 8.
  StoreListLayoutRecord(std::string name, const WindowLayoutRecord& defaults, bool subStorage = false);
  void Load(const plat::RegKey& key) override;
  void Validate(int sw, int sh) override;

 private:
  bool m_subStorage;
};
// Category c's defaults: two columns of four from (210, 50) and (60, 50).
WindowLayoutRecord StoreSubDefaults(int category);

class UIItemStoreWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 458;
  static constexpr int kSearchButtonId = 342;

  UIItemStoreWnd();
  ~UIItemStoreWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void StoreInfo() override;
  void GetStateSnapshot(std::vector<char>* out) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The one-column hit test of the storage list (x 40..71).
  CItemData GetItemAtPoint(int x, int y) const;
  // The window manager closed category c's sub-storage window: the box is
  // unchecked and the mask bit cleared.
  void OnSubWindowClosed(int category);
  // The search result window went away.
  void ForgetSearchWindow() { m_findWnd = nullptr; }
  // The title text: the storage's name from the list packets.
  void SetTitle(const std::string& name);

  StoreLayoutRecord* m_layout = nullptr;
  UIStaticText* m_title = nullptr;
  UITab* m_tab = nullptr;
  int m_category = 0;
  UIBitmapEditCtrl* m_searchEdit = nullptr;
  UIItemStoreComboBoxWnd* m_sortCombo = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  UIBitmapButton* m_searchButton = nullptr;
  UIBitmapButton* m_frameClose = nullptr;
  UICheckBox* m_categoryBoxes[kStorageCategoryCount] = {};
  UIWindow* m_subWnds[kStorageCategoryCount] = {};
  UIItemStoreFindWnd* m_findWnd = nullptr;
  int m_storedCount = 0;
  int m_limit = 0;

 private:
  void Refresh();
  void ResizeHeight(int wanted);
  void CategoryBoxChanged(int category, bool checked);
  void CloseStorage();
  void Search();
  void ChooseSort(int entry);
  void TakeLayout(StoreLayoutRecord* record);
  void RestoreSnapshot(const uint8_t* bytes, size_t length);
};

// --- The moves the storage windows share ------------------------------------

// Message 38: the drag from the inventory (request 55) or the cart (79), then
// request 18.
void CompleteStorageDrop();
// A drop on a storage list without the guild-storage checks: refused during a
// trade or for other sources; a stack asks its amount (purpose 7).
void DropOnStorage(UIWindow& target, const DragState* drag);
// A press over a storage record: a drag of the session's record (kind 6)
// unless a move of it is pending.
void DragStorageItem(const CItemData& shown);
// Right press over a storage record: the item information window, or with
// Alt the whole amount into the inventory (56) or the cart (78).
void RightClickStorageItem(const CItemData& shown);
// The record of the one-column list row under the point, the hit column
// starting at x = left; a cleared record elsewhere.
CItemData StoreRowItemAt(const UIItemBaseWnd& wnd, int x, int y, int left);
// The balloon of a storage record at the row of the point.
void ShowStorageTooltip(UIWindow& wnd, int x, int y, const CItemData& item);

// Window classes 33, 146..152, 309 and 153 with their saved layouts.
void RegisterStorageWindows(UIWindowMgr& mgr);
// The storage list packets' name for the title (installed as their hook).
void SetStorageWindowTitle(UIWindow* storage, const std::string& name);
