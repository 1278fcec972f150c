// The shortcut bar's 36 entries (four pages of nine) and two extra entries,
// the text entries of the pages, the hot-key list numbering and the chat
// texts of the emotion shortcut keys.

#include "session/session_shortcuts.h"

#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/cooltimer_mgr.h"
#include "session/session_groups.h"
#include "session/session_hooks.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"
#include "session/skill_data.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"

namespace {

constexpr int kShortcutCount = 36;
constexpr uint8_t kSkillKind = 1;
constexpr int kReservedHotKeys[] = {130, 133, 134, 136, 143, 145};
constexpr size_t kEmotionTextMax = 50;

bool IsReservedHotKey(int n) {
  return std::find(std::begin(kReservedHotKeys), std::end(kReservedHotKeys), n) != std::end(kReservedHotKeys);
}

bool IsEmpty(const CShortcutSlot& slot) { return slot.kind == 0 && slot.id == 0 && slot.count == 0; }

// Tells the game mode which entry changed; nothing while no game mode runs.
void NotifyShortcutChanged(int entry) {
  if (const auto hook = GetSessionHooks().sendModeMsg) {
    hook(kReqShortcutChanged, entry, 0, 0, 0);
  } else if (CMode* mode = g_modeMgr.GetGameMode<CMode>()) {
    mode->SendMsg(kReqShortcutChanged, entry, 0, 0, 0);
  }
}

bool IsSameThing(CLuaBridge* lua, const CShortcutSlot& slot, uint8_t kind, int id, uint16_t count) {
  if (slot.id != static_cast<uint32_t>(id) || slot.kind != kind) return false;
  if (slot.count == count) return true;
  // A skill used at its full level counts as the same whatever level it carries.
  return kind == kSkillKind && !AskLevelUseSkill(lua, id);
}

// Which window's overlays: the shortcut bar's or the quick-slot window's.
using OverlayList = std::list<CCooltimer> CSkillCooldown::*;

// Drops the overlay drawn at ownerKey for the skill's cool-down that still
// runs; the cool-down itself goes on.
void RemoveRunningOverlay(std::list<CSkillCooldown>& cooldowns, uint32_t skillId, int ownerKey,
                          OverlayList list = &CSkillCooldown::overlays) {
  const uint32_t now = plat::GetTickMs();
  for (CSkillCooldown& cooldown : cooldowns) {
    if (static_cast<uint32_t>(cooldown.skillId) != skillId || !plat::TimeAfter(cooldown.endTime, now)) continue;
    std::list<CCooltimer>& overlays = cooldown.*list;
    const auto it = std::find_if(overlays.begin(), overlays.end(),
                                 [ownerKey](const CCooltimer& overlay) { return overlay.m_ownerKey == ownerKey; });
    if (it != overlays.end()) overlays.erase(it);
    return;
  }
}

// Emptying a skill's position takes away the first overlay drawn there,
// whichever skill it belongs to.
void RemoveFirstOverlay(std::list<CSkillCooldown>& cooldowns, int ownerKey,
                        OverlayList list = &CSkillCooldown::overlays) {
  for (CSkillCooldown& cooldown : cooldowns) {
    std::list<CCooltimer>& overlays = cooldown.*list;
    const auto it = std::find_if(overlays.begin(), overlays.end(),
                                 [ownerKey](const CCooltimer& overlay) { return overlay.m_ownerKey == ownerKey; });
    if (it == overlays.end()) continue;
    overlays.erase(it);
    return;
  }
}

}  // namespace

void CSessionShortcuts::ClearShortcutSlots() { m_shortcutSlots.fill(CShortcutSlot{}); }
void CSessionShortcuts::ClearExtraShortcutSlots() { m_extraShortcutSlots.fill(CShortcutSlot{}); }
void CSessionShortcuts::ClearShortcutSlotWords() { m_shortcutSlotWords.fill(0); }

int CSessionShortcuts::GetShortcutSlotIndex(int slot) const {
  if (m_shortcutPage == 0) return slot;
  const int index = slot + 9 * m_shortcutPage;
  return index > kShortcutCount - 1 ? index - kShortcutCount : index;
}

