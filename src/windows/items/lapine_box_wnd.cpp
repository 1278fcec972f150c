#include "windows/items/lapine_box_wnd.h"

#include <algorithm>
#include <memory>

#include "platform/byte_writer.h"
#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/lapine_upgrade_box_wnd.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

constexpr uint16_t kMakePacket = 0x0A4F;
constexpr uint16_t kClosePacket = 0x0A70;
constexpr int kMsgTooFew = 2898;  // "%d" the count one placement takes
constexpr int kMsgRefineTooLow = 2899;
constexpr int kMaxPlacementCount = 0xFFFF;  // what the request's count field holds
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBalloonWhite = 0xFFFFFFFF;

const UILapineFrame::Look kLook{"tblLapineDdukddakBox", "bg_lapine.bmp", 33, 160, kLapineMakeButton, kClosePacket};

}  // namespace

// --- The ingredient list ---------------------------------------------------------------------

UILapineBox_IngredientListWnd::~UILapineBox_IngredientListWnd() = default;

const CItemData* UILapineBox_IngredientListWnd::FindRequired(int itemId) const {
  for (const CItemData& required : m_required)
    if (required.GetIdNumber() == itemId) return &required;
  return nullptr;
}

void UILapineBox_IngredientListWnd::AddRequiredIngredient(int itemId, int count) {
  // A kind that takes nothing, or more than a request can name, is no ingredient.
  if (itemId <= 0 || count < 1 || count > kMaxPlacementCount || m_required.size() >= kMaxKinds || FindRequired(itemId))
    return;
  CItemData required;
  required.SetItemId(itemId);
  required.m_count = count;
  m_required.push_back(required);
}

void UILapineBox_IngredientListWnd::SetMinRefine(int level) {
  for (CItemData& required : m_required) required.m_refine = level;
}

bool UILapineBox_IngredientListWnd::AddCandidate(int inventoryIndex) {
  const CItemData item = SessionInventory().GetInventoryItemByIndex(inventoryIndex);
  if (item.m_index == 0 || !MayLeaveInventory(item)) return false;
  const CItemData* required = FindRequired(item.GetIdNumber());
  if (!required) return false;
  if (UILapineRow* row = FindRow(inventoryIndex)) {
    row->m_item.m_count += required->m_count;
    row->m_disabled = 0;
    row->SetShow(true);
    row->Invalidate();
    Invalidate();
    return true;
  }
  UILapineRow* row = AppendRow(inventoryIndex, required->m_count, true);
  row->m_disabled = item.m_count < required->m_count || item.m_refine < required->m_refine ? 1 : 0;
  row->Invalidate();
  return true;
}

intptr_t UILapineBox_IngredientListWnd::Place(int inventoryIndex) {
  UILapineRow* row = FindRow(inventoryIndex);
  const CItemData* required = row ? FindRequired(row->m_item.GetIdNumber()) : nullptr;
  // An item the list does not offer never reaches the box.
  if (!required) return -1;
  auto* box = BoxOf<UILapineBoxWnd>();
  if (row->m_item.m_count < required->m_count) {
    if (box) box->SetNotice(MsgWithNumber(kMsgTooFew, required->m_count).c_str());
    return -1;
  }
  if (row->m_item.m_refine < required->m_refine) {
    if (box) box->SetNotice(GetMsgStr(kMsgRefineTooLow));
    return -1;
  }
  row->m_item.m_count -= required->m_count;
  if (row->m_item.m_count > 0) {
    row->m_disabled = 1;
    row->Invalidate();
  } else {
    row->SetShow(false);
  }
  Layout();
  return 0;
}

bool UILapineBox_IngredientListWnd::TryPlace(int inventoryIndex, int count) {
  auto* box = BoxOf<UILapineBoxWnd>();
  if (!box || box->EntryCount() >= box->m_needCount || !box->CanTake(inventoryIndex)) return false;
  if (Place(inventoryIndex) < 0) return false;
  return box->AddToBox(inventoryIndex, count);
}

bool UILapineBox_IngredientListWnd::ExplainShortfall(int inventoryIndex) {
  UILapineRow* row = FindRow(inventoryIndex);
  const CItemData* required = row ? FindRequired(row->m_item.GetIdNumber()) : nullptr;
  auto* box = BoxOf<UILapineBoxWnd>();
  if (!required || !box) return false;
  if (row->m_item.m_count < required->m_count) {
    box->SetNotice(MsgWithNumber(kMsgTooFew, required->m_count).c_str());
    return false;
  }
  if (row->m_item.m_refine < required->m_refine) {
    box->SetNotice(GetMsgStr(kMsgRefineTooLow));
    return false;
  }
  return true;
}

