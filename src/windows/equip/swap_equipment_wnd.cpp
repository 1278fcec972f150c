#include "windows/equip/swap_equipment_wnd.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/mode.h"
#include "platform/clock.h"
#include "platform/text_input.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "ui/chat_line.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/equip/equip_ui.h"
#include "world/equip_swap_rules.h"
#include "world/mode_services.h"

namespace {

constexpr int kMsgTitle = 3110;
constexpr int kMsgChange = 3111;
constexpr int kMsgClose = 218;
constexpr uint32_t kTitleColour = 0x14234B;  // GDI order
constexpr uint32_t kCaptionColour = 0x172842;
constexpr uint32_t kWaitingCaptionColour = 0x969696;
constexpr int kFontHeight = 12;
constexpr int kNameWidth = 70;
constexpr int kNameLinesWidth = 96;

struct SlotPlace {
  int iconX, iconY, nameX, nameY;
};

SlotPlace PlaceOf(int slot, int width) {
  if (slot == 8) return {6, 22, 34, 30};
  if (slot == 9) return {250, 22, 173, 30};
  if (slot >= 0 && slot <= 3) return {6, 48 + 26 * slot, 34, 54 + 26 * slot};
  if (slot >= 4 && slot <= 7) return {250, 48 + 26 * (slot - 4), 173, 54 + 26 * (slot - 4)};
  return {width / 2 - 24, 27, width / 2 - 24, 51};  // the ammunition
}

std::string ButtonFace(const char* state) {
  return EquipUiPath(std::string("swap_equipment\\btn_change2_") + state + ".bmp");
}

void Request(int code, intptr_t a = 0, intptr_t b = 0) { SendModeRequest(code, a, b, 0, 0); }

// The first slot of the location the item occupies; -1 for none.
int FirstSlotOf(const CItemData& item) {
  int slots[3];
  CSessionEquipment::GetEquipSlotsByLocation(item.m_wearLocation, slots);
  return slots[0];
}

bool IsAmmunitionType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

void DrawName(UIWindow& wnd, int x, int y, const CItemData& item) {
  wnd.TextOut(x, y, UIWindow::ShortenText(item.GetItemName(), kNameWidth, 0, kFontHeight, false), 0, 0, kFontHeight, 0,
              false);
}

void DrawNameLines(UIWindow& wnd, int x, int y, const CItemData& item) {
  std::vector<std::string> lines;
  UIWindow::WrapText(item.GetItemName(), lines, kNameLinesWidth);
  for (const std::string& line : lines) {
    wnd.TextOut(x, y, line, 0, 0, kFontHeight, 0, false);
    y += kFontHeight + 2;
  }
}

}  // namespace

// --- UISwapBitmapButton -------------------------------------------------------

UISwapBitmapButton::~UISwapBitmapButton() = default;

void UISwapBitmapButton::OnDraw() {
  const bool ready = IsEquipSwapReady();
  if (ready) {
    m_normalName = ButtonFace("normal");
    m_overName = ButtonFace("over");
    m_pressedName = ButtonFace("press");
  } else {
    m_normalName = m_overName = m_pressedName = ButtonFace("disable");
  }
  UIBitmapButton::OnDraw();
  const char* caption = GetMsgStr(kMsgChange);
  TextOutCentered(m_w / 2, m_h / 2 - 5, caption, static_cast<int>(std::strlen(caption)), 0, kFontHeight,
                  ready ? kCaptionColour : kWaitingCaptionColour, false);
}

// --- UISwapEquipmentWnd --------------------------------------------------------

UISwapEquipmentWnd::UISwapEquipmentWnd() : m_creationTime(plat::GetTickMs()) {}
UISwapEquipmentWnd::~UISwapEquipmentWnd() = default;

void UISwapEquipmentWnd::OnCreate(int width, int height) {
  m_changeButton = new UISwapBitmapButton();
  m_changeButton->SetBitmapName(ButtonFace("normal").c_str(), 0);
  m_changeButton->SetBitmapName(ButtonFace("over").c_str(), 1);
  m_changeButton->SetBitmapName(ButtonFace("press").c_str(), 2);
  m_changeButton->Create(m_changeButton->m_bitmapWidth, m_changeButton->m_bitmapHeight);
  m_changeButton->Move(81, 155);
  m_changeButton->m_id = kChangeId;
  AddChild(m_changeButton);
  auto* close = new UIBasicButton();
  close->Create(50, 20);
  close->SetText(50, GetMsgStr(kMsgClose));
  close->Move(224, 155);
  close->m_id = kCloseId;
  AddChild(close);
}

void UISwapEquipmentWnd::SetPage(int page) {
  m_page = page == 2 ? 2 : 1;
  Invalidate();
}

void UISwapEquipmentWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawUiBitmapAt(*this, 0, 0,
                 EquipUiPath(m_page == 2 ? "swap_equipment\\equipwin_special_change.bmp"
                                         : "swap_equipment\\equipwin_bg2_change.bmp"),
                 false);
  const char* title = GetMsgStr(kMsgTitle);
  TextOutCentered(140, 4, title, static_cast<int>(std::strlen(title)), 0, kFontHeight, kTitleColour, false);
  DrawSlots();
  DrawCharacter();
  const CItemData ammo = SessionEquipment().GetSwapEquipItem(kAmmoSlot);
  if (ammo.m_index != 0) {
    const SlotPlace place = PlaceOf(kAmmoSlot, m_w);
    DrawItemIcon(place.iconX, place.iconY, ammo, false);
    DrawNameLines(*this, place.nameX, place.nameY, ammo);
  }
}

void UISwapEquipmentWnd::StoreLook(int slot, const CItemData& item) {
  switch (slot) {
    case 0:
      m_pictureLook[0] = item.m_listWord;
      break;  // bottom headgear
    case 8:
      m_pictureLook[1] = item.m_listWord;
      break;  // top headgear
    case 9:
      m_pictureLook[2] = item.m_listWord;
      break;  // mid headgear
    case 2:
      m_pictureLook[3] = item.m_listWord;
      break;  // garment
    default:
      break;
  }
}

void UISwapEquipmentWnd::DrawItemIcon(int x, int y, const CItemData& item, bool grey) {
  std::string name;
  SessionLookups().GetItemImageNameById(item.m_itemId.c_str(), name, item.m_identified);
  name = ResolveUiPath(name);
  if (!grey) {
    DrawUiBitmapAt(*this, x, y, name, true);
    return;
  }
  // The grey copy is kept with the picture once made.
  CResMgr* mgr = CResMgr::GetInstance();
  auto* bitmap = mgr ? dynamic_cast<CBitmapRes*>(mgr->GetRes(name.c_str())) : nullptr;
  if (!bitmap || !bitmap->GetData()) return;
  bitmap->MakeTinted(0);
  const UIBitmapView view{bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetTinted()};
  if (view.pixels) DrawBitmap(x, y, &view, true);
}

void UISwapEquipmentWnd::DrawSlots() {
  m_pictureLook = {};
  // The set's items first; then, where the set has nothing, the worn item in
  // grey unless a set item that covers several slots lies over it.
  for (int slot = 0; slot <= 9; ++slot) {
    bool worn = false;
    const CItemData item = GetSlotItem(slot, &worn);
    if (item.m_index == 0) continue;
    StoreLook(slot, item);
    if (item.m_count != 1 || worn) continue;
    const SlotPlace place = PlaceOf(slot, m_w);
    DrawItemIcon(place.iconX, place.iconY, item, false);
    DrawName(*this, place.nameX, place.nameY, item);
  }
  for (int slot = 0; slot <= 9; ++slot) {
    bool worn = false;
    const CItemData item = GetSlotItem(slot, &worn);
    if (!worn || item.m_index == 0) continue;
    StoreLook(slot, item);
    if (item.m_count != 1) continue;
    int slots[3];
    CSessionEquipment::GetEquipSlotsByLocation(item.m_wearLocation, slots);
    bool covered = false;
    for (int s : slots) {
      if (s < 0 || s > 9) continue;
      const CItemData set =
          m_page == 2 ? SessionEquipment().GetSwapEquipExtItem(s) : SessionEquipment().GetSwapEquipItem(s);
      if (set.m_index != 0) covered = true;
    }
    if (covered) continue;
    const SlotPlace place = PlaceOf(slot, m_w);
    DrawItemIcon(place.iconX, place.iconY, item, true);
    DrawName(*this, place.nameX, place.nameY, item);
  }
}

CItemData UISwapEquipmentWnd::GetSlotItem(int slot, bool* worn) const {
  if (worn) *worn = false;
  if (slot == -1) return CItemData();
  CItemData item =
      m_page == 2 ? SessionEquipment().GetSwapEquipExtItem(slot) : SessionEquipment().GetSwapEquipItem(slot);
  if (item.m_index != 0) return item;
  if (worn) *worn = true;
  return m_page == 2 ? SessionEquipment().GetHighEquipSlotItem(slot) : SessionEquipment().GetEquipSlotItem(slot);
}

int UISwapEquipmentWnd::GetSlotAt(int x, int y, int height) {
  if (y > height || y <= 21) return -1;
  const int row = (y - 22) / 26;
  // Below the fifth row the columns hit nothing.
  if (x >= 6 && x <= 29) return row == 0 ? 8 : row <= 4 ? row - 1 : -1;
  if (x >= 250 && x <= 273) return row == 0 ? 9 : row <= 4 ? row + 3 : -1;
  if (y >= 28 && y <= 52 && x >= 31 && x <= 249) return kAmmoSlot;
  return -1;
}

