#include "windows/chat/shortcut_wnd.h"

#include <algorithm>
#include <string>

#include "app/mode.h"
#include "platform/clock.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_queries.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/chat/shortcut_slots.h"
#include "windows/items/item_window_util.h"
#include "windows/skill/skill_list_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr uint8_t kItemKind = kShortcutItem;
constexpr uint8_t kSkillKind = kShortcutSkill;
constexpr int kIconSize = 24;
constexpr int kSlotsLeft = 15;
constexpr int kSlotsRight = 275;
constexpr int kFontHeight = 11;
constexpr int kStampHeight = 2 * kFontHeight;  // the text and its outline, with room below
constexpr size_t kMaxNumberStamps = 64;
constexpr uint32_t kHoverColour = 0xB4FFB4;
constexpr uint32_t kRowNumberColour = 0x2F4A4A;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMsgItemTip = 184;

std::string ShortcutPath(const char* name) { return UiPath(std::string("Shortcut\\") + name); }

bool IsKnown(const CSkillData& skill) { return IsKnownSkill(skill); }

}  // namespace

UIShortCutWnd::UIShortCutWnd() { m_id = kWndShortcut; }
UIShortCutWnd::~UIShortCutWnd() = default;

int UIShortCutWnd::IndexOf(int column) const { return column + (SessionShortcuts().GetShortcutPageByte()) * kColumns; }

int UIShortCutWnd::SlotAt(int x, int y) {
  m_hoverRow = -1;
  if (y <= 3 || y >= m_rows * kRowHeight || x < kSlotsLeft || x > kSlotsRight) return -1;
  const int row = (y - 4) / kRowHeight;
  SessionShortcuts().SetShortcutPageByte(static_cast<uint8_t>(row));
  m_hoverRow = y > row * kRowHeight + 30 ? -1 : row;
  const int column = (x - kSlotsLeft) / 29;
  // A column spans 27 pixels from x = 15 + 29 c; the two after it belong to
  // no slot.
  return x <= column * 29 + kSlotsLeft + 26 ? column : -1;
}

void UIShortCutWnd::OnCreate(int width, int height) {
  if (UIBitmapButton* close = MakeCloseButton(*this, "F12", width)) close->Move(width - 10, 0);
  m_slots.fill(nullptr);
  m_minus = MakeBitmapButton(*this, kMinusButton, 276, 0, ShortcutPath("btn_minus_normal.bmp"),
                             ShortcutPath("btn_minus_over.bmp"), ShortcutPath("btn_minus_press.bmp"));
  m_minus->m_disabled = 1;
  m_plus = MakeBitmapButton(*this, kPlusButton, 276, 19, ShortcutPath("btn_plus_normal.bmp"),
                            ShortcutPath("btn_plus_over.bmp"), ShortcutPath("btn_plus_press.bmp"));
  m_plus->SetBitmapName(ShortcutPath("btn_plus_disable.bmp").c_str(), 3);
  SendMsg(this, kMsgReread);
}

void UIShortCutWnd::OnProcess() {
  int x = UIMouseX(), y = UIMouseY();
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  m_hoverColumn = SlotAt(x - sx, y - sy);
  Invalidate();  // the cool-down sweeps move every frame
}

void UIShortCutWnd::OnDraw() {
  for (int r = 0; r < m_rows; ++r) DrawUiBitmap(*this, 0, kRowHeight * r, ShortcutPath("shortcut_frame.bmp"), false);
  if (m_hoverRow >= 0 && m_hoverColumn >= 0)
    FillRect(m_hoverColumn * 29 + 16, SessionShortcuts().GetShortcutPageByte() * kRowHeight + 5, kIconSize, kIconSize,
             kHoverColour);
  std::vector<CCooldownIcon>& icons = SessionSkills().ShortcutCooldownIcons();
  icons.clear();
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int index = r * kColumns + c;
      const CShortcutSlot* slot = m_slots[static_cast<size_t>(index)];
      if (!slot || slot->id == 0) continue;
      const int x = SlotX(c), y = kRowHeight * r + 4;
      const auto drawCount = [this, x, y](int count) { DrawNumber(x + 27, y + 17, count); };
      if (slot->kind == kItemKind) {
        const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot->id), true);
        if (item.m_index == 0) continue;
        DrawItemIcon(*this, x, y, item);
        if (item.m_count != 0) drawCount(item.m_count);
      } else if (slot->kind == kSkillKind) {
        const int skillId = static_cast<int>(slot->id);
        if (!IsKnown(SessionSkills().GetSkillInfo(skillId))) continue;
        std::string image;
        SessionLookups().GetItemImageName(GetSkillIdName(skillId), image);
        // The session gives the whole interface path of the picture.
        if (!DrawUiBitmap(*this, x, y, image, true))
          DrawUiBitmap(*this, x, y, UiPath("item\\am_berserkpitcher.bmp"), true);
        icons.push_back(CCooldownIcon{skillId, index, x, y});
        if (slot->count != 0) drawCount(slot->count);
      }
    }
  }
  for (int r = 0; r < m_rows; ++r)
    TextOut(6, 13 + kRowHeight * r, std::to_string(r + 1), 0, 0, kFontHeight, kRowNumberColour, false);
  DrawCooldowns();
}

