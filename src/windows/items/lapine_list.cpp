#include "windows/items/lapine_list.h"

#include <algorithm>
#include <cstdint>

#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_scripts.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "windows/items/item_window_util.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

constexpr uint32_t kListPaper = 0xFFF7F7;  // GDI order
constexpr uint32_t kRowText = 0x000000;
constexpr uint32_t kRowTextDisabled = 0x969696;
constexpr uint32_t kRowShadow = 0xE0E0E0;
constexpr uint32_t kHeadingColour = 0xCD7A51;
constexpr uint32_t kRequirementColour = 0x844A42;
constexpr uint32_t kNoticeColour = 0xFF0000;
constexpr uint32_t kBalloonWhite = 0xFFFFFFFF;
constexpr int kMsgHeading = 2896;
constexpr int kRowNameWidth = 100;
constexpr int kRowStep = UILapineRow::kHeight;
constexpr size_t kMaxLineBytes = 259;
constexpr int kTintRed = 1;

std::string Art(const char* name) { return UiPath("lapine\\").append(name); }

// The four faces of a box button: stem + "_out", "_over", "_press", "_dis".
UIBitmapButton* MakeLapineButton(UIWindow& box, const char* stem, int id, int x, int y) {
  auto* button = new UIBitmapButton();
  const std::string base = Art(stem);
  button->SetBitmapName((base + "_out.bmp").c_str(), 0);
  button->SetBitmapName((base + "_over.bmp").c_str(), 1);
  button->SetBitmapName((base + "_press.bmp").c_str(), 2);
  button->SetBitmapName((base + "_dis.bmp").c_str(), 3);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(x, y);
  button->m_id = id;
  box.AddChild(button);
  return button;
}

}  // namespace

// --- Rows -----------------------------------------------------------------------------

UILapineRow::~UILapineRow() = default;

UILapineList* UILapineRow::List() const { return dynamic_cast<UILapineList*>(m_parent); }

void UILapineRow::SetItem(int inventoryIndex) {
  m_item = SessionInventory().GetInventoryItemByIndex(inventoryIndex);
  m_displayText = m_item.m_index != 0 ? ItemNameWithOptions(this, m_item) : "";
  m_item.SetName(m_displayText.c_str());
  Invalidate();
}

void UILapineRow::OnDrop(int x, int y, const DragState* drag) {
  if (UILapineList* list = List()) {
    list->OnDrop(x + m_x, y + m_y, drag);
  } else {
    EndItemDrag();
  }
}

void UILapineRow::OnDraw() {
  ClearDC(kListPaper);
  if (m_selected) DrawUiBitmap(*this, 32, 0, Art("list_selected_item.bmp"), false);
  if (m_disabled) {
    std::string picture;
    SessionLookups().GetItemImageNameById(m_item.m_itemId.c_str(), picture, m_item.m_identified);
    if (!m_item.m_itemId.empty()) DrawUiBitmapTinted(*this, kTintRed, 4, 3, picture, true);
  } else if (m_withCount) {
    DrawItemIconWithCount(*this, 4, 3, m_item);
  } else {
    DrawItemIcon(*this, 4, 3, m_item);
  }
  const std::string name = ShortenText(m_displayText, kRowNameWidth, 0, 12, false);
  TextOutWithShadow(36, 9, name, 0, m_disabled ? kRowTextDisabled : kRowText, kRowShadow, 0, 12, false);
}

void UILapineRow::OnLBtnDown(int x, int y) {
  if (!m_disabled && HasItem()) BeginItemDrag(kDragFromIngredients, m_item, m_perPlacement, -1);
}

void UILapineRow::OnLBtnUp(int x, int y) {
  if (m_disabled) return;
  m_selected = 1;
  Invalidate();
  if (UILapineList* list = List()) list->SendMsg(this, kMsgButtonClick);
}

void UILapineRow::OnLBtnDblClk(int x, int y) {
  if (UILapineList* list = List()) list->OnRowDoubleClick(*this);
}

void UILapineRow::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  ShowItemBalloon(*this, 0, -20, m_displayText, kBalloonWhite);
}