void CSessionShortcuts::FindShortcutSlot(uint8_t kind, int id, uint16_t count, int slot) {
  int rowStart = 9 * m_shortcutPageByte;
  if (m_shortcutPage != 0) {
    rowStart += 9 * m_shortcutPage;
    if (rowStart > kShortcutCount - 1) rowStart -= kShortcutCount;
  }
  const int target = GetShortcutSlotIndex(slot);
  // Entry numbers come from the bar's page and position; anything outside the
  // 36 entries is left alone.
  const bool targetValid = target >= 0 && target < kShortcutCount;
  if (id != 0) {
    for (int i = std::max(rowStart, 0); i < std::min(rowStart + 9, kShortcutCount); ++i) {
      if (IsEmpty(m_shortcutSlots[i]) ||
          !IsSameThing(SameSession<CSessionScripts>(*this).m_luaBridge, m_shortcutSlots[i], kind, id, count))
        continue;
      RemoveRunningOverlay(SameSession<CSessionSkills>(*this).SkillCooldowns(), m_shortcutSlots[i].id,
                           9 * m_shortcutPageByte + i - rowStart);
      m_shortcutSlots[i] = CShortcutSlot{};
      NotifyShortcutChanged(i);
    }
    if (targetValid) m_shortcutSlots[target] = {kind, static_cast<uint32_t>(id), count};
  } else {
    // Emptying a skill's position also takes its overlay away (the first one
    // drawn there, whichever skill it belongs to).
    if (kind != 0) RemoveFirstOverlay(SameSession<CSessionSkills>(*this).SkillCooldowns(), slot);
    if (targetValid) m_shortcutSlots[target] = CShortcutSlot{};
  }
  if (targetValid) NotifyShortcutChanged(target);
}

void CSessionShortcuts::SetShortcutSlot(uint8_t kind, int id, uint16_t count, int entry) {
  if (entry < 0 || entry >= kShortcutCount) return;
  m_shortcutSlots[static_cast<size_t>(entry)] = {kind, static_cast<uint32_t>(id), count};
  NotifyShortcutChanged(entry);
}

void CSessionShortcuts::RemoveExtraShortcut(uint8_t kind, int id, uint16_t count, int extra) {
  std::list<CSkillCooldown>& cooldowns = SameSession<CSessionSkills>(*this).SkillCooldowns();
  constexpr OverlayList kQuickSlots = &CSkillCooldown::quickSlotOverlays;
  for (int e = 0; e < 2; ++e) {
    if (IsEmpty(m_extraShortcutSlots[e]) ||
        !IsSameThing(SameSession<CSessionScripts>(*this).m_luaBridge, m_extraShortcutSlots[e], kind, id, count))
      continue;
    RemoveRunningOverlay(cooldowns, m_extraShortcutSlots[e].id, e, kQuickSlots);
    m_extraShortcutSlots[e] = CShortcutSlot{};
    NotifyShortcutChanged(kShortcutCount + e);
  }
  if (extra < 0 || extra > 1) return;
  if (id != 0) {
    m_extraShortcutSlots[extra] = {kind, static_cast<uint32_t>(id), count};
  } else {
    if (kind != 0) RemoveFirstOverlay(cooldowns, extra, kQuickSlots);
    m_extraShortcutSlots[extra] = CShortcutSlot{};
  }
  NotifyShortcutChanged(kShortcutCount + extra);
}

int CSessionShortcuts::GetShortcutSlotWord(int i) const {
  return i >= 0 && i < kShortcutCount ? m_shortcutSlotWords[i] : 0;
}

void CSessionShortcuts::SetShortcutSlotWord(int value, int i) {
  if (i >= 0 && i < kShortcutCount) m_shortcutSlotWords[i] = value;
}