void UIShortCutWnd::DrawNumber(int right, int y, int value) {
  auto it = m_numberStamps.find(value);
  if (it == m_numberStamps.end()) {
    if (m_numberStamps.size() >= kMaxNumberStamps) m_numberStamps.clear();
    const std::string text = std::to_string(value);
    NumberStamp stamp;
    stamp.width = GetTextWidth(text, 0, 0, kFontHeight, false);
    stamp.canvas = std::make_unique<UIWindow>();
    stamp.canvas->Create(stamp.width + 2, kStampHeight);
    stamp.canvas->TextOutWithOutline(1, 1, text, 0, kBlack, kWhite, 0, kFontHeight, false);
    it = m_numberStamps.emplace(value, std::move(stamp)).first;
  }
  const NumberStamp& stamp = it->second;
  if (!stamp.canvas->m_surface) return;
  const UIBitmapView view{stamp.canvas->m_w, stamp.canvas->m_h, stamp.canvas->m_surface->GetPixels().data()};
  DrawBitmap(right - stamp.width - 1, y - 1, &view, true);
}

void UIShortCutWnd::DrawCooldowns() {
  DrawCooldownSweeps(*this, SessionSkills().ShortcutCooldownIcons(), kBarOverlays, m_rows * kRowHeight + 4);
}

void UIShortCutWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag) {
    if (drag->isSkill) {
      DropSkill(x, y, *drag);
    } else if (drag->sourceKind != 6) {
      DropItem(x, y, *drag);
    }
  }
  EndItemDrag();
}

void UIShortCutWnd::DropSkill(int x, int y, const DragState& drag) {
  const int skillId = drag.indexOrSkillId;
  const bool fromBar = drag.sourceKind == kDragFromShortcut;
  const int column = SlotAt(x, y);
  if (column < 0) {
    // Dragged off the bar: the slot it came from empties.
    if (!fromBar) return;
    if (CSkillCooldown* cooldown = RunningCooldownOf(skillId)) RemoveOverlayAt(*cooldown, drag.slot);
    SessionShortcuts().FindShortcutSlot(kSkillKind, 0, 0, drag.slot);
    SendMsg(this, kMsgReread);
    return;
  }
  const int index = IndexOf(column);
  if (!IsKnown(SessionSkills().GetSkillInfo(skillId))) return;
  SessionShortcuts().FindShortcutSlot(kSkillKind, skillId, static_cast<uint16_t>(drag.skillLevel), index);
  const bool sameSlot = fromBar && drag.slot == index;
  if (!sameSlot) RemoveFirstOverlayAt(index);
  if (CSkillCooldown* cooldown = RunningCooldownOf(skillId); cooldown && !sameSlot) {
    const int row = SessionShortcuts().GetShortcutPageByte();
    CCooltimer* moved = fromBar ? OverlayAt(*cooldown, drag.slot) : nullptr;
    if (moved && drag.slot / kColumns == row) {
      moved->m_ownerKey = index;
      moved->m_x = SlotX(column);
    } else {
      AddOverlay(*cooldown, index, SlotX(column), row * kRowHeight + 4);
    }
  }
  SendMsg(this, kMsgReread);
}

void UIShortCutWnd::DropItem(int x, int y, const DragState& drag) {
  const CItemData item = SessionInventory().GetInventoryItemByIndex(drag.indexOrSkillId);
  if (item.m_index == 0 || !item.m_identified || !AcceptsShortcutItem(item)) return;
  const int column = SlotAt(x, y);
  if (column < 0) return;
  const int index = IndexOf(column);
  SessionShortcuts().FindShortcutSlot(kItemKind, item.GetIdNumber(), 0, index);
  if (!(drag.sourceKind == kDragFromShortcut && drag.slot == index)) RemoveFirstOverlayAt(index);
  SendMsg(this, kMsgReread);
}

