#include "windows/chat/shortcut_slots.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session_ids.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgConfirmUse = 2373;
constexpr int kMsgConfirmUse18 = 1226;
constexpr int kConfirmedItemId = 12802;
constexpr int kAmmoWorn = 0x8000;
constexpr int kAmmoPosition = 15;
// A cool-down id that runs over every shown skill but the homunculus's, and
// one over every homunculus and mercenary skill.
constexpr int kSharedCooldown = 577;
constexpr int kCompanionCooldown = 9999;

bool IsCompanionSkill(int skillId) { return CSessionIds::IsHomunSkill(skillId) || CSessionIds::IsMercSkill(skillId); }

// Whether the cool-down sweeps over the icon's skill: the companions' shared
// one over their skills, the shared one over all but the homunculus's.
bool Covers(const CSkillCooldown& cooldown, int skillId) {
  if (cooldown.skillId == kCompanionCooldown) return IsCompanionSkill(skillId);
  if (cooldown.skillId == kSharedCooldown) return skillId == kSharedCooldown || !CSessionIds::IsHomunSkill(skillId);
  return skillId == cooldown.skillId;
}

bool AskYesNo(const std::string& text) {
  return ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, true, 280, 120) == kMsgBoxOk;
}

}  // namespace

bool IsKnownSkill(const CSkillData& skill) { return skill.m_skillId > 0; }

CSkillData FindShortcutSkill(int skillId) {
  CSkillData skill = SessionSkills().GetPlayerSkillInfo(skillId);
  if (IsKnownSkill(skill)) return skill;
  skill = SessionSkills().GetHomunSkillInfo(skillId);
  if (IsKnownSkill(skill)) return skill;
  return SessionSkills().GetMercSkillInfo(skillId);
}

bool AcceptsShortcutItem(const CItemData& item) {
  switch (item.m_type) {
    case 0:
    case 1:
    case 2:
    case 10:
    case 16:
    case 17:
    case 19:
      return true;
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return item.m_location != 0;
    default:
      return false;
  }
}

void UseShortcutSkill(int skillId, int level) {
  const CSkillData skill = SessionSkills().GetSkillInfo(skillId);
  if (IsKnownSkill(skill) && skill.m_level > 0)
    SendGameModeRequest(kReqUseListSkill, reinterpret_cast<intptr_t>(&skill), level);
}

void UseShortcutItem(const CItemData& item, bool quickSlot) {
  switch (item.m_type) {
    case 0:
    case 1:
    case 2:
      if (!quickSlot && item.GetIdNumber() == kConfirmedItemId && !AskYesNo(GetMsgStr(kMsgConfirmUse))) return;
      SendGameModeRequest(kReqUseItem, item.m_index);
      break;
    case 10:
    case 16:
    case 17:
    case 19:
      if (item.m_wearLocation != kAmmoWorn) return;
      if (quickSlot) SendGameModeRequest(kReqTakeOff, kAmmoPosition);
      SendGameModeRequest(kReqEquipAmmo, item.m_index, item.m_location);
      break;
    case 18:
      if (SessionStatus().PenaltyValue() >= 0 &&
          AskYesNo(FormatTableText(GetMsgStr(kMsgConfirmUse18), {item.GetItemName()})))
        SendGameModeRequest(kReqUseItem, item.m_index);
      break;
    default:
      if (item.m_location != 0 && item.m_wearLocation == 0 && item.m_identified)
        SendGameModeRequest(kReqEquip, item.m_index, item.m_location);
      break;
  }
}

CSkillCooldown* RunningCooldownOf(int skillId) {
  const int id = IsCompanionSkill(skillId) ? kCompanionCooldown : skillId;
  const uint32_t now = static_cast<uint32_t>(CooltimerNow());
  for (CSkillCooldown& cooldown : SessionSkills().SkillCooldowns())
    if (cooldown.skillId == id && plat::TimeAfter(cooldown.endTime, now)) return &cooldown;
  return nullptr;
}

CCooltimer* OverlayAt(CSkillCooldown& cooldown, int index, CooldownOverlays list) {
  for (CCooltimer& overlay : cooldown.*list)
    if (overlay.m_ownerKey == index) return &overlay;
  return nullptr;
}

void RemoveOverlayAt(CSkillCooldown& cooldown, int index, CooldownOverlays list) {
  (cooldown.*list).remove_if([index](const CCooltimer& overlay) { return overlay.m_ownerKey == index; });
}

void RemoveFirstOverlayAt(int index, CooldownOverlays list) {
  for (CSkillCooldown& cooldown : SessionSkills().SkillCooldowns()) {
    auto& overlays = cooldown.*list;
    const auto it = std::find_if(overlays.begin(), overlays.end(),
                                 [index](const CCooltimer& overlay) { return overlay.m_ownerKey == index; });
    if (it == overlays.end()) continue;
    overlays.erase(it);
    return;
  }
}

void AddOverlay(CSkillCooldown& cooldown, int index, int x, int y, CooldownOverlays list) {
  const uint32_t duration = cooldown.endTime - cooldown.startTime;
  (cooldown.*list).emplace_back(index, x, y, duration, static_cast<int32_t>(cooldown.startTime), 0, 0);
}

void DropExpiredCooldowns() {
  const uint32_t now = static_cast<uint32_t>(CooltimerNow());
  SessionSkills().SkillCooldowns().remove_if(
      [now](const CSkillCooldown& c) { return !plat::TimeAfter(c.endTime, now); });
}

void DrawCooldownSweeps(const UIWindow& window, const std::vector<CCooldownIcon>& icons, CooldownOverlays list,
                        int clipHeight) {
  DropExpiredCooldowns();
  CCooltimerMgr* overlays = CCooltimerMgr::GetInstance();
  int wx = 0, wy = 0;
  window.LocalToScreen(&wx, &wy);
  for (CSkillCooldown& cooldown : SessionSkills().SkillCooldowns()) {
    for (const CCooldownIcon& icon : icons)
      if (Covers(cooldown, icon.skillId) && !OverlayAt(cooldown, icon.key, list))
        AddOverlay(cooldown, icon.key, icon.x, icon.y, list);
    if (!overlays) continue;
    for (CCooltimer& overlay : cooldown.*list) overlays->BuildOverlay(0, 0, 12, 12, overlay, clipHeight, wx, wy);
  }
}
