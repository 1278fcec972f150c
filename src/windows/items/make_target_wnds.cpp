#include "windows/items/make_target_wnds.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "session/session_windows.h"
#include "ui/controls/list_box.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

constexpr int kListBack = 240;
constexpr int kButtonBarStyle = 2;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// Jobs whose crafting takes no additives: choosing the item asks at once.
constexpr int kJobsWithoutAdditives[] = {4054, 4060, 4096};
constexpr int kSlotX[] = {8, 40, 72};

CItemData IdentifiedItem(int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  item.m_identified = 1;
  item.m_refine = 0;
  return item;
}

void MakeOkCancel(UIWindow& wnd, int width, int height, bool withCancel) {
  MakeBitmapButton(wnd, kCtrlOk, width - 91, height - 24, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                   UiPath("btn_ok_b.bmp"));
  if (withCancel)
    MakeBitmapButton(wnd, kCtrlCancel, width - 46, height - 24, UiPath("btn_cancel.bmp"), UiPath("btn_cancel_a.bmp"),
                     UiPath("btn_cancel_b.bmp"));
}

void DrawPlainFrame(UIWindow& wnd, bool withIcon, const char* title) {
  const int barHeight = DrawTitleBar(wnd, withIcon, title, 0);
  DrawBodyBackground(wnd, barHeight, wnd.m_w, "");
  DrawButtonBar(wnd, kButtonBarStyle, wnd.m_w, 1);
}

// The item's name at (x, y) followed by a message text, white on a black shadow.
void DrawNameWithText(UIWindow& wnd, int x, int y, const CItemData& item, int msgId) {
  const int width = DrawItemNameLines(wnd, x, y, item, kWhite, false);
  wnd.TextOutWithShadow(x + width, y, GetMsgStr(msgId), 0, kWhite, kBlack, 0, 12, false);
}

// The crafting request (game-mode message 130): the target and the three
// additive records (cleared records for none).
void SendMakeRequest(int targetId, const CItemData* slots) {
  const CItemData* records[3] = {&slots[0], &slots[1], &slots[2]};
  SendGameModeRequest(kReqMakeItem, targetId, reinterpret_cast<intptr_t>(records));
}

std::vector<uint8_t> Int32Bytes(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  for (const int32_t v : values) w.I32(v);
  return out;
}

}  // namespace

// --- The selection list -------------------------------------------------------------------

UIItemSelectListWnd::~UIItemSelectListWnd() = default;

void UIItemSelectListWnd::OnCreate(int width, int height) {
  m_list = new UIListBox();
  m_list->Create(12, 22, width - 24, height - 55, 0);
  m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = kListBack;
  m_list->m_id = kCtrlOk;
  AddChild(m_list);
  MakeOkCancel(*this, width, height, true);
  m_defPushId = kCtrlOk;
}

void UIItemSelectListWnd::OnDraw() { DrawPlainFrame(*this, true, GetMsgStr(TitleMsg())); }

int UIItemSelectListWnd::Selection() const { return m_list ? m_list->m_curSel : -1; }

int UIItemSelectListWnd::LineCount() const { return m_list ? m_list->GetItemCount() : 0; }

void UIItemSelectListWnd::AddLine(int itemId) {
  if (m_list) m_list->AddItem(IdentifiedItem(itemId).GetItemName());
}

void UIItemSelectListWnd::Close() { DeleteWnd(m_windowId); }

intptr_t UIItemSelectListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kCtrlOk && a != kCtrlCancel) break;
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), Selection());
      if (GetUIReplaySink().IsPlaying() && m_list) m_list->m_curSel = static_cast<int>(d);
      if (a == kCtrlOk) {
        OnOk();
      } else {
        OnCancel();
      }
      return 0;
    case kMsgUp:
    case kMsgDown:
      if (m_list) m_list->SendMsg(this, message);
      return 0;
    case kMsgListAddLine:
      AddEntry(a, b);
      Invalidate();
      return 0;
    case kMsgRestoreSnapshot:
      if (a && b > 0)
        ReadWindowStateRecords(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b)),
                               SnapBegin(), SnapEnd(), [this](uint16_t tag, std::span<const uint8_t> payload) {
                                 if (tag == SnapEntry()) ReplayEntry(payload);
                               });
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIItemSelectListWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, SnapBegin(), nullptr, 0);
  for (const std::vector<uint8_t>& entry : SnapEntries())
    MakeWindowStateRecord(&bytes, SnapEntry(), entry.data(), entry.size());
  MakeWindowStateRecord(&bytes, SnapEnd(), nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}