void UIShortCutWnd::OnLBtnDown(int x, int y) {
  if (x < kSlotsLeft || x > kSlotsRight || y <= 3) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (IsReplayPlaying()) return;
  const int column = SlotAt(x, y);
  if (column < 0) return;
  const int index = IndexOf(column);
  const CShortcutSlot& slot =
      SessionShortcuts().ShortcutSlots()[static_cast<size_t>(SessionShortcuts().GetShortcutSlotIndex(index))];
  if (slot.id == 0) return;
  if (slot.kind == kSkillKind) {
    const CSkillData skill = SessionSkills().GetSkillInfo(static_cast<int>(slot.id));
    if (IsKnown(skill)) BeginSkillDrag(kDragFromShortcut, skill.m_skillId, skill.GetName(), slot.count, index);
  } else {
    const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
    if (item.m_index != 0) BeginItemDrag(kDragFromShortcut, item, item.m_count, -1);
  }
}

void UIShortCutWnd::OnLBtnDblClk(int x, int y) {
  const int column = SlotAt(x, y);
  if (column >= 0) SendMsg(this, kMsgUseShortcut, column, SessionShortcuts().GetShortcutPageByte());
}

void UIShortCutWnd::OnRBtnDown(int x, int y) {
  const int column = SlotAt(x, y);
  if (column < 0) return;
  const CShortcutSlot& slot =
      SessionShortcuts().ShortcutSlots()[static_cast<size_t>(SessionShortcuts().GetShortcutSlotIndex(IndexOf(column)))];
  if (slot.id == 0) return;
  if (slot.kind == kSkillKind) {
    UIWindow* desc = MakeWnd(kWndSkillDesc);
    if (!desc) return;
    desc->SendMsg(this, kMsgShowSkill, static_cast<intptr_t>(slot.id));
    int sx = x + 24, sy = y;
    LocalToScreen(&sx, &sy);
    desc->Move(sx, sy);
  } else {
    const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
    if (item.m_index != 0) ShowItemInfo(item, 0);
  }
}

void UIShortCutWnd::OnMouseHover(int x, int y) {
  const int column = SlotAt(x, y);
  if (column != m_hoverColumn) {
    m_hoverColumn = column;
    Invalidate();
  }
  if (column < 0) return;
  const int index = IndexOf(column);
  const CHotKeyInfo key = SessionQueries().GetHotKey(0, index);
  const std::string keyText = key.text2.empty() ? std::string() : key.text1;
  const CShortcutSlot& slot =
      SessionShortcuts().ShortcutSlots()[static_cast<size_t>(SessionShortcuts().GetShortcutSlotIndex(index))];
  std::string text = keyText;
  if (slot.id != 0 && slot.kind == kSkillKind) {
    const int skillId = static_cast<int>(slot.id);
    const CSkillData skill = SessionSkills().GetSkillInfo(skillId);
    // These two skills use a share of the SP rather than an amount.
    const bool percent = skillId == 2039 || skillId == 2464;
    text = FormatTableText(percent ? "%s %s Use Lv %d (Sp : %d%%)" : "%s %s Use Lv %d (Sp : %d)",
                           {keyText, GetSkillName(skillId), std::to_string(slot.count),
                            std::to_string(skill.GetLevelUseSpAmount(slot.count))});
  } else if (slot.id != 0) {
    const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
    if (item.m_index != 0)
      text = FormatTableText(GetMsgStr(kMsgItemTip), {keyText, item.GetItemName(), std::to_string(item.m_count)});
  }
  ShowItemBalloon(*this, kSlotsLeft + 29 * column, -17, text, 0xFFFFFFFF);
}

void UIShortCutWnd::SetShow(bool show) {
  UIFrameWnd::SetShow(show);
  if (!show) return;
  SendMsg(this, kMsgReread);
  Invalidate();
}

void UIShortCutWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  if (m_parent) return;
  int dx = 0, dy = 0;
  WindowMgr().GetSnapOffset(this, &dx, &dy, false);
  if (dx != 0 || dy != 0) UIFrameWnd::Move(m_x + dx, std::max(0, m_y + dy));
}

void UIShortCutWnd::StoreInfo() {
  if (!m_layout) return;
  m_layout->rect = {m_x, m_y, m_w, m_h};
}