CItemData UISwapEquipmentWnd::GetItemAt(int x, int y, bool* worn) const {
  return GetSlotItem(GetSlotAt(x, y, m_h), worn);
}

void UISwapEquipmentWnd::OnDrop(int x, int y, const DragState* drag) {
  if (GetWnd(kWndTrade)) {
    CancelDrag();
    return;
  }
  CItemData item;
  bool worn = false;
  if (drag) {
    switch (drag->sourceKind) {
      case kDragInventory:
        item = SessionInventory().GetInventoryItemByIndex(drag->indexOrSkillId);
        break;
      case kDragEquip:
        item = SessionEquipment().GetEquipSlotItem(drag->slot);
        worn = true;
        break;
      case kDragHighEquip:
        item = SessionEquipment().GetHighEquipSlotItem(drag->slot);
        worn = true;
        break;
      default:
        break;
    }
  }
  if (item.m_index != 0) {
    if (IsAmmunitionType(item.m_type)) {
      Request(kReqSwapPutItem, drag->indexOrSkillId, item.m_location);
    } else if (worn) {
      Request(kReqSwapOneItem, reinterpret_cast<intptr_t>(&item));
    } else if (item.m_location != 0 && item.m_identified != 0 && item.m_wearLocation == 0) {
      Request(kReqSwapPutItem, drag->indexOrSkillId, item.m_location);
    }
  }
  Request(kReqEndDrag);
}

void UISwapEquipmentWnd::OnLBtnDown(int x, int y) {
  bool worn = false;
  CItemData item = GetItemAt(x, y, &worn);
  if (worn || item.m_index == 0 || item.m_count <= 0) return;
  BeginRunningItemDrag(m_page == 2 ? kDragSet2 : kDragSet1, item, item.m_count, FirstSlotOf(item));
  if (plat::IsModifierDown(plat::kVkShift) && item.m_identified) LinkItemIntoFocusedEdit(&item);
}

void UISwapEquipmentWnd::OnLBtnDblClk(int x, int y) {
  bool worn = false;
  CItemData item = GetItemAt(x, y, &worn);
  if (item.m_index == 0 || item.m_count <= 0) return;
  if (plat::IsModifierDown(plat::kVkControl))
    Request(kReqSwapOneItem, reinterpret_cast<intptr_t>(&item));
  else
    Request(kReqSwapTakeItem, FirstSlotOf(item), m_page == 2 ? 1 : 0);
}

void UISwapEquipmentWnd::OnRBtnDown(int x, int y) {
  bool worn = false;
  CItemData item = GetItemAt(x, y, &worn);
  if (worn || item.m_index == 0) return;
  if (UIWindow* info = MakeWnd(kWndItemInfo)) info->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

void UISwapEquipmentWnd::OnMouseHover(int x, int y) {
  bool worn = false;
  const CItemData item = GetItemAt(x, y, &worn);
  if (worn || item.m_index == 0) return;
  int tipX = x < m_w / 3 ? 6 : x > 2 * m_w / 3 ? 251 : m_w / 2 - 20, tipY = y;
  LocalToScreen(&tipX, &tipY);
  ShowEquipItemBalloon(item, tipX, tipY);
}

intptr_t UISwapEquipmentWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgRefresh) {
    InvalidateAll();
    return 0;
  }
  if (message == kMsgButtonClick && a == kCloseId) {
    if (auto* owner = dynamic_cast<UISwapEquipmentOwner*>(m_parent)) owner->GetSwapPanel().m_swapOpen = false;
    if (m_parent) m_parent->SendMsg(this, kMsgButtonClick, kChangeId, 0, 0, 0);
    return 0;
  }
  if (message == kMsgButtonClick && a == kChangeId) {
    if (const int refusal = GetEquipSwapRefusal()) {
      ShowChatLine(GetMsgStr(refusal), kChatRed);
    } else {
      Request(kReqSwapWholeSet);
    }
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- UISwapEquipmentPanel --------------------------------------------------------

void UISwapEquipmentPanel::Toggle(UIWindow& equipWnd, int tab) {
  if (!m_wnd) {
    m_wnd = new UISwapEquipmentWnd();
    m_wnd->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
    equipWnd.AddChild(m_wnd);
  }
  m_shown = !m_shown;
  m_swapOpen = m_shown;
  if (m_shown)
    m_wnd->Move(0, 167);
  else
    m_wnd->Move(-1000, -1000);
  SetTab(tab);
}

void UISwapEquipmentPanel::SetTab(int tab) {
  if (m_wnd) m_wnd->SetPage(tab == 1 ? 2 : 1);
}

UISwapEquipmentWnd* FindSwapEquipmentWnd() {
  UIWindow* equip = GetWnd(kWndEquip);
  if (!equip) return nullptr;
  for (UIWindow* child : equip->m_children)
    if (auto* swap = dynamic_cast<UISwapEquipmentWnd*>(child)) return swap;
  return nullptr;
}
