#pragma once
// UISerachStoreInfoWnd (window 181; the class name is spelled so): searches
// the player shops of the map for an item by name, optionally with a card in
// it and within a price range (packet 0x0940), and pages through the answer
// ten offers a page, asking the server for more past the last page received
// (0x0819). A double click on a shop name asks for that shop (0x0838);
// closing tells the server (0x083B). The results live in the session's
// records (SessionRecords().StoreSearchResults()); the answers reach the
// window as message 60. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;
struct CStoreSearchResult;

class UISerachStoreInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 400;
  static constexpr int kRowsPerPage = 10;
  static constexpr int kMaxIds = 20;

  UISerachStoreInfoWnd();
  ~UISerachStoreInfoWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A copy of the item of the row under the point (an empty record when
  // none); sets the hover row.
  CItemData RowItemAt(int x, int y);
  // The find button (342): checks the form and sends 0x0940.
  void Search();

  std::array<UIRadioBtn*, 2> m_typeButtons{};
  UIEditCtrl* m_cardEdit = nullptr;
  UIEditCtrl* m_itemEdit = nullptr;
  UIEditCtrl* m_minPriceEdit = nullptr;
  UIEditCtrl* m_maxPriceEdit = nullptr;
  UICheckBox* m_partialCheck = nullptr;
  UIBitmapButton* m_findButton = nullptr;
  UITextButton* m_prevButton = nullptr;
  UITextButton* m_nextButton = nullptr;
  int m_page = 1;
  int m_hoverRow = -1;
  int m_searchKind = 0;
  int m_rowHeight = 25;
  bool m_partial = false;
  bool m_searching = false;
  // A shop is asked for only after a yes (off unless a service wants it).
  bool m_askBeforeShop = false;
  std::string m_notice;  // the status line at the bottom, red

 private:
  // The result under the point and its index, or null; sets the hover row.
  const CStoreSearchResult* RowResultAt(int x, int y, size_t* index = nullptr);
  void OnResultCode(int code);
  void RefreshPageButtons();
  void SetFindEnabled(bool enabled);
};
