#include "windows/items/item_wnd.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/byte_writer.h"
#include "platform/registry.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_queries.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_window_util.h"
#include "windows/items/lock_sell_notice.h"
#include "windows/items/refining_wnd.h"
#include "windows/status/folding_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

uint8_t g_itemDropLock = 0;
uint8_t g_itemCompare = 0;
uint8_t g_itemDealLock = 0;
uint8_t g_favoritesSorted = 0;

namespace {

constexpr int kMinimised = 17;
constexpr int kFrameHeight = 38;
constexpr int kCompareId = 433;
constexpr int kDealLockId = 484;
constexpr int kSortId = 341;
constexpr int kTabFavouritesFill = 0xFFDECE;

constexpr int kMsgTitle = 106;
constexpr int kMsgTabCaptions[4] = {1465, 2050, 1471, 2051};
constexpr int kMsgDropLockTip = 2843;
constexpr int kMsgCompareTip = 2842;
constexpr int kMsgCountTip = 2860;
constexpr int kMsgDealLockTip = 2952;
constexpr int kMsgSortTip = 3007;
constexpr int kMsgCountTooltip = 183;
constexpr int kMsgOptionTooltip = 2551;
constexpr int kMsgConfirmUse = 2373;
constexpr int kMsgConfirmUse18 = 1226;
constexpr int kMsgNoMagnifier = 2735;
constexpr int kMsgAmmoLocked = 657;

constexpr int kConfirmedItemId = 12802;
constexpr int kMagnifierIds[2] = {611, 12325};
constexpr uint16_t kPacketTabFlag = 0x0907;
constexpr uint16_t kPacketIdentify = 0x0A35;

constexpr uint32_t kCounterGrey = 0x232323;
constexpr uint32_t kCounterRed = 0x0000FF;

std::string Inventory(const char* name) { return UiPath(std::string("inventory\\") + name); }

bool IsOpen(int id) { return GetWnd(id); }

bool OneOf(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

bool IsFavourite(const CItemData& item) { return item.m_inExtraTab != 0; }

int ReadInt(const plat::RegKey& key, const std::string& name, int fallback) {
  uint32_t value = 0;
  return key.GetDword(name, value) ? static_cast<int32_t>(value) : fallback;
}

bool AskYesNo(const std::string& text) {
  return ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, true, 280, 120) == kMsgBoxOk;
}

bool IsSwapEquipmentShown() {
  const UIWindowsHost& host = GetUIWindowsHost();
  return host.isSwapEquipmentShown && host.isSwapEquipmentShown();
}

}  // namespace

// --- Layout record ------------------------------------------------------------

ItemWndLayoutRecord::ItemWndLayoutRecord()
    : UILayoutRecord("ITEMWNDINFO", WindowLayoutRecord{0, 120, UIItemWnd::kWidth, UIItemWnd::kHeight}) {}

void ItemWndLayoutRecord::ResetAll() {
  Reset();
  fullHeight = UIItemWnd::kHeight;
  tab = 0;
  itemFilter = 3, equipFilter = 3, etcFilter = 4;
  spare = 0;
}

void ItemWndLayoutRecord::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  fullHeight = ReadInt(key, m_name + ".FULLH", UIItemWnd::kHeight);
  tab = ReadInt(key, m_name + ".TAB", 0);
  itemFilter = ReadInt(key, m_name + ".FILTER0", 3);
  equipFilter = ReadInt(key, m_name + ".FILTER1", 3);
  etcFilter = ReadInt(key, m_name + ".FILTER2", 4);
}

bool ItemWndLayoutRecord::Save(plat::RegKey& key) const {
  bool ok = UILayoutRecord::Save(key);
  ok = key.SetDword(m_name + ".FULLH", static_cast<uint32_t>(fullHeight)) && ok;
  ok = key.SetDword(m_name + ".TAB", static_cast<uint32_t>(tab)) && ok;
  ok = key.SetDword(m_name + ".FILTER0", static_cast<uint32_t>(itemFilter)) && ok;
  ok = key.SetDword(m_name + ".FILTER1", static_cast<uint32_t>(equipFilter)) && ok;
  return key.SetDword(m_name + ".FILTER2", static_cast<uint32_t>(etcFilter)) && ok;
}

