#include "windows/chat/quick_slot_wnd.h"

#include <string>
#include <vector>

#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/skill_data.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/chat/shortcut_slots.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kMsgItemTip = 183;
constexpr int kFontHeight = 11;
constexpr int kSlotTop = 5;

}  // namespace

UIQuikSlotWnd::UIQuikSlotWnd() { m_id = kWndQuickSlot; }
UIQuikSlotWnd::~UIQuikSlotWnd() = default;

int UIQuikSlotWnd::SlotAt(int x, int y) const {
  if (y < 0 || y > 23 || (x > 58 && x < m_w)) return -1;
  const int slot = (x - 4) / 29;
  if (slot < 0 || slot > 1 || x > slot * 29 + 30) return -1;
  return slot;
}

void UIQuikSlotWnd::OnProcess() { Invalidate(); }

void UIQuikSlotWnd::OnDraw() {
  DrawBodyBackground(*this, 0, 0, BasicInterfacePath("quickslot.bmp"));
  if (m_hoverSlot >= 0) FillRect(m_hoverSlot * 29 + 5, 5, 24, 24, 0xB4FFB4);
  std::vector<CCooldownIcon>& icons = SessionSkills().QuickSlotCooldownIcons();
  icons.clear();
  for (int s = 0; s < 2; ++s) {
    const CShortcutSlot& slot = m_slots[static_cast<size_t>(s)];
    if (slot.id == 0) continue;
    const int x = SlotX(s);
    if (slot.kind == kShortcutItem) {
      const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
      if (item.m_index != 0) DrawItemIconWithCount(*this, x, 5, item);
      continue;
    }
    std::string image;
    SessionLookups().GetItemImageName(GetSkillIdName(static_cast<int>(slot.id)), image);
    if (!DrawUiBitmap(*this, x, 5, image, true)) DrawUiBitmap(*this, x, 5, UiPath("item\\am_berserkpitcher.bmp"), true);
    icons.push_back({static_cast<int32_t>(slot.id), s, x, kSlotTop});
    const std::string level = std::to_string(slot.count);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      TextOut(x + 15 + dx, 20 + dy, level, 0, 0, kFontHeight, 0xFFFFFF, false);
    TextOut(x + 15, 20, level, 0, 0, kFontHeight, 0x000000, false);
  }
  DrawCooldownSweeps(*this, icons, kQuickSlotOverlays, 0);
}

void UIQuikSlotWnd::OnDrop(int x, int y, const DragState* drag) {
  const int s = SlotAt(x, y);
  const bool fromHere = drag && drag->sourceKind == kDragFromQuickSlot;
  if (drag && s >= 0) {
    const bool sameSlot = fromHere && drag->slot == s;
    if (drag->isSkill) {
      const int skillId = drag->indexOrSkillId;
      if (IsKnownSkill(SessionSkills().GetSkillInfo(skillId))) {
        SessionShortcuts().RemoveExtraShortcut(kShortcutSkill, skillId, static_cast<uint16_t>(drag->skillLevel), s);
        if (!sameSlot) RemoveFirstOverlayAt(s, kQuickSlotOverlays);
        // A running sweep goes with the skill to its new slot.
        CSkillCooldown* cooldown = sameSlot ? nullptr : RunningCooldownOf(skillId);
        if (CCooltimer* moved = cooldown && fromHere ? OverlayAt(*cooldown, drag->slot, kQuickSlotOverlays) : nullptr) {
          moved->m_ownerKey = s;
          moved->m_x = SlotX(s);
        } else if (cooldown) {
          AddOverlay(*cooldown, s, SlotX(s), kSlotTop, kQuickSlotOverlays);
        }
      }
    } else if (drag->sourceKind != 6) {
      const CItemData item = SessionInventory().GetInventoryItemByIndex(drag->indexOrSkillId);
      if (item.m_index != 0 && item.m_identified && AcceptsShortcutItem(item)) {
        SessionShortcuts().RemoveExtraShortcut(kShortcutItem, item.GetIdNumber(), 0, s);
        if (!sameSlot) RemoveFirstOverlayAt(s, kQuickSlotOverlays);
      }
    }
    SendMsg(this, kMsgReread);
  } else if (drag && drag->isSkill && fromHere) {
    if (CSkillCooldown* cooldown = RunningCooldownOf(drag->indexOrSkillId))
      RemoveOverlayAt(*cooldown, drag->slot, kQuickSlotOverlays);
    SessionShortcuts().RemoveExtraShortcut(kShortcutSkill, 0, 0, drag->slot);
    SendMsg(this, kMsgReread);
  }
  EndItemDrag();
}

