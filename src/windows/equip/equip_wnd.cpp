#include "windows/equip/equip_wnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "net/replay_mgr.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/text_input.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/quest_records.h"
#include "session/session_equipment.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "session/session_queries.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/equip/equip_ui.h"
#include "windows/items/item_window_util.h"
#include "windows/status/folding_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

bool g_keepSwapPanelOpen = false;

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kOwnTitleMsg = 104, kViewedTitleMsg = 1361;
constexpr int kCheckLabelMsg = 1362, kMerchantTipMsg = 237;
constexpr int kTabMsgs[] = {1805, 2419, 2685};
constexpr int kNoTitleMsg = 2686, kSwapCaptionMsg = 2986, kReleaseRefusedMsg = 525;
constexpr int kHidden = 230;  // a button moved this far down lies outside the window
constexpr int kParked = -1000;
constexpr int kDragEquip = 2, kDragHighEquip = 24;
constexpr int kDragInventory = 1, kDragSet1 = 17, kDragSet2 = 18;
constexpr uint16_t kTitlePacket = 0x0A2E;

struct SlotPlace {
  int iconX, iconY, nameX, nameY, markX, markY;
};

SlotPlace PlaceOf(int slot) {
  if (slot == 8) return {6, 38, 33, 45, 4, 45};
  if (slot == 9) return {251, 38, 172, 45, 248, 45};
  if (slot >= 0 && slot <= 3) return {6, 64 + 26 * slot, 33, 71 + 26 * slot, 4, 71 + 26 * slot};
  return {251, 64 + 26 * (slot - 4), 172, 71 + 26 * (slot - 4), 248, 71 + 26 * (slot - 4)};  // 4..7
}

bool IsAmmunitionType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

int FirstSlotOf(const CItemData& item) {
  int slots[3];
  CSessionEquipment::GetEquipSlotsByLocation(item.m_wearLocation, slots);
  return slots[0];
}

bool Bit(int bit) { return (SessionStatus().m_bodyState >> bit) & 1; }

}  // namespace

UIEquipWnd::UIEquipWnd(bool viewed) : m_viewed(viewed ? 1 : 0), m_startTime(plat::GetTickMs()) {}
UIEquipWnd::~UIEquipWnd() = default;

// --- Creation -------------------------------------------------------------------

void UIEquipWnd::ReleaseRule(int* msgId, int* request) {
  const int job = SessionStatus().m_job;
  *msgId = 0;
  *request = 0;
  if (SessionStatus().m_charStatus.merchantValue > 0) {
    *msgId = 223, *request = kReqPacket012A;
  } else if (Bit(4)) {
    *msgId = 441, *request = kReqPacket012A2;
  } else if (Bit(5)) {
    *msgId = job == 4082 || job == 4083 || job == 4110 ? 2096 : 442, *request = kReqPacket012A3;
  } else if (Bit(19) || Bit(23) || Bit(24) || Bit(25) || Bit(26)) {
    *msgId = 1463, *request = kReqPacket012A3;
  } else if (Bit(22)) {
    *msgId = 1464, *request = kReqPacket012A3;
  }
}