void ItemWndLayoutRecord::Validate(int sw, int sh) {
  const bool onScreen = rect.x >= 0 && rect.x <= sw - rect.w && rect.y >= 0 && rect.y <= sh - rect.h;
  const bool values = tab >= 0 && tab <= 3 && itemFilter >= 0 && itemFilter <= 3 && equipFilter >= 0 &&
                      equipFilter <= 3 && etcFilter >= 0 && etcFilter <= 4;
  if (!onScreen || !values || rect.w <= 0 || rect.h <= 0 || fullHeight <= 0) ResetAll();
}

// --- Window -------------------------------------------------------------------

UIItemWnd::UIItemWnd() { m_id = kWndItem; }

UIItemWnd::~UIItemWnd() = default;

void UIItemWnd::OnCreate(int width, int height) {
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, kGridY, 1, height - kFrameHeight);
  AddChild(m_scrollBar);

  m_baseButton = MakeBaseButton(*this);
  m_minimizeButton = MakeMinimizeButton(*this, "Ctrl+E", width);
  m_closeButton = MakeCloseButton(*this, "Alt+E", width);

  m_fullHeight = height;
  m_columns = (width - kGridX) / kCell;
  m_rows = (height - kFrameHeight) / kCell;
  SendMsg(this, kMsgReread);

  m_tabControl = new UITabControl();
  m_tabControl->Create(0, 17, 10, false, false, false, 0, 0, 0, 0, 0, 0);
  m_tabControl->Move(3, 18);
  for (const int msg : kMsgTabCaptions) m_tabControl->AddTab(GetMsgStr(msg));
  m_tabControl->m_tabFills[kFavouritesTab] = kTabFavouritesFill;
  m_tabControl->m_curTab = m_tab;
  AddChild(m_tabControl);

  m_dropLockCheck =
      MakeCheckBox(*this, kCheckBoxId, 14, 11, nullptr, 79, height - 16, g_itemDropLock, GetMsgStr(kMsgDropLockTip));
  m_dropLockCheck->SetBitmaps(Inventory("item_drop_lock_on.bmp").c_str(), Inventory("item_drop_lock_off.bmp").c_str(),
                              nullptr);
  m_compareCheck =
      MakeCheckBox(*this, kCompareId, 12, 12, nullptr, 103, height - 17, g_itemCompare, GetMsgStr(kMsgCompareTip));
  m_compareCheck->SetBitmaps(Inventory("item_compare_on.bmp").c_str(), Inventory("item_compare_off.bmp").c_str(),
                             nullptr);

  m_countIcon = new UIStaticBitmap();
  m_countIcon->SetBitmap(Inventory("icon_num.bmp").c_str());
  m_countIcon->Create(std::max(m_countIcon->m_w, 1), std::max(m_countIcon->m_h, 1));
  m_countIcon->Move(23, height - 17);
  m_countIcon->SetToolTip(GetMsgStr(kMsgCountTip));
  AddChild(m_countIcon);

  m_dealLockButton =
      MakeBitmapButton(*this, kDealLockId, 124, height - 19,
                       Inventory(g_itemDealLock == 1 ? "bt_itemdeal_lock_on.bmp" : "bt_itemDeal_lock_off.bmp"),
                       Inventory("bt_itemDeal_lock_over.bmp"), Inventory("bt_itemDeal_lock_press.bmp"));
  m_dealLockButton->SetToolTip(GetMsgStr(kMsgDealLockTip));
  m_sortButton = MakeBitmapButton(*this, kSortId, 157, height - 19, Inventory("bt_sort.bmp"),
                                  Inventory("bt_sort_over.bmp"), Inventory("bt_sort_press.bmp"));
  m_sortButton->SetToolTip(GetMsgStr(kMsgSortTip));
}

void UIItemWnd::StoreInfo() {
  if (!m_layout) return;
  m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_layout->fullHeight = m_fullHeight;
  m_layout->tab = m_tab;
  m_layout->itemFilter = m_itemFilter;
  m_layout->equipFilter = m_equipFilter;
  m_layout->etcFilter = m_etcFilter;
}

void UIItemWnd::OnProcess() {
  if (m_lockNotice) m_lockNotice->OnProcess();
}

// --- Lists --------------------------------------------------------------------

