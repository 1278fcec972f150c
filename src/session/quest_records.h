#pragma once
// The session's per-character records of the quest and feature packets: the
// quest list, the achievement summary and the newly finished achievements,
// the player's title id, the memorial dungeon and entry queue the server
// named, and the pet information values. Made empty with the session and
// emptied by CSession::ResetCharacterData at each character selection. Code
// that needs only them includes this header and uses SessionQuestData().
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One quest as the quest packets give it: at most three objectives, each a
// named monster (monster id not 0) or a condition (monster id 0, described by
// its condition bits and level range).
struct CQuestRecord {
  static constexpr int kMaxObjectives = 3;
  static constexpr size_t kNameSize = 51;  // with the terminator; a packet gives at most 24 bytes

  int32_t questId = 0;
  uint8_t active = 0;
  // The time limit in local time (year with 1900 added, month from 1); hour
  // and minute stay 0 when the packet's time is 0.
  int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  uint8_t objectiveCount = 0;  // 0 to 3
  std::array<int32_t, kMaxObjectives> monsterIds{};
  std::array<int16_t, kMaxObjectives> counts{};
  std::array<std::array<char, kNameSize>, kMaxObjectives> names{};
  std::array<int16_t, kMaxObjectives> requiredCounts{};
  std::array<int32_t, kMaxObjectives> huntIds{};
  std::array<uint32_t, kMaxObjectives> conditions{};
  std::array<int16_t, kMaxObjectives> minLevels{};
  std::array<int16_t, kMaxObjectives> maxLevels{};

  // The objective's name as stored (up to its terminator).
  std::string Name(int i) const;
  // Stores at most kNameSize - 1 bytes of the text, zero-terminated.
  void SetName(int i, std::string_view text);
  // Sets the time limit from seconds since 1970 in local time (0 and
  // negative values count as 0; then hour and minute stay 0).
  void SetTimeLimit(int32_t seconds);

  // The record as the replay snapshot keeps it: kSnapshotSize bytes,
  // little-endian, names zero-padded. FromSnapshot takes exactly that many
  // bytes (else nothing) and keeps at most kMaxObjectives objectives.
  static constexpr size_t kSnapshotSize = 240;
  std::array<uint8_t, kSnapshotSize> ToSnapshot() const;
  static std::optional<CQuestRecord> FromSnapshot(std::span<const uint8_t> bytes);
};

struct CSessionQuestData {
  // Stores the quest: an id already listed only takes the record's active
  // flag; a new id is appended whole and the quest tracker (window 204) is
  // invalidated. True when the quest was new.
  bool SetQuestState(const CQuestRecord& record);
  CQuestRecord* FindQuest(int32_t questId);
  // Erases the first quest with the id; false when there is none.
  bool EraseQuest(int32_t questId);
  // After the list changed: the older quest list (134) gets message 23, the
  // quest window (205) rebuilds its active and inactive pages and gets
  // message 23, the detail window (135) gets message 23 and the tracker
  // (204) is invalidated; each only when open.
  static void RefreshQuestWindows();
  // Adds the id to the newly finished achievements unless it is listed.
  void MarkAchievementNew(int achievementId);

  std::vector<CQuestRecord> quests;
  // The quest tracker (window 204) is switched on; its saved record keeps
  // the choice between runs.
  int trackerShown = 0;

  // The achievement window's summary: two numbers and a gauge pair.
  int32_t achievementTotal = 0;
  int16_t achievementSecond = 0;
  int32_t achievementGauge = 0;
  int32_t achievementGaugeMax = 0;
  std::vector<int32_t> newAchievements;

  int32_t titleId = 0;  // the title the status window shows

  // The memorial dungeon: its name, two time values, the player's place in
  // its queue and its state (0 waiting, 1 entry deadline, 2 open).
  std::string dungeonName;
  int32_t dungeonTimeA = 0;
  int32_t dungeonTimeB = 0;
  int16_t dungeonQueuePlace = 0;
  int32_t dungeonState = 0;

  // The entry queue the server put the player in.
  uint8_t entryQueueKind = 0;
  uint16_t entryQueueValue = 0;

  // The pet information values (the name and class live with the companions).
  uint8_t petFlag = 0;
  uint16_t petValue = 0;
  int16_t petPrevA = 0;
  int16_t petA = 0;
  int16_t petB = 0;
  uint16_t petC = 0;
};

// The live session's quest records; asserts that the session is live.
CSessionQuestData& SessionQuestData();

// A copy of the first listed record of the quest; a record of zeros
// (quest id 0) when the list has none.
CQuestRecord FindQuestRecord(int32_t questId);
