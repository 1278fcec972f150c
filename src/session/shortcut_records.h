#pragma once
// One shortcut entry (an item or a skill on the shortcut bar) and one key
// binding of the hot-key list.

#include <cstdint>
#include <list>
#include <string>

class CCooltimer;  // session/cooltimer_mgr.h

// Empty when kind, id and count are 0. The kind values are the shortcut
// window's (item or skill).
struct CShortcutSlot {
  uint8_t kind = 0;
  uint32_t id = 0;
  uint16_t count = 0;  // item count or skill level
};

struct CHotKeyInfo {
  int32_t a = 0;
  int32_t b = 0;
  std::string text1;
  std::string text2;
};

// A skill icon that can show a cool-down (a shortcut-bar or quick-slot icon):
// its skill and where the overlay goes (owner key and position).
struct CCooldownIcon {
  int32_t skillId = 0;
  int32_t key = 0;
  int32_t x = 0, y = 0;
};

// A skill's running cool-down: its start and end time (ms) and the dark
// overlays drawn over the icons that show the skill, one list per
// window: the shortcut bar's (owner key 9 x text page + bar position) and the
// quick-slot window's (owner key its slot, 0 or 1). An overlay made while it
// runs takes its start, so every icon of the skill sweeps alike.
struct CSkillCooldown {
  CSkillCooldown() = default;
  // Runs for duration ms from start. Defined in session/cooltimer_mgr.cpp,
  // where the overlay class is complete.
  CSkillCooldown(int32_t skill, uint32_t start, uint32_t duration);

  int32_t skillId = 0;
  uint32_t endTime = 0;
  uint32_t startTime = 0;
  std::list<CCooltimer> overlays;
  std::list<CCooltimer> quickSlotOverlays;
};
