#pragma once
// CSessionScripts: the session's Lua state and the rules the service's
// settings scripts give — level limits, level auras, the races a character
// may be made of and the screenshot-sharing address — with the navigation
// scripts and the texts the session keeps for callers. Part of the session
// (CSession derives from it); reached through SessionScripts().

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class CLuaBridge;

class CSessionScripts {
 public:
  // The service's settings script and its level limits, auras, makeable
  // races and sharing address; a value the script does not give keeps the
  // one it had.
  void LoadExternalSettings();
  // The navigation scripts of the server type and the navigation manager's
  // tables; nothing without a Lua state or without the first script.
  void LoadNaviFiles();

  // A session-owned copy of a text (from Lua or elsewhere) that stays valid,
  // at the same address, for the life of the session.
  const char* KeepText(std::string_view text);

  // The settings' values. Level limits by key of "MaxLevelTable" ("BaseLevel",
  // "BaseLevel3rd", ... "JobLevelDoram"); the nine level-99 auras then the six
  // maximum-level auras; whether the second race may be made (true before
  // loading); the sharing address, a text of the Lua state (null before loading).
  std::array<int32_t, 14>& LevelLimits() { return m_levelLimits; }
  const std::array<int32_t, 14>& LevelLimits() const { return m_levelLimits; }
  std::array<int32_t, 15>& AuraLevels() { return m_auraLevels; }
  const std::array<int32_t, 15>& AuraLevels() const { return m_auraLevels; }
  bool CanMakeDoram() const { return m_canMakeDoram != 0; }
  const char* TwitterUrl() const { return m_twitterUrl; }

  // The Lua state every script caller passes; made by the session's script
  // loading, closed and deleted with the session. Null until then.
  CLuaBridge* m_luaBridge = nullptr;

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionScripts() = default;
  ~CSessionScripts() = default;

 private:
  std::array<int32_t, 14> m_levelLimits{};
  std::array<int32_t, 15> m_auraLevels{};
  uint8_t m_canMakeDoram = 1;
  int32_t m_doramWords[2] = {};
  const char* m_twitterUrl = nullptr;
  std::deque<std::string> m_keptTexts;  // KeepText storage; a deque never moves its elements
};

// The live session's scripts; asserts that the session is live.
CSessionScripts& SessionScripts();