void UIEquipWnd::OnCreate(int width, int height) {
  m_extraHeight = IsViewed() ? 0 : 20;
  if (height != m_h + m_extraHeight) {
    height += m_extraHeight;
    Resize(width, height);
  }
  if (!IsViewed()) {
    m_check = MakeCheckBox(*this, kCheckId, 80, 12, GetMsgStr(kCheckLabelMsg), 10, height - 15,
                           SessionStatus().Numbers().equipDisplaySetting, nullptr);
  }
  MakeBaseButton(*this);
  MakeCloseButton(*this, "Alt+Q", 0);
  MakeMinimizeButton(*this, "Ctrl+Q", 0);
  if (!IsViewed()) {
    const std::string release = BasicInterfacePath("btn_off.bmp");
    m_releaseButton = MakeBitmapButton(*this, kReleaseId, 0, 0, release, release, release);
    m_merchantButton = MakeBitmapButton(*this, kMerchantId, 0, 0, BasicInterfacePath("btn_items_off.bmp"),
                                        BasicInterfacePath("btn_items_on.bmp"), BasicInterfacePath("btn_items_on.bmp"));
    PlaceButtons();
  }
  m_fullHeight = height;
  m_highlight = {-1, -1, -1};

  m_tabs = new UITabControl();
  m_tabs->Create(1, 17, 20, true, false, false, 0, 0, 0, 0, 0, 0);
  m_tabs->Move(0, 17);
  for (int i = 0; i < (IsViewed() ? 2 : 3); ++i) m_tabs->AddTab(GetMsgStr(kTabMsgs[i]));
  AddChild(m_tabs);

  m_titleList = new UIListBoxTitle();
  m_titleList->Create(3, kBodyTop + 39, width - 6, 105, 0);
  m_titleList->m_bgRed = m_titleList->m_bgGreen = m_titleList->m_bgBlue = 225;
  m_titleList->m_id = kTitleListId;
  m_titleList->SetShow(false);
  AddChild(m_titleList);

  if (!IsViewed()) {
    const char* caption = GetMsgStr(kSwapCaptionMsg);
    const int buttonWidth = GetStringWidth(caption, 0) + 6;
    m_swapButton = new UIBasicButton();
    m_swapButton->Create(buttonWidth, 20);
    m_swapButton->SetText(buttonWidth, caption);
    m_swapButton->m_id = kSwapId;
    m_swapButton->Move(width - buttonWidth - 15, height - 20);
    AddChild(m_swapButton);
    if (g_keepSwapPanelOpen) SendMsg(nullptr, kMsgButtonClick, kSwapId);
  }
}

void UIEquipWnd::PlaceButtons() {
  if (!m_releaseButton || !m_merchantButton) return;
  int msg = 0, request = 0;
  ReleaseRule(&msg, &request);
  const int base = kHeight + m_extraHeight;  // the unfolded window without the swap panel
  m_releaseButton->Move(m_w / 2 - 18, base - m_extraHeight - 40 + (msg == 0 ? kHidden : 0));
  m_releaseButton->SetToolTip(msg ? GetMsgStr(msg) : "");
  const bool merchant = SessionStatus().m_charStatus.merchantValue >= 1;
  m_merchantButton->Move(m_w / 2 - 14, base - m_extraHeight - 60 + (merchant ? 0 : kHidden));
  m_merchantButton->SetToolTip(merchant ? GetMsgStr(kMerchantTipMsg) : "");
}

// --- Slots ------------------------------------------------------------------------

CItemData UIEquipWnd::SlotItem(int slot) const {
  const CSessionEquipment& eq = SessionEquipment();
  if (slot == kAmmoSlot) {
    if (IsViewed()) return CItemData();
    return SessionInventory().GetInventoryItemByIndex(eq.AmmoIndex());
  }
  if (slot < 0 || slot > 9) return CItemData();
  if (IsViewed()) return m_tab == 1 ? eq.GetViewedHighEquipSlotItem(slot) : eq.GetViewedEquipSlotItem(slot);
  return m_tab == 1 ? eq.GetHighEquipSlotItem(slot) : eq.GetEquipSlotItem(slot);
}

int UIEquipWnd::SlotAt(int x, int y, int width) {
  if (y < 37 || y > 165) return -1;
  if (x > width / 2 - 25 && x < width / 2 - 1 && y > 64 && y < 88) return kAmmoSlot;
  const int row = (y - 37) / 26;
  if (row > 4) return -1;
  if (x > 5 && x < 30) return row == 0 ? 8 : row - 1;
  if (x > 250 && x <= 274) return row == 0 ? 9 : row + 3;
  return -1;
}

CItemData UIEquipWnd::ItemAt(int x, int y) const {
  if (m_tab == 2) return CItemData();
  const int slot = SlotAt(x, y, m_w);
  if (slot == kAmmoSlot && m_tab != 0) return CItemData();
  return SlotItem(slot);
}

// --- Drawing ----------------------------------------------------------------------

