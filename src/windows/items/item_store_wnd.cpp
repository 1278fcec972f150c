#include "windows/items/item_store_wnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/registry.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_store_sub_wnds.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kMinWidth = 280, kMinHeight = 120;
constexpr int kListLeft = 40;
constexpr int kRowsMargin = 74;  // the bottom bar and the check boxes below the rows
constexpr int kBottomBar = 23, kBoxRow = 52;
constexpr int kMinimised = 17;

constexpr int kMsgTitlePersonal = 169;
constexpr int kMsgTitleGuild = 2500;
constexpr int kMsgSortNone = 3276, kMsgSortUp = 3274, kMsgSortDown = 3275;
constexpr int kMsgGuildRefused = 2498;
constexpr int kMsgGuildNoStore = 2501;
constexpr int kMsgOptionTooltip = 2600;
constexpr int kMsgAmmoLocked = 657;

constexpr uint16_t kSnapshotBegin = 20900;
constexpr uint16_t kSnapshotEnd = 20901;

constexpr uint32_t kCountGrey = 0x232323;
constexpr uint32_t kCountRed = 0x0000FF;

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

std::string BoxBitmap(int category, bool checked) {
  return BasicInterfacePath(std::string(StorageCategory(category).bitmap) + (checked ? "-1.bmp" : "-2.bmp"));
}

int ReadInt(const plat::RegKey& key, const std::string& name, int fallback) {
  uint32_t value = 0;
  return key.GetDword(name, value) ? static_cast<int32_t>(value) : fallback;
}

// Saved beside the storage records: how many sub-storage records there are.
// Records saved with another number are not taken.
constexpr const char* kSubRecordCountName = "ITEMSTOREWNDNUM";
constexpr int kSubRecordCount = 8;

bool SubRecordsMatch(const plat::RegKey& key) { return ReadInt(key, kSubRecordCountName, 0) == kSubRecordCount; }

// The equipped ammunition never leaves the inventory by a drag: the drag
// ends and the player is told. Only inventory drags carry inventory indexes.
bool RefuseEquippedAmmo(const DragState& drag) {
  if (drag.sourceKind != kDragFromInventory) return false;
  const int index = drag.indexOrSkillId;
  if (index == 0 || index != SessionEquipment().AmmoIndex() || !SessionInventory().HasInventoryIndex(index))
    return false;
  EndItemDrag();
  ShowWindowsMessageBox(GetMsgStr(kMsgAmmoLocked), kMessageBoxCaption, false, 280, 120);
  return true;
}

}  // namespace

// --- Layout records -----------------------------------------------------------

StoreLayoutRecord::StoreLayoutRecord()
    : UILayoutRecord("ITEMSTOREWNDINFO",
                     WindowLayoutRecord{360, 200, UIItemStoreWnd::kWidth, UIItemStoreWnd::kHeight}) {}

void StoreLayoutRecord::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  subWnd = static_cast<uint32_t>(ReadInt(key, m_name + ".subWnd", 0));
  findWnd = static_cast<uint32_t>(ReadInt(key, m_name + ".findWnd", 0));
  if (!SubRecordsMatch(key)) {
    Reset();
    subWnd = 0;
  }
}

bool StoreLayoutRecord::Save(plat::RegKey& key) const {
  bool ok = UILayoutRecord::Save(key);
  ok = key.SetDword(m_name + ".subWnd", subWnd) && ok;
  ok = key.SetDword(m_name + ".findWnd", findWnd) && ok;
  return key.SetDword(kSubRecordCountName, kSubRecordCount) && ok;
}

void StoreLayoutRecord::Validate(int sw, int sh) {
  if (rect.w >= kMinWidth && rect.h >= kMinHeight && rect.IsValid(sw, sh)) return;
  Reset();
  subWnd = 0;
}

StoreListLayoutRecord::StoreListLayoutRecord(std::string name, const WindowLayoutRecord& defaults, bool subStorage)
    : UILayoutRecord(std::move(name), defaults), m_subStorage(subStorage) {}