bool UIItemWnd::IsInCurrentTab(const CItemData& item) const {
  if (IsFavourite(item)) return m_tab == kFavouritesTab;
  const int type = item.m_type;
  switch (m_tab) {
    case 0:
      if (!OneOf(type, {0, 1, 2, 18})) return false;
      switch (m_itemFilter) {
        case 0:
          return type == 0;
        case 2:
          return type == 1 || type == 2;
        case 3:
          return true;
        default:
          return false;
      }
    case 1:
      if (!OneOf(type, {4, 5, 8, 9, 11, 12, 13, 14, 15})) return false;
      switch (m_equipFilter) {
        case 0:
          return OneOf(type, {5, 8, 9});
        case 1:
          return OneOf(type, {4, 11, 12, 13, 14});
        case 3:
          return true;
        default:
          return false;
      }
    case 2:
      return OneOf(type, {3, 6, 7, 10, 16, 17, 19}) && m_etcFilter == 4;
    default:
      return false;
  }
}

int UIItemWnd::TypeGroup(int type) {
  if (OneOf(type, {0, 1, 2})) return 0;
  if (type == 18) return 1;
  if (OneOf(type, {4, 11, 12, 13, 14})) return 2;
  if (OneOf(type, {5, 8, 9, 15})) return 3;
  if (OneOf(type, {10, 16, 17, 19})) return 4;
  if (type == 6) return 5;
  if (OneOf(type, {3, 7})) return 6;
  return 10;
}

void UIItemWnd::RebuildFavoritesSorted() {
  m_itemList.clear();
  for (const CItemData& item : SessionInventory().Inventory())
    if (IsFavourite(item)) m_itemList.push_back(item);
  struct Key {
    int group;
    std::string name;
  };
  std::vector<std::pair<Key, CItemData>> keyed;
  keyed.reserve(m_itemList.size());
  for (CItemData& item : m_itemList)
    keyed.push_back({Key{TypeGroup(item.m_type), item.GetItemName()}, std::move(item)});
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first.group != b.first.group) return a.first.group < b.first.group;
    // Byte by byte, as unsigned bytes.
    return std::lexicographical_compare(
        a.first.name.begin(), a.first.name.end(), b.first.name.begin(), b.first.name.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  m_itemList.clear();
  for (auto& entry : keyed) m_itemList.push_back(std::move(entry.second));
  Invalidate();
  UpdateScrollBar();
}

void UIItemWnd::Refresh() {
  if (m_tab == kFavouritesTab && g_favoritesSorted) {
    RebuildFavoritesSorted();
    return;
  }
  m_itemList.clear();
  for (const CItemData& item : SessionInventory().Inventory())
    if (item.m_index != 0 && IsInCurrentTab(item)) m_itemList.push_back(item);
  Invalidate();
  UpdateScrollBar();
}

void UIItemWnd::ClearNewMarks(int keep) {
  if (keep != 0) return;
  SessionInventory().ClearExtraFlags();
  for (CItemData& item : m_itemList) item.m_extraFlag = 0;
  if (UIWindow* icons = GetWnd(kWndMenuIcon))
    icons->SendMsg(nullptr, kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconItem, 0, 0);
}

int UIItemWnd::CountItems() {
  int n = SessionInventory().GetInventoryCount();
  for (const auto* slots : {&SessionEquipment().EquipSlots(), &SessionEquipment().HighEquipSlots()}) {
    std::set<int> worn;
    for (const CItemData& item : *slots)
      if (item.m_index != 0) worn.insert(item.m_index);
    n += static_cast<int>(worn.size());
  }
  return n;
}

// --- Geometry -----------------------------------------------------------------

CItemData UIItemWnd::GetItemAtPoint(int x, int y) const {
  if (x < kGridX || x >= m_w - 20 || y <= kGridY - 1 || y >= kGridY + kCell * m_rows) return CItemData();
  const int position = PositionOfCell((x - kGridX) / kCell + (y - kGridY) / kCell * std::max(m_columns, 1));
  return position < 0 ? CItemData() : m_itemList[static_cast<size_t>(position)];
}

bool UIItemWnd::CellOf(int x, int y, int* column, int* row) const {
  if (x < kGridX || y < kGridY) return false;
  *column = (x - kGridX) / kCell;
  *row = (y - kGridY) / kCell;
  return true;
}