void UIEquipWnd::OnDraw() {
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("titlebar_fix.bmp"), false);
  DrawBodyBackground(*this, 17, 0, "");
  if (m_tabs) {
    const int right = m_tabs->m_x + m_tabs->m_w;
    FillRect(right, 34, m_w - right, 1, 0xC3C3C3);
  }
  const std::string title = IsViewed()
                                ? FormatTableText(GetMsgStr(kViewedTitleMsg), {SessionCharacterData().viewedLook.name})
                                : std::string(GetMsgStr(kOwnTitleMsg));
  TextOut(17, 4, title, 0, 0, 12, kWhite, false);
  TextOut(16, 3, title, 0, 0, 12, kBlack, false);
  if (m_h == kFoldedHeight) return;
  DrawUiBitmap(*this, 0, kBodyTop + 17, BasicInterfacePath(IsViewed() ? "equipwin_bg.bmp" : "equipwin_bg2.bmp"), false);
  if (m_tab == 2) {
    FillRect(1, 35, m_w - 2, 131, kWhite);
    DrawRoundBox(2, 58, m_w - 4, 107, 0x646464);
    const char* current = SessionQueries().GetTitleString(SessionQuestData().titleId);
    if (current) TextOutCentered(1, 40, current, m_w - 2, 0, 13, kBlack, true);
    if (m_releaseButton) m_releaseButton->SetActive(true);
    if (m_merchantButton) m_merchantButton->SetActive(true);
  } else {
    DrawSlots();
  }
  if (UISwapEquipmentWnd* panel = m_swap.GetWindow()) panel->SendMsg(this, kMsgRefresh);
}

void UIEquipWnd::DrawSlots() {
  for (const int slot : m_highlight) {
    if (slot < 0 || slot > 9) continue;
    const SlotPlace place = PlaceOf(slot);
    DrawUiBitmap(*this, place.markX, place.markY, BasicInterfacePath("item_invert.bmp"), true);
  }
  if (m_tab == 1) DrawUiBitmap(*this, 0, kBodyTop + 14, BasicInterfacePath("equipwin_special.bmp"), true);
  for (int slot = 0; slot <= 9; ++slot) {
    const CItemData item = SlotItem(slot);
    if (item.m_index == 0 || item.m_count != 1) continue;
    const SlotPlace place = PlaceOf(slot);
    DrawItemIcon(*this, place.iconX, place.iconY, item);
    DrawItemName(*this, place.nameX, place.nameY, 70, item, 12);
  }
  TakePictureValues();
  DrawPicture();
  if (IsViewed()) return;
  const bool buttons = m_tab == 0;
  if (m_releaseButton) m_releaseButton->SetActive(buttons);
  if (m_merchantButton) m_merchantButton->SetActive(buttons);
  if (m_tab == 0) {
    const CItemData ammo = SlotItem(kAmmoSlot);
    if (ammo.m_index != 0) {
      DrawItemIcon(*this, m_w / 2 - 25, 64, ammo);
      DrawItemNameLines(*this, m_w / 2 - 25, 88, ammo, kBlack, true);
    }
  }
}

// --- Mouse ------------------------------------------------------------------------

