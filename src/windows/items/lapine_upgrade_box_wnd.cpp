#include "windows/items/lapine_upgrade_box_wnd.h"

#include <algorithm>

#include "platform/byte_writer.h"
#include "session/session_inventory.h"
#include "ui/ui_msgs.h"
#include "windows/items/item_window_util.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

constexpr uint16_t kUpgradePacket = 0x0AB6;
constexpr uint16_t kClosePacket = 0x0AB5;
constexpr uint32_t kBalloonWhite = 0xFFFFFFFF;

const UILapineFrame::Look kLook{"tblLapineUpgradeBox", "bg_lapineUpgrade.bmp", 35, 156, kLapineUpgradeButton,
                                kClosePacket};

}  // namespace

// --- The candidate list ----------------------------------------------------------------------

UILapineUpgradeBox_IngredientListWnd::~UILapineUpgradeBox_IngredientListWnd() = default;

bool UILapineUpgradeBox_IngredientListWnd::Accepts(int itemId) const {
  return std::any_of(m_kinds.begin(), m_kinds.end(),
                     [itemId](const CItemData& k) { return k.GetIdNumber() == itemId; });
}

void UILapineUpgradeBox_IngredientListWnd::AddTargetKind(int itemId) {
  if (itemId <= 0 || m_kinds.size() >= kMaxKinds || Accepts(itemId)) return;
  CItemData kind;
  kind.SetItemId(itemId);
  m_kinds.push_back(kind);
}

bool UILapineUpgradeBox_IngredientListWnd::AddCandidate(int inventoryIndex) {
  const CItemData item = SessionInventory().GetInventoryItemByIndex(inventoryIndex);
  if (item.m_index == 0 || item.m_refine < m_minRefine || item.m_optionCount < m_minOptions) return false;
  if (!MayLeaveInventory(item) || !Accepts(item.GetIdNumber())) return false;
  if (FindRow(inventoryIndex)) return true;
  AppendRow(inventoryIndex, 1, false)->Invalidate();
  return true;
}

bool UILapineUpgradeBox_IngredientListWnd::TakeAsTarget(int inventoryIndex) {
  UILapineRow* row = FindRow(inventoryIndex);
  if (!row || !Accepts(row->m_item.GetIdNumber())) return false;
  if (row->m_item.m_refine < m_minRefine || row->m_item.m_optionCount < m_minOptions) return false;
  row->SetShow(false);
  Layout();
  return true;
}

void UILapineUpgradeBox_IngredientListWnd::OnRowDoubleClick(UILapineRow& row) {
  if (row.HasItem()) SendMsg(this, kMsgLapinePlace, row.m_item.m_index);
}

void UILapineUpgradeBox_IngredientListWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag && drag->sourceKind == kDragFromLapineBox) SendMsg(this, kMsgLapineTarget, drag->indexOrSkillId);
  EndItemDrag();
}

intptr_t UILapineUpgradeBox_IngredientListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                                       intptr_t c, intptr_t d) {
  if (message == kMsgReread) {
    FillFromInventory(m_kinds);
  } else if (message == kMsgLapineTarget || message == kMsgLapinePlace) {
    // The list and the box name the two ways the other way round.
    if (auto* box = BoxOf<UILapineUpgradeBoxWnd>())
      box->SendMsg(this, message == kMsgLapineTarget ? kMsgLapinePlace : kMsgLapineTarget, a);
  }
  return UILapineList::SendMsg(sender, message, a, b, c, d);
}

// --- The box ----------------------------------------------------------------------------------

UILapineUpgradeBoxWnd::UILapineUpgradeBoxWnd() : UILapineFrame(kLook) {}

UILapineUpgradeBoxWnd::~UILapineUpgradeBoxWnd() = default;

UILapineList* UILapineUpgradeBoxWnd::MakeList() { return new UILapineUpgradeBox_IngredientListWnd(); }

UILapineUpgradeBox_IngredientListWnd* UILapineUpgradeBoxWnd::Candidates() const {
  return static_cast<UILapineUpgradeBox_IngredientListWnd*>(m_list);
}