intptr_t UIShortCutWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButton) {
        SetWndShow(kWndShortcut, false);
      } else if (a == kPlusButton) {
        PlusPressed();
      } else if (a == kMinusButton) {
        m_rows = std::max(1, m_rows - 1);
        Relayout(false);
      } else {
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
      }
      return 0;
    case kMsgResize:
      Relayout(false);
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord: {
      m_layout = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_layout) return 0;
      m_layout->Validate(UIScreenWidth(), UIScreenHeight());
      m_rows = std::clamp(m_layout->rect.h / kRowHeight, 1, kMaxRows);
      Relayout(true);
      Refresh();
      Move(m_layout->rect.x, m_layout->rect.y);
      return 0;
    }
    case kMsgUseShortcut:
      UseSlot(static_cast<int>(a), static_cast<int>(b));
      return 0;
    case kMsgTurnShortcutPage:
      TurnPages(static_cast<int>(a));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIShortCutWnd::PlusPressed() {
  if (!m_show) {
    SetWndShow(kWndShortcut, true);
    return;
  }
  if (++m_rows > kMaxRows) {
    m_rows = 1;
    SetWndShow(kWndShortcut, false);
  }
  Relayout(false);
}

void UIShortCutWnd::Relayout(bool force) {
  const int height = kRowHeight * m_rows;
  if (height == m_h && !force) return;
  Resize(m_w, height);
  PlaceButtons();
}

void UIShortCutWnd::PlaceButtons() {
  if (!m_minus || !m_plus) return;
  m_plus->Move(m_w - m_plus->m_w - 2, m_h - m_plus->m_h - 2);
  m_minus->Move(m_w - m_minus->m_w - 2, m_h - m_minus->m_h - m_plus->m_h - 6);
  m_minus->m_disabled = m_rows == 1 ? 1 : 0;
  // Plus stays usable at four rows (it wraps to one) but looks spent there.
  m_plus->m_disabled = 0;
  m_plus->SetBitmapName(ShortcutPath(m_rows == kMaxRows ? "btn_plus_disable.bmp" : "btn_plus_normal.bmp").c_str(), 0);
  Invalidate();
}

void UIShortCutWnd::Refresh() {
  for (int c = 0; c < kSlotCount; ++c) {
    const int entry = SessionShortcuts().GetShortcutSlotIndex(c);
    if (entry < 0 || entry >= kSlotCount) {
      m_slots[static_cast<size_t>(c)] = nullptr;
      continue;
    }
    CShortcutSlot& slot = SessionShortcuts().ShortcutSlots()[static_cast<size_t>(entry)];
    m_slots[static_cast<size_t>(c)] = &slot;
    if (slot.kind != kSkillKind || slot.id == 0) continue;
    const int skillId = static_cast<int>(slot.id);
    if (!IsKnown(SessionSkills().GetPlayerSkillInfo(skillId))) {
      for (CSkillCooldown& cooldown : SessionSkills().SkillCooldowns())
        if (cooldown.skillId == skillId) RemoveOverlayAt(cooldown, c);
    }
    const CSkillData skill = FindShortcutSkill(skillId);
    if (!IsKnown(skill) || skill.m_level <= 0) continue;
    const auto learned = static_cast<uint16_t>(skill.m_level);
    // No casting level chosen: the skill is used at its full level.
    if (SessionSkills().GetAnySkillUseLevel(skillId) == 0) slot.count = learned;
    // A chosen level above what the character knows is lowered and reported.
    if (learned < slot.count) SessionShortcuts().SetShortcutSlot(kSkillKind, skillId, learned, entry);
  }
  Invalidate();
}

void UIShortCutWnd::UseSlot(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kMaxRows) return;
  const int entry = SessionShortcuts().GetShortcutSlotIndex(row * kColumns + column);
  if (entry < 0 || entry >= kSlotCount) return;
  const CShortcutSlot slot = SessionShortcuts().ShortcutSlots()[static_cast<size_t>(entry)];
  if (slot.id == 0) return;
  if (slot.kind == kSkillKind) {
    UseShortcutSkill(static_cast<int>(slot.id), slot.count);
    return;
  }
  const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
  if (item.m_index != 0) UseShortcutItem(item, false);
}

void UIShortCutWnd::TurnPages(int steps) {
  if (steps > 3) steps %= 4;
  if (steps < 1) return;
  int page = SessionShortcuts().GetShortcutPage() + steps;
  if (page > 3) page -= 4;
  SessionShortcuts().SetShortcutPage(page);
  // Overlays stay over the slots their entries move to.
  DropExpiredCooldowns();
  for (CSkillCooldown& cooldown : SessionSkills().SkillCooldowns()) {
    for (CCooltimer& overlay : cooldown.overlays) {
      overlay.m_ownerKey -= kColumns * steps;
      overlay.m_y -= kRowHeight * steps;
      if (overlay.m_ownerKey < 0) {
        overlay.m_ownerKey += kSlotCount;
        overlay.m_y += kRowHeight * kMaxRows;
      }
    }
  }
  Refresh();
}