void UIEquipWnd::OnLBtnDown(int x, int y) {
  if (y < kFoldedHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (IsViewed()) return;
  const CItemData item = ItemAt(x, y);
  if (item.m_index == 0 || item.m_count <= 0) return;
  BeginRunningItemDrag(m_tab == 1 ? kDragHighEquip : kDragEquip, item, item.m_count, FirstSlotOf(item));
  if (plat::IsModifierDown(plat::kVkShift) && item.m_identified) LinkItemIntoFocusedEdit(&item);
}

void UIEquipWnd::OnLBtnDblClk(int x, int y) {
  if (y < kFoldedHeight) {
    SendMsg(this, kMsgButtonClick, kMinimizeButtonId);
    return;
  }
  if (IsViewed()) return;
  const CItemData item = ItemAt(x, y);
  if (item.m_index == 0 || item.m_count <= 0) return;
  const int slot = SlotAt(x, y, m_w) == kAmmoSlot ? kAmmoSlot : FirstSlotOf(item);
  SendGameModeRequest(kReqTakeOff, slot, m_tab == 1 ? 1 : 0);
}

void UIEquipWnd::OnRBtnDown(int x, int y) {
  const CItemData item = ItemAt(x, y);
  if (item.m_index == 0) return;
  if (UIWindow* info = WindowMgr().MakeWindow(kWndItemInfo))
    info->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

void UIEquipWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  OnMouseHover(x, y);
}

void UIEquipWnd::OnMouseHover(int x, int y) {
  const CItemData item = ItemAt(x, y);
  if (item.m_index != 0) {
    int tipX = x < m_w / 3 ? 6 : x > 2 * m_w / 3 ? 251 : m_w / 2 - 20;
    int tipY = (y - 20 - 17) / 24 * 26 + 20 - 3;
    LocalToScreen(&tipX, &tipY);
    ShowEquipItemBalloon(item, tipX, tipY);
  }
  const std::array<int, 3> before = m_highlight;
  m_highlight = {-1, -1, -1};
  const CModeDrag* mode = RunningDrag();
  const bool inside = x >= 0 && y >= 0 && x < m_w && y < m_h;
  if (mode && inside && !mode->m_drag.isSkill && mode->m_drag.sourceKind == kDragInventory) {
    const CItemData dragged = SessionInventory().GetInventoryItemByIndex(mode->m_drag.indexOrSkillId);
    if (dragged.m_index != 0 && dragged.m_location != 0) {
      int slots[3];
      CSessionEquipment::GetEquipSlotsByLocation(dragged.m_location, slots);
      std::copy(slots, slots + 3, m_highlight.begin());
    }
  }
  if (m_highlight != before) Invalidate();
}

void UIEquipWnd::OnDrop(int x, int y, const DragState* drag) {
  if (IsViewed()) return;
  if (WindowMgr().GetWindow(kWndTrade)) {
    UIWindow::OnDrop(x, y, drag);
    return;
  }
  CItemData item;
  bool fromSet = false;
  if (drag && !drag->isSkill) {
    switch (drag->sourceKind) {
      case kDragInventory:
        item = SessionInventory().GetInventoryItemByIndex(drag->indexOrSkillId);
        break;
      case kDragSet1:
        item = SessionEquipment().GetSwapEquipItem(drag->slot), fromSet = true;
        break;
      case kDragSet2:
        item = SessionEquipment().GetSwapEquipExtItem(drag->slot), fromSet = true;
        break;
      default:
        break;
    }
  }
  if (item.m_index != 0) {
    if (IsAmmunitionType(item.m_type)) {
      SendGameModeRequest(kReqEquipAmmo, drag->indexOrSkillId, item.m_location);
    } else if (fromSet) {
      SendGameModeRequest(kReqSwapOneItem, reinterpret_cast<intptr_t>(&item));
    } else if (item.m_identified && item.m_location != 0 && item.m_wearLocation == 0) {
      SendGameModeRequest(kReqEquip, drag->indexOrSkillId, item.m_location);
    }
  }
  SendGameModeRequest(kReqEndDrag);
  m_highlight = {-1, -1, -1};
}

// --- Messages -----------------------------------------------------------------------

void UIEquipWnd::RebuildTitles() {
  if (!m_titleList) return;
  m_titleList->ResetContent();
  m_titleList->AddItem(GetMsgStr(kNoTitleMsg), 0);
  for (const int32_t id : SessionRecords().CompletedAchievements())
    if (const char* text = SessionQueries().GetTitleString(id)) m_titleList->AddItem(text, id);
}

void UIEquipWnd::ToggleSwapPanel(bool fromButton) {
  if (m_swap.IsShown()) {
    m_swap.Toggle(*this, m_tab);
    Resize(m_w, m_extraHeight + kHeight);
  } else {
    m_swap.Toggle(*this, m_tab);
    if (UISwapEquipmentWnd* panel = m_swap.GetWindow()) panel->m_state = 1;
    Resize(m_w, m_extraHeight + 325);
    if (fromButton) g_keepSwapPanelOpen = true;
  }
  Invalidate();
}

void UIEquipWnd::ChooseTab(int tab) {
  m_tab = std::clamp(tab, 0, IsViewed() ? 1 : 2);
  if (m_titleList) m_titleList->SetShow(m_tab == 2);
  if (m_tab == 2) {
    RebuildTitles();
    if (m_swap.IsShown()) ToggleSwapPanel(false);
    if (m_swapButton) {
      m_swapButton->SetState(0);
      m_swapButton->Move(kParked, kParked);
    }
  } else {
    if (m_swapButton) m_swapButton->Move(m_w - m_swapButton->m_w - 15, m_extraHeight + 147);
    if (m_swap.GetWindow()) {
      if (g_keepSwapPanelOpen && !m_swap.IsShown()) ToggleSwapPanel(false);
      m_swap.SetTab(m_tab);
      m_swap.GetWindow()->Invalidate();
    }
  }
  Invalidate();
}

intptr_t UIEquipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindowMgr& mgr = WindowMgr();
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCloseButtonId:
          mgr.DeleteWindow(IsViewed() ? kWndViewEquip : kWndEquip);
          return 0;
        case kMinimizeButtonId:
          ToggleFold(*this, m_fullHeight);
          return 0;
        case kCheckId:
          if (!IsViewed()) SendGameModeRequest(kReqEquipOpen, b);
          return 0;
        case kReleaseId: {
          if (IsViewed()) return 0;
          if (mgr.GetWindow(kWndTrade)) {
            ShowRedChatLine(GetMsgStr(kReleaseRefusedMsg));
            return 0;
          }
          int msg = 0, request = 0;
          ReleaseRule(&msg, &request);
          if (request) SendGameModeRequest(request);
          PlaceButtons();
          Invalidate();
          return 0;
        }
        case kMerchantId:
          if (IsViewed() || g_replayPlaying) return 0;
          if (mgr.GetWindow(kWndItemMoveBox)) return 0;
          if (mgr.DeleteWindow(kWndCart)) return 0;
          if (SessionStatus().m_charStatus.merchantValue > 0) mgr.MakeWindow(kWndCart);
          return 0;
        case kTitleListId: {
          plat::ByteWriter packet;
          packet.U16(kTitlePacket);
          packet.U32(static_cast<uint32_t>(b));
          SendWindowPacket(packet.Data());
          return 0;
        }
        case kSwapId:
          if (IsViewed()) return 0;
          // Only the panel's own close button forgets that the player keeps
          // it open; hiding it with the swap button or by the title tab
          // does not.
          if (sender && sender == m_swap.GetWindow()) g_keepSwapPanelOpen = false;
          ToggleSwapPanel(sender == m_swapButton);
          return 0;
        default:
          return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
      }
    case kMsgTabChanged:
      ChooseTab(static_cast<int>(a));
      return 0;
    case kMsgLayoutRecord:
      m_record = dynamic_cast<FoldingLayoutRecord*>(reinterpret_cast<UILayoutRecord*>(a));
      if (!m_record) return 0;
      m_record->Validate(mgr.GetScreenWidth(), mgr.GetScreenHeight());
      if (m_record->rect.h != m_record->fullHeight && !g_keepSwapPanelOpen) ToggleFold(*this, m_fullHeight);
      Move(m_record->rect.x, m_record->rect.y);
      return 0;
    case kMsgRefresh:
      if (m_tab == 2) {
        RebuildTitles();
      } else if (!IsViewed()) {
        if (m_check) m_check->SetCheck(SessionStatus().Numbers().equipDisplaySetting);
        PlaceButtons();
      }
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIEquipWnd::StoreInfo() {
  if (!m_record) return;
  m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_record->fullHeight = m_fullHeight;
}