// --- The crafting list (79) -----------------------------------------------------------------

UIMakeTargetListWnd::~UIMakeTargetListWnd() = default;

void UIMakeTargetListWnd::AddEntry(intptr_t a, intptr_t) {
  m_itemIds.push_back(static_cast<int32_t>(a));
  AddLine(static_cast<int>(a));
}

void UIMakeTargetListWnd::OnOk() {
  if (m_itemIds.empty()) {
    Close();
    return;
  }
  const int selected = Selection();
  if (selected < 0 || selected >= static_cast<int>(m_itemIds.size())) return;
  const int itemId = m_itemIds[static_cast<size_t>(selected)];
  const int job = SessionStatus().m_job;
  if (std::find(std::begin(kJobsWithoutAdditives), std::end(kJobsWithoutAdditives), job) !=
      std::end(kJobsWithoutAdditives)) {
    const CItemData none[3];
    SendMakeRequest(itemId, none);
  } else if (UIWindow* process = MakeWnd(kWndMakeTargetProcess)) {
    process->SendMsg(this, kMsgMakeTarget, itemId);
    process->Move(m_x, m_y);
  }
  Close();
}

void UIMakeTargetListWnd::OnCancel() {
  const CItemData none[3];
  SendMakeRequest(0, none);
  Close();
}

std::vector<std::vector<uint8_t>> UIMakeTargetListWnd::SnapEntries() const {
  std::vector<std::vector<uint8_t>> out;
  for (const int32_t id : m_itemIds) out.push_back(Int32Bytes({id}));
  return out;
}

void UIMakeTargetListWnd::ReplayEntry(std::span<const uint8_t> bytes) {
  int32_t id = 0;
  plat::ByteReader r(bytes.data(), bytes.size());
  if (r.Read(id)) SendMsg(this, kMsgListAddLine, id);
}

// --- The repair list (107) -------------------------------------------------------------------

UIItemRepairWnd::~UIItemRepairWnd() = default;

void UIItemRepairWnd::AddEntry(intptr_t a, intptr_t) {
  if (!a) return;
  RepairRecord record;
  std::memcpy(record.data(), reinterpret_cast<const uint8_t*>(a), record.size());
  const int index = plat::LoadLeI16(record.data());
  const int itemId = plat::LoadLeU16(record.data() + 2);
  m_records.push_back(record);
  m_itemIds.push_back(itemId);
  m_indexes.push_back(index);
  AddLine(itemId);
}

void UIItemRepairWnd::OnOk() {
  if (m_indexes.empty()) {
    SendGameModeRequest(kReqRepair, -1);
    Close();
    return;
  }
  const int selected = Selection();
  if (selected < 0 || selected >= static_cast<int>(m_indexes.size())) return;
  const int index = m_indexes[static_cast<size_t>(selected)];
  const auto found = std::find_if(m_records.begin(), m_records.end(),
                                  [&](const RepairRecord& r) { return plat::LoadLeI16(r.data()) == index; });
  if (found != m_records.end()) SendGameModeRequest(kReqRepair, reinterpret_cast<intptr_t>(found->data()));
  Close();
}

void UIItemRepairWnd::OnCancel() {
  SendGameModeRequest(kReqRepair, -1);
  Close();
}

std::vector<std::vector<uint8_t>> UIItemRepairWnd::SnapEntries() const {
  std::vector<std::vector<uint8_t>> out;
  for (const RepairRecord& r : m_records) out.emplace_back(r.begin(), r.end());
  return out;
}

void UIItemRepairWnd::ReplayEntry(std::span<const uint8_t> bytes) {
  // Only a whole record is replayed.
  if (bytes.size() < std::tuple_size_v<RepairRecord>) return;
  SendMsg(this, kMsgListAddLine, reinterpret_cast<intptr_t>(bytes.data()));
}