void UIItemWnd::PlaceBottomControls(int height) {
  if (m_dropLockCheck) m_dropLockCheck->Move(79, height - 16);
  if (m_compareCheck) m_compareCheck->Move(103, height - 17);
  if (m_countIcon) m_countIcon->Move(23, height - 17);
  if (m_dealLockButton) m_dealLockButton->Move(124, height - 19);
  if (m_lockNotice) m_lockNotice->Move(30, height - 50);
  if (m_sortButton) m_sortButton->Move(157, height - 19);
}

void UIItemWnd::ResizeTo(int wantedWidth, int wantedHeight) {
  const int t = m_tabControl ? m_tabControl->m_h : 0;
  const int c = std::clamp(wantedHeight, 102, 240);
  const int height = t + kFrameHeight + kCell * ((std::max(c, t + kFrameHeight) - t - kFrameHeight) / kCell);
  const int width = SnapWidth(wantedWidth);
  if (width != m_w || height != m_h) {
    Resize(width, height);
    m_columns = (width - kGridX) / kCell;
    m_rows = (height - kFrameHeight) / kCell;
    if (m_resizer) m_resizer->Move(width - 15, height - 15);
    if (m_scrollBar) m_scrollBar->Create(width - 15, kGridY, 1, height - kFrameHeight);
    UpdateScrollBar();
    Invalidate();
    if (m_baseButton) m_baseButton->Move(3, 3);
    if (m_minimizeButton) m_minimizeButton->Move(width - 28, 3);
    if (m_closeButton) m_closeButton->Move(width - 14, 3);
  }
  m_fullHeight = height;
  PlaceBottomControls(height);
}

void UIItemWnd::ToggleMinimised() { ToggleFold(*this, m_fullHeight); }

void UIItemWnd::TakeLayout(ItemWndLayoutRecord* record) {
  m_layout = record;
  if (!m_layout) return;
  m_layout->Validate(UIScreenWidth(), UIScreenHeight());
  SendMsg(this, kMsgResize, kGripCorner, m_layout->rect.w, m_layout->fullHeight);
  m_tab = std::clamp(m_layout->tab, 0, 3);
  if (m_tabControl) m_tabControl->m_curTab = m_tab;
  m_itemFilter = 3, m_equipFilter = 3, m_etcFilter = 4;
  Invalidate();
  SendMsg(this, kMsgReread);
  if (m_layout->rect.h != m_layout->fullHeight) {
    m_fullHeight = m_h;
    Resize(m_w, kMinimised);
  }
  Move(m_layout->rect.x, m_layout->rect.y);
}

// --- Deal lock ------------------------------------------------------------------

bool UIItemWnd::IsLockedFavourites() const { return m_tab == kFavouritesTab && g_itemDealLock; }

void UIItemWnd::CloseLockNotice() {
  if (!m_lockNotice) return;
  UINoticeMessageBox_LockSellItem* notice = m_lockNotice;
  m_lockNotice = nullptr;
  // Taken off the children and deleted at the next frame.
  PostDeleteWnd(notice);
  Invalidate();
}

void UIItemWnd::ToggleDealLock() {
  if (!m_dealLockButton) return;
  if (g_itemDealLock == 1) {
    CloseLockNotice();
    g_itemDealLock = 0;
    m_dealLockButton->SetBitmapName(Inventory("bt_itemDeal_lock_off.bmp").c_str(), 0);
    m_dealLockButton->SetBitmapName(Inventory("bt_itemDeal_lock_over.bmp").c_str(), 1);
    m_dealLockButton->SetBitmapName(Inventory("bt_itemDeal_lock_press.bmp").c_str(), 2);
  } else {
    if (!m_lockNotice) {
      m_lockNotice = new UINoticeMessageBox_LockSellItem();
      m_lockNotice->Create(UINoticeMessageBox_LockSellItem::kWidth, UINoticeMessageBox_LockSellItem::kHeight);
      m_lockNotice->Move(30, m_h - 50);
      AddChild(m_lockNotice);
    }
    g_itemDealLock = 1;
    m_dealLockButton->SetBitmapName(Inventory("bt_itemDeal_lock_on.bmp").c_str(), 0);
    m_dealLockButton->SetBitmapName(Inventory("bt_itemDeal_lock_on_over.bmp").c_str(), 1);
    m_dealLockButton->SetBitmapName(Inventory("bt_itemDeal_lock_on_press.bmp").c_str(), 2);
  }
  m_dealLockButton->Invalidate();
  Invalidate();
}