void StoreListLayoutRecord::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  if (m_subStorage && !SubRecordsMatch(key)) Reset();
}

void StoreListLayoutRecord::Validate(int sw, int sh) {
  if (rect.w < UIItemStoreListWnd::kWidth || rect.h < UIItemStoreListWnd::kHeight || !rect.IsValid(sw, sh)) Reset();
}

WindowLayoutRecord StoreSubDefaults(int category) {
  return WindowLayoutRecord{category % 2 == 0 ? 210 : 60, 50 + 155 * (category / 2), UIItemStoreListWnd::kWidth,
                            UIItemStoreListWnd::kHeight};
}

// --- Moves shared by the storage windows -----------------------------------------

void CompleteStorageDrop() {
  if (const DragState* drag = ItemDrag()) {
    if (drag->sourceKind == kDragFromInventory) {
      ItemGameRequest(kReqToStorage, drag->indexOrSkillId, drag->count);
    } else if (drag->sourceKind == kDragFromCart) {
      ItemGameRequest(kReqCartToStorage, drag->indexOrSkillId, drag->count);
    }
  }
  EndItemDrag();
}

void DropOnStorage(UIWindow& target, const DragState* drag) {
  if (!drag || IsOpen(kWndTrade) || (drag->sourceKind != kDragFromInventory && drag->sourceKind != kDragFromCart)) {
    EndItemDrag();
    return;
  }
  if (RefuseEquippedAmmo(*drag)) return;
  if (drag->count == 1) {
    target.SendMsg(&target, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(&target, kAmountToStorage);
}

void DragStorageItem(const CItemData& shown) {
  if (shown.m_index == 0) return;
  // The session's record, not the list's copy: a move request marks the
  // record without refreshing the storage lists.
  const CItemData record = SessionInventory().GetStorageItemByIndex(shown.m_index);
  if (record.m_index == 0 || record.m_inUse != 0) return;
  BeginItemDrag(kDragFromStorage, record, record.m_count, -1);
}

void RightClickStorageItem(const CItemData& shown) {
  if (shown.m_index == 0) return;
  if (!IsAltHeld()) {
    ShowItemInfo(shown, 0);
    return;
  }
  int code = 0;
  if (IsOpen(kWndItem)) {
    code = kReqFromStorage;
  } else if (IsOpen(kWndCart)) {
    code = kReqStorageToCart;
  }
  CModeDrag* drag = RunningDrag();
  if (code == 0 || !drag || !drag->m_bItemMoveReady) return;
  // Set again by the server's answer to the move.
  drag->m_bItemMoveReady = 0;
  ItemGameRequest(code, shown.m_index, shown.m_count);
}

CItemData StoreRowItemAt(const UIItemBaseWnd& wnd, int x, int y, int left) {
  const int dx = x - left;
  if (dx < 0 || dx > UIItemBaseWnd::kCell - 1 || y <= UIItemBaseWnd::kGridY - 1 ||
      y >= wnd.m_rows * UIItemBaseWnd::kCell + UIItemBaseWnd::kGridY)
    return CItemData();
  const int cell =
      dx / UIItemBaseWnd::kCell + (y - UIItemBaseWnd::kGridY) / UIItemBaseWnd::kCell * std::max(wnd.m_columns, 1);
  const int position = wnd.PositionOfCell(cell);
  return position < 0 ? CItemData() : wnd.m_itemList[static_cast<size_t>(position)];
}

void ShowStorageTooltip(UIWindow& wnd, int x, int y, const CItemData& item) {
  if (item.m_index == 0) return;
  const std::string name = item.GetItemName();
  const std::string text =
      item.m_identified && item.m_optionCount > 0
          ? FormatTableText(GetMsgStr(kMsgOptionTooltip), {name, std::to_string(item.m_optionCount)})
          : name;
  const int bx = (x - kListLeft) / UIItemBaseWnd::kCell * UIItemBaseWnd::kCell + kListLeft;
  const int by = (y - UIItemBaseWnd::kGridY) / UIItemBaseWnd::kCell * UIItemBaseWnd::kCell + 1;
  ShowItemBalloon(wnd, bx, by, text, CSessionLookups::GetItemNameColor(item));
}

// --- Window -------------------------------------------------------------------

UIItemStoreWnd::UIItemStoreWnd() { m_id = kWndStorage; }

UIItemStoreWnd::~UIItemStoreWnd() { SessionInventory().SetSecondStorageMode(false); }

void UIItemStoreWnd::OnCreate(int width, int height) {
  const bool guild = SessionInventory().IsSecondStorageMode();
  m_title = AddShopTitle(*this, 70, GetMsgStr(guild ? kMsgTitleGuild : kMsgTitlePersonal));

  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);

  m_tab = new UITab();
  m_tab->Create(20, 235);
  m_tab->Move(0, 18);
  m_tab->m_tabCount = kStorageCategoryCount;
  m_tab->m_bitmapSet = 3;
  AddChild(m_tab);
  m_tab->SendMsg(this, kMsgTabSelect, 0);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 14, 1, height - 69);
  AddChild(m_scrollBar);

  m_searchEdit = new UIBitmapEditCtrl();
  m_searchEdit->Create(122, 18);
  m_searchEdit->SetBitmap(UiPath("bg_search.bmp").c_str());
  m_searchEdit->Resize(122, 18);  // this box keeps its own size whatever the picture's
  m_searchEdit->Move(65, height - kBottomBar);
  m_searchEdit->SetMaxLength(20);
  AddChild(m_searchEdit);

  m_closeButton = MakeBitmapButton(*this, kCloseButtonId, 220, height - kBottomBar, UiPath("btn_close.bmp"),
                                   UiPath("btn_close_a.bmp"), UiPath("btn_close_b.bmp"));
  m_searchButton = MakeBitmapButton(*this, kSearchButtonId, 185, height - kBottomBar, UiPath("bt_search_normal.bmp"),
                                    UiPath("bt_search_over.bmp"), UiPath("bt_search_press.bmp"));

  for (int c = 0; c < kStorageCategoryCount; ++c) {
    const StorageCategoryRow& row = StorageCategory(c);
    m_categoryBoxes[c] =
        MakeCheckBox(*this, row.windowId, 23, 23, nullptr, 5 + 26 * c, height - kBoxRow, 0, GetMsgStr(row.titleMsg));
    m_categoryBoxes[c]->SetBitmaps(BoxBitmap(c, true).c_str(), BoxBitmap(c, false).c_str(), nullptr);
  }

  m_defPushId = kSearchButtonId;
  m_rows = (height - kRowsMargin) / kCell;
  m_columns = 1;
  Refresh();

  m_frameClose = MakeCloseButton(*this, "", width);

  m_sortCombo = new UIItemStoreComboBoxWnd();
  m_sortCombo->Create(62, 18);
  m_sortCombo->Move(214, height - kBoxRow);
  AddChild(m_sortCombo);
  for (const int msg : {kMsgSortNone, kMsgSortUp, kMsgSortDown}) m_sortCombo->AddItem(GetMsgStr(msg), 0);
  int entry = 0;
  for (int i = 0; i < 3; ++i)
    if (g_storageSortChoice[i] == 1) entry = i;
  m_sortCombo->SetCurSel(entry);
  SendMsg(m_sortCombo, kMsgComboChoice, entry);
}

void UIItemStoreWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIItemStoreWnd::SetTitle(const std::string& name) {
  if (m_title) m_title->SetTextEllipsis(name.c_str());
}

void UIItemStoreWnd::Refresh() {
  m_itemList = CollectStorageItems(m_category);
  SortByStorageChoice(m_itemList);
  UIWindowMgr& mgr = WindowMgr();
  for (int c = 0; c < kStorageCategoryCount; ++c)
    if (UIWindow* sub = mgr.GetWindow(StorageCategory(c).windowId)) sub->SendMsg(this, kMsgReread);
  if (UIWindow* find = mgr.GetWindow(kWndStorageSearch)) find->SendMsg(this, kMsgReread);
  Invalidate();
  UpdateScrollBar();
}

CItemData UIItemStoreWnd::GetItemAtPoint(int x, int y) const { return StoreRowItemAt(*this, x, y, kListLeft); }

void UIItemStoreWnd::ResizeHeight(int wanted) {
  const int limit = WindowMgr().GetScreenHeight() * 7 / 10;
  int h = std::max(std::min(wanted, limit), kHeight);
  h = kHeight + (h - kHeight) / kCell * kCell;
  if (h == m_h) return;
  Resize(m_w, h);
  m_rows = (h - kRowsMargin) / kCell;
  m_columns = 1;
  if (m_closeButton) m_closeButton->Move(220, h - kBottomBar);
  if (m_searchButton) m_searchButton->Move(185, h - kBottomBar);
  for (int c = 0; c < kStorageCategoryCount; ++c)
    if (m_categoryBoxes[c]) m_categoryBoxes[c]->Move(5 + 26 * c, h - kBoxRow);
  if (m_sortCombo) m_sortCombo->Move(214, h - kBoxRow);
  if (m_searchEdit) m_searchEdit->Move(77, h - kBottomBar);
  if (m_resizer) m_resizer->Move(m_w - 15, h - 15);
  if (m_scrollBar) m_scrollBar->Create(m_w - 15, 14, 1, h - kRowsMargin);
  UpdateScrollBar();
}