void UILapineRow::OnRBtnDown(int x, int y) {
  if (HasItem()) ShowItemInfo(m_item, 0);
}

void UILapineRow::OnWheel(int delta) {
  if (UILapineList* list = List()) list->OnWheel(delta);
}

// --- The list ---------------------------------------------------------------------------

UILapineList::~UILapineList() = default;

void UILapineList::OnCreate(int width, int height) {
  m_bar = new UILapineScrollBar();
  m_bar->Create(width - kBarThickness, 0, height - 13, 1, 0, kBarThickness);
  AddChild(m_bar);
}

void UILapineList::OnDraw() { ClearDC(kListPaper); }

void UILapineList::OnWheel(int delta) {
  if (m_vertScrollActive) SendMsg(this, kMsgScrollV, delta < 0 ? kWheelStep : -kWheelStep);
}

void UILapineList::SetScrollOffset(int offset) {
  UIScrollWnd::SetScrollOffset(offset);
  if (!m_bar) return;
  const int content = GetContentHeight();
  m_bar->SetRange(std::max(0, content - m_h), m_h, content);
  m_bar->SetPos(m_scrollY);
  m_bar->Invalidate();
}

intptr_t UILapineList::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      for (UILapineRow* row : m_rows) {
        if (row == sender) continue;
        row->m_selected = 0;
        row->Invalidate();
      }
      Invalidate();
      return 0;
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown: {
      const int before = m_scrollY;
      const int64_t step = message == kMsgScrollV ? a : message == kMsgPageUp ? -m_h : m_h;
      SetScrollOffset(static_cast<int>(std::clamp<int64_t>(before + step, INT32_MIN, INT32_MAX)));
      return m_scrollY - before;
    }
    case kMsgLapineLayout:
      Layout();
      return 0;
    default:
      return UIScrollWnd::SendMsg(sender, message, a, b, c, d);
  }
}

UILapineRow* UILapineList::FindRow(int inventoryIndex) const {
  for (UILapineRow* row : m_rows)
    if (row->m_item.m_index == inventoryIndex) return row;
  return nullptr;
}

UILapineRow* UILapineList::GetSelectedRow() const {
  for (UILapineRow* row : m_rows)
    if (row->m_selected) return row;
  return nullptr;
}

void UILapineList::HideRowsNoLongerHeld() {
  for (UILapineRow* row : m_rows)
    if (!SessionInventory().HasInventoryIndex(row->m_item.m_index)) row->SetShow(false);
}

void UILapineList::Layout() {
  int y = kFirstRowY;
  std::vector<UILapineRow*> shown;
  for (UILapineRow* row : m_rows) {
    row->Invalidate();
    if (!row->m_show) {
      // Out of the scrolled content too, so that it no longer counts in it.
      std::erase_if(m_scrollChildren, [row](const ScrollChild& c) { return c.window == row; });
      row->m_selected = 0;
      continue;
    }
    for (ScrollChild& c : m_scrollChildren) {
      if (c.window != row) continue;
      c.x = 0;
      c.y = y;
    }
    shown.push_back(row);
    y += kRowStep;
  }
  m_rows = std::move(shown);
  SetScrollOffset(m_scrollY);
  Invalidate();
}

bool UILapineList::MayLeaveInventory(const CItemData& item) {
  if (CSessionIds::IsPetEggItem(item.GetIdNumber()) && item.m_damaged == 1) return false;
  return !SessionEquipment().IsInSwapEquip(item.m_index);
}

void UILapineList::FillFromInventory(const std::vector<CItemData>& kinds) {
  // A copy: a table's kinds may change under a candidate's checks.
  for (const CItemData& kind : std::vector<CItemData>(kinds)) {
    for (const int index : SessionInventory().GetInventoryIndicesById(kind.GetIdNumber(), 1)) AddCandidate(index);
  }
  HideRowsNoLongerHeld();
  Layout();
}

UILapineRow* UILapineList::AppendRow(int inventoryIndex, int perPlacement, bool withCount) {
  auto* row = new UILapineRow();
  row->Create(UILapineRow::kWidth, UILapineRow::kHeight);
  row->SetItem(inventoryIndex);
  row->m_perPlacement = perPlacement;
  row->m_withCount = withCount;
  AddScrollChild(row);
  m_rows.push_back(row);
  Layout();
  return row;
}

