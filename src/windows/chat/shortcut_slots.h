#pragma once
// What the shortcut bar and the quick-slot window share: finding a slot's
// skill in the character's, homunculus's and mercenary's lists, which items
// a slot takes, using a slot's item or skill and the running cool-down a
// slot's sweep belongs to. Main thread only.

#include <cstdint>
#include <list>
#include <vector>

#include "session/shortcut_records.h"

class CCooltimer;
class CItemData;
class CSkillData;
class UIWindow;

inline constexpr uint8_t kShortcutItem = 0;
inline constexpr uint8_t kShortcutSkill = 1;

// A skill the session has (any list); missing skills have id -1.
bool IsKnownSkill(const CSkillData& skill);
// The skill as the character, else its homunculus, else its mercenary has it.
CSkillData FindShortcutSkill(int skillId);
// Consumables and ammunition always; equipment only with a wear location.
bool AcceptsShortcutItem(const CItemData& item);
// Uses the skill at the level (request 113) when the character knows it.
void UseShortcutSkill(int skillId, int level);
// Uses or equips the item by its type. The quick slots use item 12802 without
// asking and take the worn ammunition off before equipping new.
void UseShortcutItem(const CItemData& item, bool quickSlot);
// The running cool-down a skill's sweep belongs to (the companions' shared
// one for a homunculus or mercenary skill); null when none runs.
CSkillCooldown* RunningCooldownOf(int skillId);
// Which window's overlays of a cool-down: the shortcut bar's (the default)
// or the quick-slot window's.
using CooldownOverlays = std::list<CCooltimer> CSkillCooldown::*;
inline constexpr CooldownOverlays kBarOverlays = &CSkillCooldown::overlays;
inline constexpr CooldownOverlays kQuickSlotOverlays = &CSkillCooldown::quickSlotOverlays;

// The cool-down's overlay drawn at the slot index, or null.
CCooltimer* OverlayAt(CSkillCooldown& cooldown, int index, CooldownOverlays list = kBarOverlays);
void RemoveOverlayAt(CSkillCooldown& cooldown, int index, CooldownOverlays list = kBarOverlays);
// Takes away the first overlay drawn at the index, whichever skill it is of.
void RemoveFirstOverlayAt(int index, CooldownOverlays list = kBarOverlays);
// Appends an overlay at (x, y) on the cool-down's clock, from its start to
// its end.
void AddOverlay(CSkillCooldown& cooldown, int index, int x, int y, CooldownOverlays list = kBarOverlays);
// Drops the cool-downs that ran out.
void DropExpiredCooldowns();
// The sweeps of a window's skill icons drawn this frame: drops the cool-downs
// that ran out, gives each icon a cooling skill covers an overlay in the
// window's list when it has none, and lays every overlay of the list out at
// the window's place (clipHeight: the rows shown, 0 for one row).
void DrawCooldownSweeps(const UIWindow& window, const std::vector<CCooldownIcon>& icons, CooldownOverlays list,
                        int clipHeight);