void UIItemStoreWnd::CategoryBoxChanged(int category, bool checked) {
  UIWindowMgr& mgr = WindowMgr();
  const int id = StorageCategory(category).windowId;
  if (checked) {
    m_subWnds[category] = mgr.MakeWindow(id);
    if (m_layout) m_layout->subWnd |= 1u << category;
  } else {
    m_subWnds[category] = nullptr;
    if (m_layout) m_layout->subWnd &= ~(1u << category);
    mgr.DeleteWindow(id);
  }
  Refresh();
}

void UIItemStoreWnd::OnSubWindowClosed(int category) {
  if (category < 0 || category >= kStorageCategoryCount) return;
  m_subWnds[category] = nullptr;
  if (m_layout) m_layout->subWnd &= ~(1u << category);
  if (m_categoryBoxes[category]) m_categoryBoxes[category]->SetCheckNoNotify(0);
  Refresh();
}

void UIItemStoreWnd::CloseStorage() {
  UIWindowMgr& mgr = WindowMgr();
  for (int c = 0; c < kStorageCategoryCount; ++c) mgr.DeleteWindow(StorageCategory(c).windowId);
  mgr.DeleteWindow(kWndStorageSearch);
  m_findWnd = nullptr;
  if (GetGameModeState()) ItemGameRequest(kReqCloseStorage);
  Refresh();
}

void UIItemStoreWnd::Search() {
  if (!m_searchEdit) return;
  const std::string text = m_searchEdit->GetText();
  if (text.empty()) return;
  m_findWnd = dynamic_cast<UIItemStoreFindWnd*>(WindowMgr().MakeWindow(kWndStorageSearch));
  if (m_findWnd) {
    m_findWnd->SetSearchText(text);
    m_findWnd->SendMsg(this, kMsgReread, kSearchButtonId);
    m_findWnd->SendMsg(this, kSearchButtonId);
  }
  m_searchEdit->SetText("");
}

void UIItemStoreWnd::ChooseSort(int entry) {
  std::fill(std::begin(g_storageSortChoice), std::end(g_storageSortChoice), 0);
  if (entry >= 0 && entry <= 2) g_storageSortChoice[entry] = 1;
  for (int c = 0; c < kStorageCategoryCount; ++c)
    if (UIWindow* sub = WindowMgr().GetWindow(StorageCategory(c).windowId)) sub->SendMsg(this, kMsgReread);
  Refresh();
}