// --- The weapon-refine list (111) ---------------------------------------------------------------

UIWeaponRefineWnd::~UIWeaponRefineWnd() = default;

void UIWeaponRefineWnd::AddEntry(intptr_t a, intptr_t b) {
  m_itemIds.push_back(static_cast<int32_t>(a));
  m_indexes.push_back(static_cast<int32_t>(b));
  AddLine(static_cast<int>(a));
}

void UIWeaponRefineWnd::OnOk() {
  if (m_indexes.empty()) {
    SendGameModeRequest(kReqWeaponRefine, -1);
    Close();
    return;
  }
  const int selected = Selection();
  if (selected < 0 || selected >= static_cast<int>(m_indexes.size())) return;
  SendGameModeRequest(kReqWeaponRefine, m_indexes[static_cast<size_t>(selected)]);
  Close();
}

void UIWeaponRefineWnd::OnCancel() {
  SendGameModeRequest(kReqWeaponRefine, -1);
  Close();
}

std::vector<std::vector<uint8_t>> UIWeaponRefineWnd::SnapEntries() const {
  std::vector<std::vector<uint8_t>> out;
  for (size_t i = 0; i < m_itemIds.size(); ++i) out.push_back(Int32Bytes({m_itemIds[i], m_indexes[i]}));
  return out;
}

void UIWeaponRefineWnd::ReplayEntry(std::span<const uint8_t> bytes) {
  int32_t id = 0, index = 0;
  plat::ByteReader r(bytes.data(), bytes.size());
  if (r.Read(id) && r.Read(index)) SendMsg(this, kMsgListAddLine, id, index);
}

// --- The crafting process (80) -------------------------------------------------------------------

UIMakeTargetProcessWnd::~UIMakeTargetProcessWnd() = default;

void UIMakeTargetProcessWnd::OnCreate(int width, int height) {
  MakeOkCancel(*this, width, height, true);
  m_defPushId = kCtrlOk;
}

int UIMakeTargetProcessWnd::SlotAt(int x, int y) const {
  if (!HasSlots() || y < m_h - 55 || y > m_h - 33) return -1;
  static constexpr int kLeft[] = {4, 36, 68};
  for (int i = 0; i < kSlots; ++i)
    if (x >= kLeft[i] && x <= kLeft[i] + 30) return i;
  return -1;
}

void UIMakeTargetProcessWnd::OnDraw() {
  DrawPlainFrame(*this, false, "");
  if (HasSlots()) {
    int barHeight = 0;
    UiBitmapSize(BasicInterfacePath("btnbar_right2.bmp"), nullptr, &barHeight);
    for (int i = 0; i < kSlots; ++i) {
      DrawItemSlotBg(*this, kSlotX[i] - 4, m_h - barHeight - 32);
      if (m_slots[i].m_index != 0) DrawItemIcon(*this, kSlotX[i], m_h - barHeight - 28, m_slots[i]);
    }
  }
  const CItemData target = IdentifiedItem(m_targetId);
  DrawNameWithText(*this, 16, 2, target, 426);
  DrawNameWithText(*this, 16, 22, target, 427);
  int y = 42;
  for (const char* line : GetMetalProcessList(m_targetId)) {
    if (y >= m_h) break;
    TextOut(16, y, line ? line : "", 0, 0, 12, kBlack, false);
    y += 20;
  }
}

void UIMakeTargetProcessWnd::TakeAdditive(int inventoryIndex) {
  CItemData* empty =
      std::find_if(std::begin(m_slots), std::end(m_slots), [](const CItemData& s) { return s.m_index == 0; });
  if (empty == std::end(m_slots)) return;
  const CItemData item = SessionInventory().GetInventoryItemByIndex(inventoryIndex);
  if (item.m_index == 0 || !item.IsMakeAdditive()) return;
  // At most one element among the additives.
  if (item.IsMakeElement() && std::any_of(std::begin(m_slots), std::end(m_slots),
                                          [](const CItemData& s) { return s.m_index != 0 && s.IsMakeElement(); }))
    return;
  *empty = item;
  empty->m_count = 1;
  SessionInventory().RemoveInventoryItemAmount(inventoryIndex, 1);
  if (UIWindow* inventory = GetWnd(kWndItem)) inventory->SendMsg(this, kMsgReread);
  Invalidate();
}