void UILapineBox_IngredientListWnd::OnRowDoubleClick(UILapineRow& row) {
  if (row.m_disabled) {
    ExplainShortfall(row.m_item.m_index);
  } else if (row.HasItem()) {
    TryPlace(row.m_item.m_index, row.m_perPlacement);
  }
}

void UILapineBox_IngredientListWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag && drag->sourceKind == kDragFromLapineBox && AddCandidate(drag->indexOrSkillId)) {
    if (auto* box = BoxOf<UILapineBoxWnd>()) box->SendMsg(this, kMsgLapinePlace, drag->indexOrSkillId);
  }
  EndItemDrag();
}

intptr_t UILapineBox_IngredientListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                                intptr_t d) {
  if (message == kMsgReread) {
    FillFromInventory(m_required);
  } else if (message == kMsgLapinePlace) {
    if (Place(static_cast<int>(a)) < 0) return -1;
  }
  return UILapineList::SendMsg(sender, message, a, b, c, d);
}

// --- The box ----------------------------------------------------------------------------------

UILapineBoxWnd::UILapineBoxWnd() : UILapineFrame(kLook) {}

UILapineBoxWnd::~UILapineBoxWnd() = default;

UILapineList* UILapineBoxWnd::MakeList() { return new UILapineBox_IngredientListWnd(); }

UILapineBox_IngredientListWnd* UILapineBoxWnd::Ingredients() const {
  return static_cast<UILapineBox_IngredientListWnd*>(m_list);
}

void UILapineBoxWnd::SetupBox(int boxItemId) {
  m_boxItemId = boxItemId;
  CItemData named = SessionInventory().GetInventoryItemById(boxItemId, false);
  if (named.m_index == 0) named.SetItemId(boxItemId);  // not held: named by its id alone
  SetTitleOf(named);

  LuaRun("set_resource_item_list");
  // A refine level below 0 asks nothing. The need count is kept as the table
  // says: a box that can never hold it (more than ten, or below zero) never
  // offers the make button.
  m_minRefine = std::clamp(LuaNumber("get_min_need_refine"), 0, kMaxRefine);
  Ingredients()->SetMinRefine(m_minRefine);
  m_list->SendMsg(this, kMsgReread);
  m_needCount = LuaNumber("get_need_item_count");
  m_requirement = LuaText("get_need_source_string");
  Invalidate();
}

void UILapineBoxWnd::AddRequiredIngredient(int itemId, int count) {
  Ingredients()->AddRequiredIngredient(itemId, count);
}

bool UILapineBoxWnd::CanTake(int inventoryIndex) const {
  if (m_entries.size() >= kMaxEntries) return false;
  return std::none_of(m_entries.begin(), m_entries.end(),
                      [inventoryIndex](const CItemData& entry) { return entry.m_index == inventoryIndex; });
}

bool UILapineBoxWnd::AddToBox(int inventoryIndex, int count) {
  if (!CanTake(inventoryIndex)) return false;
  CItemData entry = SessionInventory().GetInventoryItemByIndex(inventoryIndex);
  if (entry.m_index == 0) return false;
  entry.m_count = count;
  entry.SetName(ItemNameWithOptions(this, entry).c_str());
  m_entries.push_back(entry);
  Invalidate();
  return true;
}

std::pair<int, int> UILapineBoxWnd::GetSlotPos(size_t i) const {
  const size_t n = m_entries.size();
  if (i > n) return {0, 0};
  const int column = static_cast<int>(i % 5);
  if (i >= 5) return {42 + 34 * column, 183};
  return n <= 5 ? std::pair{33 + 34 * column, 162} : std::pair{25 + 34 * column, 152};
}

CItemData UILapineBoxWnd::HitTestSlot(int x, int y) const {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const auto [sx, sy] = GetSlotPos(i);
    if (x >= sx && x <= sx + kSlotSpan && y >= sy && y <= sy + kSlotSpan) return m_entries[i];
  }
  CItemData none;
  none.Clear();
  return none;
}

bool UILapineBoxWnd::CanMoveIn() const { return EntryCount() < m_needCount; }

bool UILapineBoxWnd::CanSend() const { return EntryCount() == m_needCount; }

void UILapineBoxWnd::DrawContents() {
  TextOutCentered(98, 76, std::to_string(m_entries.size()), 14, 0, 11, kWhite, false);
  TextOutCentered(115, 76, std::to_string(m_needCount), 14, 0, 11, kWhite, false);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const auto [x, y] = GetSlotPos(i);
    DrawUiBitmap(*this, x - 4, y + 11, UiPath("lapine\\shadow_item_off.bmp"), true);
    DrawItemIconWithCount(*this, x, y, m_entries[i]);
  }
}