void UIItemStoreWnd::TakeLayout(StoreLayoutRecord* record) {
  m_layout = record;
  if (!m_layout) return;
  m_layout->Validate(WindowMgr().GetScreenWidth(), WindowMgr().GetScreenHeight());
  Move(m_layout->rect.x, m_layout->rect.y);
  SendMsg(this, kMsgResize, kGripBottom, 0, m_layout->rect.h);
  const uint32_t mask = m_layout->subWnd;
  for (int c = 0; c < kStorageCategoryCount; ++c)
    if ((mask >> c) & 1u && m_categoryBoxes[c]) m_categoryBoxes[c]->SetCheck(1);
  Invalidate();
}

void UIItemStoreWnd::GetStateSnapshot(std::vector<char>* out) {
  AppendEmptySnapshot(out, kSnapshotBegin, kSnapshotEnd);
}

void UIItemStoreWnd::RestoreSnapshot(const uint8_t* bytes, size_t length) {
  if (!bytes) return;
  bool ended = false;
  // The end record is what asks for the refresh; the walk itself stops at no tag.
  ReadWindowStateRecords({bytes, length}, kSnapshotBegin, 0,
                         [&ended](uint16_t tag, std::span<const uint8_t>) { ended = ended || tag == kSnapshotEnd; });
  if (ended) Refresh();
}

intptr_t UIItemStoreWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick: {
      const int category = StorageCategoryOfWindow(static_cast<int>(a));
      if (category >= 0) {
        CategoryBoxChanged(category, b != 0);
      } else if (a == kCloseButtonId) {
        CloseStorage();
      } else if (a == kSearchButtonId) {
        Search();
      }
      return 0;
    }
    case kMsgResize:
      if (a == kGripBottom) ResizeHeight(static_cast<int>(c));
      return 0;
    case kMsgTabChanged:
      m_category = std::clamp(static_cast<int>(a), 0, kStorageCategoryCount - 1);
      Invalidate();
      Refresh();
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord:
      TakeLayout(dynamic_cast<StoreLayoutRecord*>(reinterpret_cast<UILayoutRecord*>(a)));
      return 0;
    case kMsgCompleteDrop:
      CompleteStorageDrop();
      return 0;
    case kMsgComboChoice:
      if (sender && sender == m_sortCombo) ChooseSort(static_cast<int>(a));
      return 0;
    case kMsgStorageCount:
      m_storedCount = static_cast<int>(a);
      m_limit = static_cast<int>(b);
      Invalidate();
      return 0;
    case kMsgRestoreSnapshot:
      RestoreSnapshot(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(std::max<intptr_t>(b, 0)));
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Mouse and drops ------------------------------------------------------------

void UIItemStoreWnd::OnDrop(int x, int y, const DragState* drag) {
  if (SessionInventory().IsSecondStorageMode()) {
    // The guild's answers: storing refused, or not allowed for this member.
    const int refusal = SessionInventory().StorageModeFlag() != 0    ? kMsgGuildRefused
                        : SessionInventory().StorageModeValue() == 0 ? kMsgGuildNoStore
                                                                     : 0;
    if (refusal != 0) {
      ShowRedChatLine(GetMsgStr(refusal));
      return;
    }
  }
  DropOnStorage(*this, drag);
}

void UIItemStoreWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  if (IsReplayPlaying()) return;
  DragStorageItem(GetItemAtPoint(x, y));
}

void UIItemStoreWnd::OnRBtnDown(int x, int y) { RightClickStorageItem(GetItemAtPoint(x, y)); }

void UIItemStoreWnd::OnMouseHover(int x, int y) { ShowStorageTooltip(*this, x, y, GetItemAtPoint(x, y)); }

// --- Drawing --------------------------------------------------------------------