// --- Messages -------------------------------------------------------------------

intptr_t UIItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCloseButtonId:
          if (sender && sender == m_lockNotice) {
            CloseLockNotice();
          } else {
            DeleteWnd(kWndItem);
          }
          return 0;
        case kMinimizeButtonId:
          ToggleMinimised();
          return 0;
        case kCheckBoxId:
          g_itemDropLock = g_itemDropLock ? 0 : 1;
          return 0;
        case kSortId:
          if (m_tab == kFavouritesTab) {
            g_favoritesSorted = 1;
            RebuildFavoritesSorted();
          }
          return 0;
        case kCompareId:
          g_itemCompare = b > 0 ? 1 : 0;
          return 0;
        case kDealLockId:
          ToggleDealLock();
          return 0;
        default:
          return 0;
      }
    case kMsgResize:
      if (a == kGripCorner) ResizeTo(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgTabChanged:
      m_tab = std::clamp(static_cast<int>(a), 0, 3);
      SendMsg(this, kMsgReread);
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord:
      TakeLayout(reinterpret_cast<ItemWndLayoutRecord*>(a));
      return 0;
    case kMsgCompleteDrop:
      CompleteDrop();
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Drawing --------------------------------------------------------------------

void UIItemWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), m_w);
  if (m_h == kMinimised) return;
  const int span = m_h - kFrameHeight;
  const bool locked = IsLockedFavourites();
  if (m_h > kHeight) {
    DrawSideBorders(span);
  } else {
    // Only the right border: the tab strip covers the left one.
    const std::string right = BasicInterfacePath("itemwin_right.bmp");
    int rightWidth = 0;
    UiBitmapSize(right, &rightWidth, nullptr);
    for (int i = 0; i < (span + 7) / 8; ++i) DrawUiBitmap(*this, m_w - rightWidth, kGridY + 8 * i, right, false);
  }
  if (locked) {
    FillRect(20, kGridY, m_w - 21, span, GetColorChip(0, 8));
  } else {
    DrawLeftoverStrips(span);
  }
  if (m_lockNotice) m_lockNotice->SetShow(locked);
  if (m_dealLockButton) m_dealLockButton->m_disabled = m_tab == kFavouritesTab ? 0 : 1;
  if (m_sortButton) m_sortButton->m_disabled = m_tab == kFavouritesTab ? 0 : 1;
  DrawButtonBar(*this, 0, m_w, 1);
  FillRect(20, kGridY, 1, span, 0xC0C0C0);
  FillRect(18, m_h - 21, 2, 1, 0xFFFFFF);

  for (int c = 0; c < (m_w - kGridX) / kCell; ++c) {
    for (int r = 0; r < span / kCell; ++r) {
      if (locked) {
        DrawUiBitmap(*this, kGridX + kCell * c, kGridY + kCell * r, Inventory("itemwin_mid_lock.bmp"), false);
      } else {
        DrawItemSlotBg(*this, kGridX + kCell * c, kGridY + kCell * r);
      }
    }
  }
  const int columns = std::max(m_columns, 1);
  const std::string newMark = locked ? Inventory("itemwin_new_lock.bmp") : BasicInterfacePath("new_item.bmp");
  ForEachShown([&](int, int cell, const CItemData& item) {
    if (item.m_extraFlag)
      DrawUiBitmap(*this, kGridX + kCell * (cell % columns), kGridY + kCell * (cell / columns), newMark, true);
    return true;
  });
  ForEachShown([&](int, int cell, const CItemData& item) {
    const int x = 44 + kCell * (cell % columns), y = 21 + kCell * (cell / columns);
    DrawItemIconWithCount(*this, x, y, item);
    if (SessionEquipment().IsInSwapEquip(item.m_index)) {
      // A faint wash over the picture, which stays visible under the mark.
      DrawUiBitmapBlended(*this, x, y, 24, 24, UiPath("swap_equipment\\bg_change.bmp"), 0x22FFFFFF);
      DrawUiBitmap(*this, x, y, UiPath("swap_equipment\\ico_change.bmp"), true);
    }
    return true;
  });

  const int n = CountItems();
  const std::string count = std::to_string(n);
  TextOut(35, m_h - 15, count, 0, 0, 11, n < kCounterLimit ? kCounterGrey : kCounterRed, false);
  const int width = GetTextWidth(count, 0, 0, 11, false);
  TextOut(36 + width, m_h - 15, "/" + std::to_string(kCounterLimit), 0, 0, 11, 0x000000, false);
}

