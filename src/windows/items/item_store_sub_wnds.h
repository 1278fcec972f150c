#pragma once
// The two small lists beside the storage window: UIItemStoreSubWnd, the
// stored items of one category (windows 146..152 for categories 0..6, 309 for
// category 7), opened and closed by the storage window's category boxes; and
// UIItemStoreFindWnd (window 153), the stored items whose display name holds
// the search text, opened by the storage window's search button. Both follow
// the storage window's sort choice and its drag, right-click and tooltip
// rules, list one column of (height - 38) / 32 rows and resize by whole
// cells between 140 x 145 and 300 x 305. Main thread only.

#include <string>

#include "windows/items/item_base_wnd.h"

class UIBitmapButton;
class UILayoutRecord;
class UIStaticText;

class UIItemStoreListWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 140;
  static constexpr int kHeight = 145;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override {}
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The one-column hit test with the column at x 20..51.
  CItemData GetItemAtPoint(int x, int y) const;
  void SetTitle(const std::string& text);

  UILayoutRecord* m_layout = nullptr;
  UIStaticText* m_title = nullptr;

 protected:
  virtual void Refresh() = 0;
  // The corner grip's sizes: widths 140..300 and heights 145..305 by 32.
  void ResizeByGrip(int wanted, int wantedHeight);
  virtual void PlaceExtraControls(int width) {}
};

class UIItemStoreSubWnd : public UIItemStoreListWnd {
 public:
  explicit UIItemStoreSubWnd(int category);
  void OnCreate(int width, int height) override;
  void OnDrop(int x, int y, const DragState* drag) override;

  int m_category = 0;

 protected:
  void Refresh() override;
};

class UIItemStoreFindWnd : public UIItemStoreListWnd {
 public:
  UIItemStoreFindWnd();
  ~UIItemStoreFindWnd() override;
  void OnCreate(int width, int height) override;
  // Every drop is refused.
  void OnDrop(int x, int y, const DragState* drag) override { UIItemBaseWnd::OnDrop(x, y, drag); }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void SetSearchText(const std::string& text) { m_searchText = text; }

  std::string m_searchText;
  UIBitmapButton* m_closeButton = nullptr;

 protected:
  void Refresh() override;
  void PlaceExtraControls(int width) override;
};