void UIMakeTargetProcessWnd::OnDrop(int x, int y, const DragState* drag) {
  // A target without additives leaves the item on the mouse.
  if (!HasSlots()) return;
  if (drag && drag->sourceKind == kDragFromInventory) TakeAdditive(drag->indexOrSkillId);
  EndItemDrag();
}

void UIMakeTargetProcessWnd::OnLBtnDown(int x, int y) {
  const int slot = SlotAt(x, y);
  if (slot < 0 || m_slots[slot].m_index == 0) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  SendGameModeRequest(kReqDragItemByName, reinterpret_cast<intptr_t>(m_slots[slot].m_itemId.c_str()));
}

void UIMakeTargetProcessWnd::ReturnAdditive(const char* idText) {
  if (!idText) return;
  for (int i = kSlots - 1; i >= 0; --i) {
    if (m_slots[i].m_index == 0 || m_slots[i].m_itemId != idText) continue;
    SessionInventory().AddInventoryItem(m_slots[i], true);
    m_slots[i].Clear();
    Invalidate();
    return;
  }
}

void UIMakeTargetProcessWnd::Answer(bool ok) {
  if (ok) {
    SendMakeRequest(m_targetId, m_slots);
  } else {
    SendMakeRequest(0, m_slots);
    bool returned = false;
    for (CItemData& slot : m_slots) {
      if (slot.m_index == 0) continue;
      SessionInventory().AddInventoryItem(slot, false);
      slot.Clear();
      returned = true;
    }
    if (returned) UpdateItemWindows();
    if (UIWindow* inventory = GetWnd(kWndItem)) inventory->SendMsg(this, kMsgReread);
  }
  DeleteWnd(kWndMakeTargetProcess);
}

intptr_t UIMakeTargetProcessWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kCtrlOk && a != kCtrlCancel) break;
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      Answer(a == kCtrlOk);
      return 0;
    case kMsgMakeTarget:
      m_targetId = static_cast<int32_t>(a);
      Invalidate();
      return 0;
    case kMsgMaterialBack:
      ReturnAdditive(reinterpret_cast<const char*>(a));
      return 0;
    case kMsgRestoreSnapshot:
      if (a && b > 0)
        ReadWindowStateRecords(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b)),
                               kSnapBegin, kSnapEnd, [this](uint16_t tag, std::span<const uint8_t> payload) {
                                 int32_t id = 0;
                                 plat::ByteReader r(payload.data(), payload.size());
                                 if (tag == kSnapTarget && r.Read(id)) SendMsg(this, kMsgMakeTarget, id);
                               });
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIMakeTargetProcessWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, kSnapBegin, nullptr, 0);
  const std::vector<uint8_t> target = Int32Bytes({m_targetId});
  MakeWindowStateRecord(&bytes, kSnapTarget, target.data(), target.size());
  MakeWindowStateRecord(&bytes, kSnapEnd, nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}

// --- The crafting result (81) ----------------------------------------------------------------------

UIMakeTargetResultWnd::~UIMakeTargetResultWnd() = default;

void UIMakeTargetResultWnd::OnCreate(int width, int height) {
  MakeOkCancel(*this, width, height, false);
  m_defPushId = kCtrlOk;
}

void UIMakeTargetResultWnd::OnDraw() {
  DrawPlainFrame(*this, false, "");
  const CItemData item = IdentifiedItem(m_itemId);
  DrawNameWithText(*this, 16, 2, item, m_success ? 429 : 428);
  DrawNameWithText(*this, 16, 42, item, m_success ? 431 : 430);
}

intptr_t UIMakeTargetResultWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgMakeTarget:
      m_itemId = static_cast<int32_t>(a);
      if (b != 0) m_success = true;
      Invalidate();
      return 0;
    case kMsgButtonClick:
      DeleteWnd(kWndMakeTargetResult);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