void UILapineUpgradeBoxWnd::SetupBox(int boxItemId) {
  m_boxItemId = boxItemId & 0xFFFF;
  CItemData named;
  named.SetItemId(m_boxItemId);
  SetTitleOf(named);

  // Minimums below 0 ask nothing.
  m_minRefine = std::clamp(LuaNumber("get_min_need_refine"), 0, kMaxRefine);
  m_minOptions = std::clamp(LuaNumber("get_min_need_option_num"), 0, kMaxOptions + 1);
  Candidates()->m_minRefine = m_minRefine;
  Candidates()->m_minOptions = m_minOptions;
  LuaRun("set_resource_item_list");
  m_list->SendMsg(this, kMsgReread);
  m_requirement = LuaText("get_need_source_string");
  Invalidate();
}

void UILapineUpgradeBoxWnd::AddTargetKind(int itemId) { Candidates()->AddTargetKind(itemId); }

bool UILapineUpgradeBoxWnd::SetTarget(int inventoryIndex) {
  CItemData item = SessionInventory().GetInventoryItemByIndex(inventoryIndex);
  if (item.m_index == 0) return false;
  item.SetName(ItemNameWithOptions(this, item).c_str());
  m_target = item;
  Invalidate();
  return true;
}

bool UILapineUpgradeBoxWnd::ClearTarget(int inventoryIndex) {
  if (!HasTarget() || m_target.m_index != inventoryIndex) return false;
  m_target.Clear();
  Invalidate();
  return true;
}

void UILapineUpgradeBoxWnd::TakeAsTarget(int inventoryIndex) {
  // Only an item still held: the row would be gone and the slot empty.
  if (HasTarget() || !SessionInventory().HasInventoryIndex(inventoryIndex)) return;
  if (Candidates()->TakeAsTarget(inventoryIndex)) SetTarget(inventoryIndex);
}

void UILapineUpgradeBoxWnd::GiveBack(int inventoryIndex) {
  if (HasTarget() && ClearTarget(inventoryIndex)) Candidates()->AddCandidate(inventoryIndex);
}

void UILapineUpgradeBoxWnd::Upgrade() {
  if (!HasTarget() || m_pending) return;
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kUpgradePacket);
  w.U16(static_cast<uint16_t>(m_boxItemId));
  w.U16(static_cast<uint16_t>(m_target.m_index));
  SendWindowPacket(packet);
  SetBusy(true);
}

intptr_t UILapineUpgradeBoxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCancelButton) Close();
      if (a == kLapineMoveItemButton) {
        if (UILapineRow* row = m_list->GetSelectedRow()) SendMsg(this, kMsgLapineTarget, row->m_item.m_index);
      }
      if (a == kLapineUpgradeButton) Upgrade();
      return 0;
    case kMsgUpgradeValue:
      // The server's box item id is 16 bits; anything else names no box.
      if (a > 0 && a <= 0xFFFF) SetupBox(static_cast<int>(a));
      return 0;
    case kMsgLapineTarget:
      TakeAsTarget(static_cast<int>(a));
      return 0;
    case kMsgLapinePlace:
      GiveBack(static_cast<int>(a));
      return 0;
    case kMsgLapineLine:
      SetNotice(reinterpret_cast<const char*>(a));
      return 0;
    default:
      return UILapineFrame::SendMsg(sender, message, a, b, c, d);
  }
}

void UILapineUpgradeBoxWnd::DrawContents() {
  if (HasTarget()) DrawItemIcon(*this, kSlotLeft, kSlotTop, m_target);
}

void UILapineUpgradeBoxWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag && !HasTarget() && drag->sourceKind == kDragFromIngredients)
    SendMsg(this, kMsgLapineTarget, drag->indexOrSkillId);
  EndItemDrag();
}

void UILapineUpgradeBoxWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleStripHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (HasTarget() && InSlot(x, y)) BeginItemDrag(kDragFromLapineBox, m_target, 1, -1);
}

void UILapineUpgradeBoxWnd::OnLBtnDblClk(int x, int y) {
  if (HasTarget() && InSlot(x, y)) SendMsg(this, kMsgLapinePlace, m_target.m_index);
}

void UILapineUpgradeBoxWnd::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  if (HasTarget() && InSlot(x, y)) ShowItemBalloon(*this, kSlotLeft, kSlotTop - 20, m_target.m_name, kBalloonWhite);
}

void UILapineUpgradeBoxWnd::OnRBtnDown(int x, int y) {
  if (HasTarget() && InSlot(x, y)) ShowItemInfo(m_target, 0);
}