// --- Registration -------------------------------------------------------------------

void RegisterEquipWindow(UIWindowMgr& mgr) {
  const auto place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(185);
    *y = ScaleToScreenHeight(300);
  };
  UIWindowClass own;
  own.construct = [] { return std::make_unique<UIEquipWnd>(false); };
  own.width = UIEquipWnd::kWidth;
  own.height = UIEquipWnd::kHeight;
  own.place = place;
  own.layout = mgr.AddLayoutRecord(
      std::make_unique<FoldingLayoutRecord>("EQUIPWNDINFO", UIEquipWnd::kWidth, UIEquipWnd::kHeight + 20));
  own.onClose = [](UIWindowMgr&, UIWindow& window) {
    window.StoreInfo();
    // Once seen in the list, finished titles are no longer new. (Windows
    // left open when the session ends close after it.)
    if (SessionLive()) SessionQuestData().newAchievements.clear();
  };
  mgr.RegisterWindowClass(kWndEquip, std::move(own));

  UIWindowClass viewed;
  viewed.construct = [] { return std::make_unique<UIEquipWnd>(true); };
  viewed.width = UIEquipWnd::kWidth;
  viewed.height = UIEquipWnd::kHeight;
  viewed.place = place;
  mgr.RegisterWindowClass(kWndViewEquip, std::move(viewed));
}
