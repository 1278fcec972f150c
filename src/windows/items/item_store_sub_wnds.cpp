#include "windows/items/item_store_sub_wnds.h"

#include <algorithm>

#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/items/storage_lists.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"

namespace {

constexpr int kListLeft = 20;
constexpr int kFrameHeight = 38;
constexpr int kMaxWidth = 320, kMaxHeight = 336;
constexpr int kMinimised = 17;
constexpr int kMsgSearchTitle = 1095;
constexpr const char* kPlaceholderTitle = "\xBC\xAD\xBA\xEA\xC3\xA2\xB0\xED";  // "sub-storage" (CP949)

}  // namespace

// --- Shared list window ---------------------------------------------------------

void UIItemStoreListWnd::OnCreate(int width, int height) {
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 14, 1, height - kFrameHeight);
  AddChild(m_scrollBar);
  m_title = AddShopTitle(*this, width - 32, kPlaceholderTitle);
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  m_columns = 1;
  m_rows = (height - kFrameHeight) / kCell;
  m_buttonBarStyle = 0;
  Refresh();
}

void UIItemStoreListWnd::SetTitle(const std::string& text) {
  if (m_title) m_title->SetText(text.c_str(), 0);
}

void UIItemStoreListWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

CItemData UIItemStoreListWnd::GetItemAtPoint(int x, int y) const { return StoreRowItemAt(*this, x, y, kListLeft); }

void UIItemStoreListWnd::ResizeByGrip(int wanted, int wantedHeight) {
  int w = std::min(wanted, kMaxWidth);
  w = kWidth + std::max(w - kWidth, 0) / kCell * kCell;
  int h = std::max(std::min(wantedHeight, kMaxHeight), kHeight);
  h = kHeight + (h - 160) / kCell * kCell;  // truncated toward zero: 145..191 stay 145
  if (w == m_w && h == m_h) return;
  m_firstRow = 0;
  Resize(w, h);
  if (m_resizer) m_resizer->Move(w - 15, h - 15);
  if (m_scrollBar) m_scrollBar->Create(w - 15, 14, 1, h - kFrameHeight);
  PlaceExtraControls(w);
  m_rows = (h - kFrameHeight) / kCell;
  UpdateScrollBar();
}

void UIItemStoreListWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  DragStorageItem(GetItemAtPoint(x, y));
}

void UIItemStoreListWnd::OnRBtnDown(int x, int y) { RightClickStorageItem(GetItemAtPoint(x, y)); }

void UIItemStoreListWnd::OnMouseHover(int x, int y) { ShowStorageTooltip(*this, x, y, GetItemAtPoint(x, y)); }

intptr_t UIItemStoreListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgResize:
      if (a == kGripCorner) ResizeByGrip(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord: {
      m_layout = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_layout) return 0;
      m_layout->Validate(UIScreenWidth(), UIScreenHeight());
      Move(m_layout->rect.x, m_layout->rect.y);
      ResizeByGrip(m_layout->rect.w, m_layout->rect.h);
      Refresh();
      return 0;
    }
    case kMsgCompleteDrop:
      CompleteStorageDrop();
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemStoreListWnd::OnDraw() {
  // With the base icon; the title label draws the caption.
  DrawTitleBar(*this, true, nullptr, m_w);
  if (m_h == kMinimised) return;
  const uint32_t chip = GetColorChip(2, 2);
  FillRect(0, kGridY, m_w, m_h - kFrameHeight, chip);
  DrawButtonBar(*this, 0, m_w, 1);
  for (int r = 0; r < m_rows; ++r) DrawItemSlotBg(*this, 10, kGridY + kCell * r);
  FillRect(72, kGridY, kCell * ((m_w - 40) / kCell - 1), kCell * m_rows, chip);
  const int columns = std::max(m_columns, 1);
  ForEachShown([&](int, int cell, const CItemData& item) {
    const int column = cell % columns, cx = kCell * column, cy = kCell * (cell / columns);
    DrawItemIconWithCount(*this, 14 + cx, 21 + cy, item);
    DrawItemName(*this, 50 + cx, 29 + cy, m_w - 76 - cx, item, 12);
    return true;
  });
}

// --- Sub-storage window ---------------------------------------------------------

UIItemStoreSubWnd::UIItemStoreSubWnd(int category) : m_category(category) { m_id = StorageCategory(category).windowId; }

void UIItemStoreSubWnd::OnCreate(int width, int height) {
  UIItemStoreListWnd::OnCreate(width, height);
  SetTitle(GetMsgStr(StorageCategory(m_category).titleMsg));
}

void UIItemStoreSubWnd::Refresh() {
  m_itemList = CollectStorageItems(m_category);
  SortByStorageChoice(m_itemList);
  Invalidate();
  UpdateScrollBar();
}

void UIItemStoreSubWnd::OnDrop(int x, int y, const DragState* drag) {
  // The amount box completes at the storage window, which sends the same requests.
  DropOnStorage(*this, drag);
}

// --- Search result window -------------------------------------------------------

UIItemStoreFindWnd::UIItemStoreFindWnd() { m_id = kWndStorageSearch; }

UIItemStoreFindWnd::~UIItemStoreFindWnd() = default;

void UIItemStoreFindWnd::OnCreate(int width, int height) {
  UIItemStoreListWnd::OnCreate(width, height);
  m_closeButton = MakeCloseButton(*this, "", width);
  PlaceExtraControls(width);
  SetTitle(GetMsgStr(kMsgSearchTitle));
}

void UIItemStoreFindWnd::PlaceExtraControls(int width) {
  if (m_closeButton) m_closeButton->Move(width - 16, 3);
}

void UIItemStoreFindWnd::Refresh() {
  m_itemList = CollectStorageItems(-1);
  SortByStorageChoice(m_itemList);
  if (!m_searchText.empty()) FilterByName(m_itemList, m_searchText);
  Invalidate();
  UpdateScrollBar();
}

intptr_t UIItemStoreFindWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        if (auto* storage = dynamic_cast<UIItemStoreWnd*>(GetWnd(kWndStorage))) storage->ForgetSearchWindow();
        DeleteWnd(kWndStorageSearch);
      }
      return 0;
    case UIItemStoreWnd::kSearchButtonId:
      if (!m_searchText.empty() && FilterByName(m_itemList, m_searchText)) {
        Invalidate();
        UpdateScrollBar();
      }
      return 0;
    default:
      return UIItemStoreListWnd::SendMsg(sender, message, a, b, c, d);
  }
}
