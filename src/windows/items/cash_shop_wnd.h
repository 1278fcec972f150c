#pragma once
// UInCashWnd (window 184): the shop where items are bought for cash points
// and free points. The left part shows one category tab of the catalogue
// (the session's ten tab lists), eight entries a page in two columns; the
// right part is the basket (the session's purchase list, at most eight
// different goods) with its own scroll position; the bottom shows the
// points, the basket total and the buy, cancel and close buttons. The
// purchase leaves as one packet and the server's answer (message 122) brings
// the new points and empties the basket. The last chosen tab is kept in the
// registry. Main thread only.
//
// UInCash_CallWnd (window 190): the small button near the top right corner
// that asks the server to open the shop.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_window_util.h"

class UIBitmapButton;
class UIEditCtrl;
class UIScrollBar;
class UILayoutRecord;
class UIStaticText;
class UIWindowMgr;

class UInCashWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 540;
  static constexpr int kTabCount = 10;
  static constexpr int kSpecialTab = 8;
  static constexpr int kSearchTab = 9;
  static constexpr int kPageSize = 8;
  static constexpr int kMaxBasket = 8;
  static constexpr int kCellHeight = 106;
  static constexpr int kGridTop = 56;
  // Control ids.
  static constexpr int kFirstTabId = 366;  // 366..373 tabs 0..7
  static constexpr int kSpecialTabId = 374;
  static constexpr int kSearchTabId = 375;
  static constexpr int kFirstPageId = 364;
  static constexpr int kPrevPageId = 293;
  static constexpr int kNextPageId = 294;
  static constexpr int kLastPageId = 365;
  static constexpr int kBuyId = 201;
  static constexpr int kCancelId = 363;
  static constexpr int kCloseId = 178;
  static constexpr int kFindId = 342;
  static constexpr int kRefreshId = 392;
  // Window messages of its own.
  static constexpr int kMsgScrollBarMoved = 7;
  static constexpr int kMsgBasketUp = 9;
  static constexpr int kMsgBasketDown = 10;
  static constexpr int kMsgNewPages = 121;
  // Drag kinds: a catalogue entry and a basket entry.
  static constexpr int kDragCatalogue = kDragFromCashCatalogue;
  static constexpr int kDragBasket = kDragFromPurchase;

  UInCashWnd();
  ~UInCashWnd() override;

  bool IsStatusWnd() override { return true; }
  // Keeps the place in the saved layout.
  void StoreInfo() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  // 6 buttons, 7/9/10 basket scrolling, 34 layout, 38 a drop to complete,
  // 60 rebuild the shown catalogue, 120 opened (a cash, b free points), 121
  // new page count, 122 points after a purchase.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // What a point of the window hits: a catalogue entry (index into the shown
  // list), a basket entry (index into the basket) or nothing.
  struct Hit {
    enum Kind { kNone, kCatalogue, kBasket } kind = kNone;
    int index = -1;
  };
  Hit HitAt(int x, int y) const;

  // The registry's tab, clamped to 0..9; 0 when missing.
  static int StoredTab();
  // The time a special offer has left at the timer's now, as
  // "hours:minutes:seconds"; an offer past its end shows 0:00:00. The
  // catalogue keeps the offer's end (the timer's milliseconds) in the
  // entry's list value, which catalogue entries use for nothing else.
  static std::string OfferTimeLeft(const CItemData& entry, uint32_t now);
  // The saved place's value-name stem.
  static constexpr const char* kLayoutName = "CASHSHOPWNDINFO";

  int m_tab = 0;
  int m_page = 1;
  int m_pageCount = 1;
  int m_cashPoints = 0;
  int m_freePoints = 0;
  int64_t m_total = 0;  // amount x price over the basket; 64 bits so no basket wraps
  int m_basketPos = 0;
  int m_dragTab = 0;
  std::vector<CItemData> m_basketView;
  UIEditCtrl* m_freeEdit = nullptr;
  UIEditCtrl* m_searchEdit = nullptr;
  UIStaticText* m_searchCaption = nullptr;
  UIBitmapButton* m_controls[19] = {};
  UIScrollBar* m_basketBar = nullptr;
  UILayoutRecord* m_layout = nullptr;  // the window manager's; kept as the window moves

 private:
  void ChooseTab(int tab);
  void RebuildShown();
  void RebuildBasket();
  void AddFromDrag(DragState& drag);
  void RemoveFromBasket(const CItemData& item);
  void EmptyBasket();
  void Search();
  void AskStock();
  void Buy();
  void PlaceRefreshButton();
  void ScrollBasketTo(int position);
  UIBitmapButton* TabButton(int tab) const;
};

class UInCash_CallWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 43;
  static constexpr int kHeight = 43;
  static constexpr int kButtonId = 169;

  UInCash_CallWnd();
  ~UInCash_CallWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  // 6 with 169: asks for the shop unless it (or an NPC shop list) is open.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// Windows 184 and 190 with their places.
void RegisterCashShopWindows(UIWindowMgr& mgr);

// Asks the server for the shop unless it (or an NPC shop list) is open.
void AskForCashShop();

// The shop's key: closes an open shop as its close button does (the server
// is told), otherwise asks the server to open it.
void ToggleCashShop();