// --- Mouse ----------------------------------------------------------------------

void UIItemWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  if (IsReplayPlaying()) return;
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  if (!item.m_inUse) {
    const CItemData record = SessionInventory().GetInventoryItemByIndex(item.m_index);
    BeginItemDrag(kDragFromInventory, record, record.m_count, -1);
  }
  if (IsShiftHeld() && item.m_identified && GetFocusWnd()) LinkItemIntoFocusedEdit(&item);
}

void UIItemWnd::UseOrEquip(const CItemData& item) {
  const int index = item.m_index;
  const int type = item.m_type;
  if (OneOf(type, {0, 1, 2})) {
    if (item.GetIdNumber() == kConfirmedItemId && !AskYesNo(GetMsgStr(kMsgConfirmUse))) return;
    ItemGameRequest(kReqUseItem, index);
  } else if (type == 6) {
    ItemGameRequest(kReqUseCard, index);
  } else if (OneOf(type, {10, 16, 17, 19})) {
    if (item.m_wearLocation != 0) return;
    if (IsCtrlHeld() && IsSwapEquipmentShown()) {
      ItemGameRequest(kReqSwapPutItem, index, item.m_location);
    } else {
      ItemGameRequest(kReqEquipAmmo, index, item.m_location);
    }
  } else if (type == 18) {
    if (SessionStatus().PenaltyValue() < 0) return;
    if (AskYesNo(FormatTableText(GetMsgStr(kMsgConfirmUse18), {item.GetItemName()})))
      ItemGameRequest(kReqUseItem, index);
  } else if (OneOf(type, {4, 5, 8, 9, 11, 12, 13, 14, 15})) {
    if (!item.m_identified) return;
    const bool plain = item.m_index != 0 && item.m_location != 0 && item.m_wearLocation == 0;
    if (!plain && !(SessionQueries().IsPetAccessory(item.GetIdNumber()))) return;
    if (IsCtrlHeld() && IsSwapEquipmentShown()) {
      ItemGameRequest(kReqSwapPutItem, index, item.m_location);
    } else if (UIWindow* refining = GetWnd(kWndRefining)) {
      refining->SendMsg(this, kMsgReread, index, 0, 0, 0);
    } else {
      ItemGameRequest(kReqEquip, index, item.m_location);
    }
  }
}

void UIItemWnd::OnLBtnDblClk(int x, int y) {
  if (y < kGridY) {
    SendMsg(this, kMsgButtonClick, kMinimizeButtonId);
    return;
  }
  if (IsShiftHeld()) return;
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0 || item.m_type > 19) return;
  UseOrEquip(item);
}

void UIItemWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  int column = 0, row = 0;
  if (item.m_index == 0 || !CellOf(x, y, &column, &row)) return;
  const std::string name = item.GetItemName();
  std::string text;
  if (item.m_identified && item.m_optionCount > 0) {
    text = FormatTableText(GetMsgStr(kMsgOptionTooltip),
                           {name, std::to_string(item.m_optionCount), std::to_string(item.m_count)});
  } else {
    text = FormatTableText(GetMsgStr(kMsgCountTooltip), {name, std::to_string(item.m_count)});
  }
  ShowItemBalloon(*this, kGridX + kCell * column, 1 + kCell * row, text, CSessionLookups::GetItemNameColor(item));
}

void UIItemWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  if (IsAltHeld()) {
    if (IsOpen(kWndSayDialog) || IsOpen(kWndNpcMenu)) return;
    const CItemData record = SessionInventory().GetInventoryItemByIndex(item.m_index);
    BeginItemDrag(kDragFromInventory, record, record.m_count, -1);
    if (record.m_index != 0 && record.m_index == SessionEquipment().AmmoIndex()) {
      EndItemDrag();
      ShowWindowsMessageBox(GetMsgStr(kMsgAmmoLocked), kMessageBoxCaption, false, 280, 120);
      return;
    }
    CModeDrag* drag = RunningDrag();
    if (!drag || !drag->m_bItemMoveReady) return;
    int code = 0;
    if (IsOpen(kWndStorage)) {
      code = kReqToStorage;
    } else if (IsOpen(kWndTrade)) {
      code = kReqAddToTrade;
    } else if (IsOpen(kWndCart)) {
      code = kReqToCart;
    }
    if (code == 0) return;
    // Set again when the server reports the move.
    drag->m_bItemMoveReady = 0;
    ItemGameRequest(code, record.m_index, record.m_count);
    return;
  }
  if (!IsCtrlHeld()) {
    ShowItemInfo(SessionInventory().GetInventoryItemByIndex(item.m_index), 0);
    return;
  }
  if (CSessionIds::IsPetEggItem(item.GetIdNumber())) return;
  int magnifiers = 0;
  for (const int id : kMagnifierIds) magnifiers += SessionInventory().GetInventoryItemById(id, false).m_count;
  if (magnifiers <= 0) ShowRedChatLine(GetMsgStr(kMsgNoMagnifier));
  if (m_tab == 1 && !item.m_identified) {
    plat::ByteWriter packet;
    packet.U16(kPacketIdentify);
    packet.U16(static_cast<uint16_t>(item.m_index));
    SendWindowPacket(packet.Data());
  }
}

// --- Drops ----------------------------------------------------------------------

void UIItemWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || IsOpen(kWndTrade)) {
    EndItemDrag();
    return;
  }
  const int kind = drag->sourceKind;
  if (kind == kDragFromInventory && m_tabControl && drag->target == m_tabControl) {
    const int tab = m_tabControl->TabFromPoint(x, y);
    plat::ByteWriter packet;
    packet.U16(kPacketTabFlag);
    packet.U16(static_cast<uint16_t>(drag->indexOrSkillId));
    packet.U8(tab != kFavouritesTab ? 1 : 0);
    SendWindowPacket(packet.Data());
    EndItemDrag();
    return;
  }
  if (OneOf(kind, {kDragFromStorage, kDragFromCart, kDragFromMailCompose}) && drag->count != 1) {
    AskItemAmount(this, kAmountToInventory);
    return;
  }
  if (OneOf(kind, {kDragFromStorage, kDragFromCart, kDragFromMailCompose, kDragFromEquip, kDragFromSwapSet1,
                   kDragFromSwapSet2, kDragFromEquipPage2})) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  if (kind == kDragFromMaterial) {
    if (UIWindow* process = GetWnd(kWndMakeTargetProcess))
      process->SendMsg(this, kMsgMaterialBack, reinterpret_cast<intptr_t>(drag->itemId.c_str()), 0, 0, 0);
  }
  // The refining window's target put back: the window lets it go.
  if (kind == kDragFromRefining) ResetRefiningWindow();
  EndItemDrag();
}

void UIItemWnd::CompleteDrop() {
  const DragState* drag = ItemDrag();
  if (drag) {
    const int index = drag->indexOrSkillId, count = drag->count, slot = drag->slot;
    switch (drag->sourceKind) {
      case kDragFromEquip:
        ItemGameRequest(kReqTakeOff, slot, 0);
        break;
      case kDragFromEquipPage2:
        ItemGameRequest(kReqTakeOff, slot, 1);
        break;
      case kDragFromStorage:
        ItemGameRequest(kReqFromStorage, index, count);
        break;
      case kDragFromCart:
        ItemGameRequest(kReqFromCart, index, count);
        break;
      case kDragFromMailCompose:
        if (UIWindow* mail = GetWnd(kWndMailCompose)) mail->SendMsg(this, kMsgMailAttach, index, count, 0, 0);
        break;
      case kDragFromSwapSet1:
        ItemGameRequest(kReqSwapTakeItem, slot, 0);
        break;
      case kDragFromSwapSet2:
        ItemGameRequest(kReqSwapTakeItem, slot, 1);
        break;
      default:
        break;
    }
  }
  EndItemDrag();
}