void UIItemStoreWnd::OnDraw() {
  DrawTitleBar(*this, false, nullptr, m_w);
  if (m_h == kMinimised) return;
  const int span = m_h - 38;
  DrawSideBorders(span);
  DrawLeftoverStrips(span);
  DrawButtonBar(*this, 3, m_w, 1);
  for (int r = 0; r < m_rows; ++r) DrawItemSlotBg(*this, kListLeft, kGridY + kCell * r);
  FillRect(72, kGridY, kCell * ((m_w - kListLeft) / kCell - 1), kCell * m_rows, GetColorChip(2, 2));
  const int columns = std::max(m_columns, 1);
  ForEachShown([&](int, int cell, const CItemData& item) {
    const int cx = kCell * (cell % columns), cy = kCell * (cell / columns);
    DrawItemIconWithCount(*this, 44 + cx, 21 + cy, item);
    DrawItemName(*this, 80 + cx, 29 + cy, 180, item, 12);
    return true;
  });
  DrawUiBitmap(*this, 6, m_h - 21, UiPath("inventory\\icon_num.bmp"), true);
  const std::string count = std::to_string(m_storedCount);
  TextOut(22, m_h - 19, count, 0, 0, 11, m_storedCount < m_limit ? kCountGrey : kCountRed, false);
  TextOut(23 + GetTextWidth(count, 0, 0, 11, false), m_h - 19, "/" + std::to_string(m_limit), 0, 0, 11, 0x000000,
          false);
}

// --- Registration ---------------------------------------------------------------

void SetStorageWindowTitle(UIWindow* storage, const std::string& name) {
  if (auto* wnd = dynamic_cast<UIItemStoreWnd*>(storage)) wnd->SetTitle(name);
}

void RegisterStorageWindows(UIWindowMgr& mgr) {
  UIWindowClass storage;
  storage.construct = [] { return std::make_unique<UIItemStoreWnd>(); };
  storage.width = UIItemStoreWnd::kWidth;
  storage.height = UIItemStoreWnd::kHeight;
  storage.layout = mgr.AddLayoutRecord(std::make_unique<StoreLayoutRecord>());
  storage.x = 360;
  storage.y = 200;
  mgr.RegisterWindowClass(kWndStorage, std::move(storage));

  for (int c = 0; c < kStorageCategoryCount; ++c) {
    UIWindowClass sub;
    sub.construct = [c] { return std::make_unique<UIItemStoreSubWnd>(c); };
    sub.width = UIItemStoreListWnd::kWidth;
    sub.height = UIItemStoreListWnd::kHeight;
    const WindowLayoutRecord defaults = StoreSubDefaults(c);
    sub.layout = mgr.AddLayoutRecord(
        std::make_unique<StoreListLayoutRecord>("ITEMSTOREWNDINFO_" + std::to_string(c), defaults, true));
    sub.x = defaults.x;
    sub.y = defaults.y;
    // The storage window's box of the category follows the window.
    sub.onClose = [c](UIWindowMgr& m, UIWindow&) {
      if (auto* wnd = dynamic_cast<UIItemStoreWnd*>(m.GetWindow(kWndStorage))) wnd->OnSubWindowClosed(c);
    };
    mgr.RegisterWindowClass(StorageCategory(c).windowId, std::move(sub));
  }

  UIWindowClass find;
  find.construct = [] { return std::make_unique<UIItemStoreFindWnd>(); };
  find.width = UIItemStoreListWnd::kWidth;
  find.height = UIItemStoreListWnd::kHeight;
  find.layout = mgr.AddLayoutRecord(
      std::make_unique<StoreListLayoutRecord>("ITEMSTOREFINDWNDINFO", WindowLayoutRecord{510, 360, 280, 312}));
  find.x = 510;
  find.y = 360;
  find.onClose = [](UIWindowMgr& m, UIWindow&) {
    if (auto* wnd = dynamic_cast<UIItemStoreWnd*>(m.GetWindow(kWndStorage))) wnd->ForgetSearchWindow();
  };
  mgr.RegisterWindowClass(kWndStorageSearch, std::move(find));
}