void CSessionShortcuts::AddShortcutText(const char* text, int word, int i) {
  const std::string_view wanted = text ? text : "";
  const int first = 9 * m_shortcutPageByte;
  for (int k = std::max(first, 0); k < std::min(first + 9, kShortcutCount); ++k) {
    if (m_textSlots[k] == wanted && m_shortcutSlotWords[k] == word) {
      m_textSlots[k] = "nothing";
      m_shortcutSlotWords[k] = 0;
    }
  }
  if (i < 0 || i >= kShortcutCount) return;
  if (!wanted.empty()) {
    m_textSlots[i] = wanted;
    m_shortcutSlotWords[i] = word;
  } else {
    m_textSlots[i] = "nothing";
    m_shortcutSlotWords[i] = 0;
  }
}

int CSessionShortcuts::CountReservedHotKeys(int tab, int count) {
  if (tab != 1) return 0;
  int reserved = 0;
  for (int n = 130; n - 100 < count; ++n) {
    if (IsReservedHotKey(n)) {
      ++reserved;
      ++count;
    }
  }
  return reserved;
}

int CSessionShortcuts::GetHotKeyIndex(int tab, int position) {
  int n = position + CountReservedHotKeys(tab, position);
  if (tab == 1) {
    while (IsReservedHotKey(n + 100)) ++n;
  }
  int size = 0;
  CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, "GetOriginalHotKeyListSize", "d>d", tab + 1, &size);
  return n < size ? n : -1;
}

void CSessionShortcuts::BuildEmotionShortcutTable() {
  static constexpr int kMsgIds[10] = {544, 545, 546, 547, 549, 550, 551, 552, 553, 554};
  // The fixed texts older versions stored; such a stored text follows the
  // message table instead.
  static constexpr const char* kOldDefaults[10] = {
      "/!",
      "/?",
      "/\xB1\xE2\xBB\xDD",
      "/\xC7\xCF\xC6\xAE",
      "/\xB6\xA1",
      "/\xBE\xC6\xC7\xCF",
      "/\xC2\xA5\xC1\xF5",
      "/\xC8\xAD",
      "/\xB5\xB7",
      "/...",
  };  // 기쁨, 하트, 땀, 아하, 짜증, 화, 돈 in CP949
  m_emotionShortcuts.clear();
  for (int id : kMsgIds) m_emotionShortcuts.emplace_back(GetMsgStr(id));
  const std::string path = g_programKey + "\\ShortCutList";
  if (auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, path)) {
    for (int position = 0; position < 10; ++position) {
      std::string value;
      if (!key->GetString(std::to_string(position), value) || value.empty()) continue;
      if (value.size() > kEmotionTextMax) value.resize(kEmotionTextMax);
      m_emotionShortcuts[position] = value;
    }
  }
  for (int position = 0; position < 10; ++position) {
    if (m_emotionShortcuts[position] == kOldDefaults[position])
      m_emotionShortcuts[position] = GetMsgStr(kMsgIds[position]);
  }
}

void CSessionShortcuts::SetEmotionShortcut(int i, std::string text) {
  if (i >= 0 && static_cast<size_t>(i) < m_emotionShortcuts.size())
    m_emotionShortcuts[static_cast<size_t>(i)] = std::move(text);
}

void CSessionShortcuts::SetTextSlot(const char* text, int i) {
  const std::string_view wanted = text ? text : "";
  const int count = static_cast<int>(m_textSlots.size());
  const int first = 9 * m_shortcutPageByte;
  for (int k = std::max(first, 0); k < std::min(first + 9, count); ++k) {
    if (m_textSlots[static_cast<size_t>(k)] == wanted) m_textSlots[static_cast<size_t>(k)] = "nothing";
  }
  if (i < 0 || i >= count) return;
  m_textSlots[static_cast<size_t>(i)] = wanted.empty() ? std::string_view("nothing") : wanted;
}

void CSessionShortcuts::ResetTextSlots() {
  for (int i = 0; i < 9; ++i) m_textSlots[i] = "nothing";
}

const char* CSessionShortcuts::GetTextSlot(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_textSlots.size() ? m_textSlots[i].c_str() : "";
}