// --- The frame ---------------------------------------------------------------------------

UILapineFrame::~UILapineFrame() {
  const uint16_t id = m_look.closePacket;
  SendWindowPacket({static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)});
}

void UILapineFrame::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  m_list = MakeList();
  m_list->Create(UILapineList::kWidth, UILapineList::kHeight);
  m_list->Move(UILapineList::kX, UILapineList::kY);
  AddChild(m_list);
  m_cancelButton = MakeLapineButton(*this, "btn_cancel", kCancelButton, 280, 226);
  m_actionButton = MakeLapineButton(*this, "btn_make", m_look.actionButtonId, 340, 226);
  m_moveButton = MakeLapineButton(*this, "btn_moveitem", kLapineMoveItemButton, 213, 110);
}

void UILapineFrame::SetButtonDisabled(UIBitmapButton* button, bool disabled) {
  if (!button || (button->m_disabled != 0) == disabled) return;
  button->m_disabled = disabled ? 1 : 0;
  button->Invalidate();
  Invalidate();
}

void UILapineFrame::SetBusy(bool busy) {
  m_pending = busy;
  SetButtonDisabled(m_actionButton, busy);
  if (m_actionButton) m_actionButton->Invalidate();
  Invalidate();
}

void UILapineFrame::SetNotice(const char* text) {
  m_notice = LineText(text ? text : "");
  m_noticeTime = plat::GetTickMs();
  Invalidate();
}

bool UILapineFrame::NoticeShown() const { return !m_notice.empty() && plat::GetTickMs() - m_noticeTime < kNoticeMs; }

void UILapineFrame::OnProcess() {
  const bool selected = m_list && m_list->GetSelectedRow();
  if (!selected) {
    SetButtonDisabled(m_moveButton, true);
  } else if (CanMoveIn()) {
    SetButtonDisabled(m_moveButton, false);
  }
  if (!m_pending) SetButtonDisabled(m_actionButton, !CanSend());
  if (!m_notice.empty() && plat::GetTickMs() - m_noticeTime > kNoticeMs) {
    m_notice.clear();
    Invalidate();
  }
}

void UILapineFrame::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, Art(m_look.background), true);
  if (!m_title.empty()) DrawTitleBar(*this, true, m_title.c_str(), 0);
  TextOutCentered(m_look.headingX, 47, GetMsgStr(kMsgHeading), m_look.headingWidth, 0, 11, kHeadingColour, false);
  TextOutCentered(m_look.headingX, 63, m_requirement, m_look.headingWidth, 0, 11, kRequirementColour, false);
  DrawContents();
  if (NoticeShown()) {
    DrawUiBitmap(*this, 6, 229, Art("icon_notify.bmp"), true);
    TextOut(25, 230, m_notice, 0, 0, 12, kNoticeColour, false);
  }
}

int UILapineFrame::LuaNumber(const char* function) const {
  int value = 0;
  if (!CallLuaTableFunction(SessionScripts().m_luaBridge, m_look.table, function, "d>d", m_boxItemId, &value)) return 0;
  return value;
}

std::string UILapineFrame::LuaText(const char* function) const {
  const char* text = nullptr;
  if (!CallLuaTableFunction(SessionScripts().m_luaBridge, m_look.table, function, "d>s", m_boxItemId, &text)) return {};
  return LineText(text ? text : "");
}

void UILapineFrame::LuaRun(const char* function) const {
  CallLuaTableFunction(SessionScripts().m_luaBridge, m_look.table, function, "d", m_boxItemId);
}

void UILapineFrame::SetTitleOf(const CItemData& item) {
  ItemNameParts parts;
  BuildItemNameParts(this, item, &parts, true);
  m_title = LineText(parts.text);
}

std::string UILapineFrame::LineText(const std::string& text) { return CutTextToBytes(text, kMaxLineBytes); }

void UILapineFrame::Close() {
  if (m_windowId >= 0) DeleteWnd(m_windowId);
}