void UILapineBoxWnd::Make() {
  if (m_pending) return;
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kMakePacket);
  w.U16(static_cast<uint16_t>(6 + 4 * m_entries.size()));
  w.U16(static_cast<uint16_t>(m_boxItemId));
  for (const CItemData& entry : m_entries) {
    w.U16(static_cast<uint16_t>(entry.m_index));
    w.U16(static_cast<uint16_t>(entry.m_count));
  }
  SendWindowPacket(packet);
  SetBusy(true);
}

void UILapineBoxWnd::MoveSelectedIn() {
  UILapineRow* row = m_list->GetSelectedRow();
  if (!row || row->m_disabled || !CanTake(row->m_item.m_index)) return;
  const int index = row->m_item.m_index;
  const int count = row->m_perPlacement;
  if (m_list->SendMsg(this, kMsgLapinePlace, index) >= 0) AddToBox(index, count);
}

void UILapineBoxWnd::TakeBack(int inventoryIndex) {
  if (Ingredients()->AddCandidate(inventoryIndex)) SendMsg(this, kMsgLapinePlace, inventoryIndex);
}

intptr_t UILapineBoxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCancelButton) Close();
      if (a == kLapineMakeButton) Make();
      if (a == kLapineMoveItemButton) MoveSelectedIn();
      return 0;
    case kMsgLapinePlace: {
      const auto it =
          std::find_if(m_entries.begin(), m_entries.end(), [a](const CItemData& entry) { return entry.m_index == a; });
      if (it != m_entries.end()) {
        m_entries.erase(it);
        Invalidate();
      }
      return 0;
    }
    case kMsgLapineLine:
      SetNotice(reinterpret_cast<const char*>(a));
      return 0;
    default:
      return UILapineFrame::SendMsg(sender, message, a, b, c, d);
  }
}

void UILapineBoxWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag && drag->sourceKind == kDragFromIngredients && EntryCount() < m_needCount && CanTake(drag->indexOrSkillId) &&
      m_list->SendMsg(this, kMsgLapinePlace, drag->indexOrSkillId) >= 0) {
    AddToBox(drag->indexOrSkillId, drag->count);
  }
  EndItemDrag();
}

void UILapineBoxWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleStripHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const CItemData entry = HitTestSlot(x, y);
  if (entry.m_index != 0) BeginItemDrag(kDragFromLapineBox, entry, entry.m_count, -1);
}

void UILapineBoxWnd::OnLBtnDblClk(int x, int y) {
  const CItemData entry = HitTestSlot(x, y);
  if (entry.m_index != 0) TakeBack(entry.m_index);
}

void UILapineBoxWnd::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const auto [sx, sy] = GetSlotPos(i);
    if (x >= sx && x <= sx + kSlotSpan && y >= sy && y <= sy + kSlotSpan) {
      ShowItemBalloon(*this, sx, sy - 20, m_entries[i].m_name, kBalloonWhite);
      return;
    }
  }
}

void UILapineBoxWnd::OnRBtnDown(int x, int y) {
  const CItemData entry = HitTestSlot(x, y);
  if (entry.m_index != 0) ShowItemInfo(entry, 0);
}

// --- Registration and the Lua bridge -------------------------------------------------------------

namespace {

template <class Box>
UIWindowClass CentredBox(UIOpenPolicy policy) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Box>(); };
  cls.width = UILapineFrame::kWidth;
  cls.height = UILapineFrame::kHeight;
  cls.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UILapineFrame::kWidth) / 2;
    *y = (sh - UILapineFrame::kHeight) / 2;
  };
  cls.policy = policy;
  return cls;
}

}  // namespace

void RegisterLapineWindows(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(kWndItemSynthesis, CentredBox<UILapineBoxWnd>(UIOpenPolicy::NullWhenOpen));
  mgr.RegisterWindowClass(kWndUpgradeBox, CentredBox<UILapineUpgradeBoxWnd>(UIOpenPolicy::ReturnOpen));
}

void AddLapineIngredient(int windowId, int itemId, int count) {
  // Scripts may call at any time, also before there are windows at all.
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  UIWindow* window = mgr ? mgr->GetWindow(windowId) : nullptr;
  if (auto* box = dynamic_cast<UILapineBoxWnd*>(window); box && windowId == kWndItemSynthesis)
    box->AddRequiredIngredient(itemId, count);
  if (auto* upgrade = dynamic_cast<UILapineUpgradeBoxWnd*>(window); upgrade && windowId == kWndUpgradeBox)
    upgrade->AddTargetKind(itemId);
}