void UIQuikSlotWnd::OnLBtnDown(int x, int y) {
  if (x >= 60) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int s = SlotAt(x, y);
  if (s < 0 || IsReplayPlaying()) return;
  const CShortcutSlot& slot = m_slots[static_cast<size_t>(s)];
  if (slot.id == 0) return;
  if (slot.kind == kShortcutSkill) {
    const CSkillData skill = SessionSkills().GetSkillInfo(static_cast<int>(slot.id));
    CModeDrag* drag = RunningDrag();
    if (!IsKnownSkill(skill) || !drag) return;
    drag->m_drag = DragState{};
    drag->m_drag.isSkill = true;
    drag->m_drag.sourceKind = kDragFromQuickSlot;
    drag->m_drag.indexOrSkillId = skill.m_skillId;
    drag->m_drag.skillName = skill.GetName();
    drag->m_drag.skillLevel = slot.count;
    drag->m_drag.slot = s;
  } else {
    const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
    if (item.m_index != 0) BeginItemDrag(kDragFromQuickSlot, item, item.m_count, -1);
  }
}

void UIQuikSlotWnd::OnLBtnDblClk(int x, int y) {
  const int s = SlotAt(x, y);
  if (s >= 0) SendMsg(this, kMsgUseShortcut, s);
}

void UIQuikSlotWnd::OnMouseHover(int x, int y) {
  const int s = SlotAt(x, y);
  if (s != m_hoverSlot) {
    m_hoverSlot = s;
    Invalidate();
  }
  if (s < 0) return;
  const CShortcutSlot& slot = m_slots[static_cast<size_t>(s)];
  if (slot.id == 0) return;
  std::string text;
  if (slot.kind == kShortcutSkill) {
    const int skillId = static_cast<int>(slot.id);
    const bool percent = skillId == 2039 || skillId == 2464;
    text = FormatTableText(percent ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)",
                           {GetSkillName(skillId), std::to_string(slot.count),
                            std::to_string(SessionSkills().GetSkillInfo(skillId).GetLevelUseSpAmount(slot.count))});
  } else {
    const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(slot.id), true);
    if (item.m_index != 0)
      text = FormatTableText(GetMsgStr(kMsgItemTip), {item.GetItemName(), std::to_string(item.m_count)});
  }
  ShowItemBalloon(*this, s * 29 + 4, -17, text, 0xFFFFFFFF);
}

void UIQuikSlotWnd::StoreInfo() {
  if (m_layout) m_layout->rect = {m_x, m_y, m_w, m_h};
}

intptr_t UIQuikSlotWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord:
      m_layout = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_layout) return 0;
      m_layout->Validate(UIScreenWidth(), UIScreenHeight());
      Refresh();
      Move(m_layout->rect.x, m_layout->rect.y);
      return 0;
    case kMsgUseShortcut:
      UseSlot(static_cast<int>(a));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIQuikSlotWnd::Refresh() {
  for (int s = 0; s < 2; ++s) {
    CShortcutSlot& cell = m_slots[static_cast<size_t>(s)];
    cell = CShortcutSlot{};
    const CShortcutSlot& entry = SessionShortcuts().ExtraShortcutSlots()[static_cast<size_t>(s)];
    if (entry.id == 0) continue;
    const int id = static_cast<int>(entry.id);
    if (entry.kind == kShortcutSkill) {
      // A skill the character has lost takes its running sweep off this cell.
      if (!IsKnownSkill(SessionSkills().GetPlayerSkillInfo(id))) {
        for (CSkillCooldown& cooldown : SessionSkills().SkillCooldowns())
          if (cooldown.skillId == id) RemoveOverlayAt(cooldown, s, kQuickSlotOverlays);
      }
      const CSkillData skill = FindShortcutSkill(id);
      if (!IsKnownSkill(skill) || skill.m_level <= 0) continue;
      const int level = SessionSkills().GetAnySkillUseLevel(id) != 0 ? entry.count : skill.m_level;
      cell = {kShortcutSkill, entry.id, static_cast<uint16_t>(level)};
    } else if (SessionInventory().GetInventoryItemById(id, true).m_index != 0) {
      cell = {kShortcutItem, entry.id, 0};
    }
  }
  Invalidate();
}

void UIQuikSlotWnd::UseSlot(int slot) {
  if (slot < 0 || slot > 1) return;
  const CShortcutSlot cell = m_slots[static_cast<size_t>(slot)];
  if (cell.id == 0) return;
  if (cell.kind == kShortcutSkill) {
    UseShortcutSkill(static_cast<int>(cell.id), cell.count);
    return;
  }
  const CItemData item = SessionInventory().GetInventoryItemById(static_cast<int>(cell.id), true);
  if (item.m_index != 0) UseShortcutItem(item, true);
}
