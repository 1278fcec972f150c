#pragma once
// CSessionRecords: small records the packet handlers and feature windows
// keep in the session — the achievement progress, titles and tracked
// achievements, five pending item slots, a key-value table and the store
// search's results and selection. Part of the session (CSession derives from
// it); reached through SessionRecords().

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/achievement_records.h"
#include "session/item_data.h"

// One item a player's shop offers, as the store search found it.
struct CStoreSearchResult {
  uint32_t shopId = 0;
  uint32_t ownerAccountId = 0;
  std::string shopName;  // at most 80 bytes
  uint32_t unitPrice = 0;
  uint16_t amount = 0;
  CItemData item;
};

class CSessionRecords {
 public:
  // Achievements: progress by id, the completed titles (sorted by their
  // texts) and at most three tracked achievements with their lines.
  void UpdateAchievementData(const CAchievementPacketRecord& record);
  void GetAchievementData(CAchievementData* out, int achievementId) const;  // zeros when absent
  CAchievementData* GetOrCreateAchievementData(int achievementId);
  int AddCompletedAchievement(int achievementId);  // the title added, or -1
  bool BuildAchievementList(int achievementId);    // starts or stops showing its progress
  void BuildAchievementText(int achievementId);
  bool HasAchievementEntry(int achievementId) const;
  bool HasAchievementEntries() const;
  // Folds or unfolds a tracked achievement's lines; false when it is not tracked.
  bool ToggleTrackedExpanded(int achievementId);
  void AddUniqueAchievementId(int achievementId);
  void GetLatestAchievement(int* second, int* latest) const;
  // Empties the titles, the tracked achievements and the achievement words;
  // the progress by id stays.
  void ClearAchievementState();
  // The time the session started counting achievement time from.
  void StartAchievementTimer();

  std::map<int, CAchievementData>& Achievements() { return m_achievements; }
  const std::vector<CTrackedAchievement>& TrackedAchievements() const { return m_trackedAchievements; }
  const std::vector<int>& CompletedAchievements() const { return m_completedAchievements; }
  const std::vector<int>& AchievementIds2() const { return m_achievementIds2; }
  // The achievement definitions (not owned); null while there are none.
  IAchievementSource* AchievementSource() const { return m_achievementSource; }
  void SetAchievementSource(IAchievementSource* source) { m_achievementSource = source; }

  // Pending item slots: items set aside from the inventory until the
  // server answers. A slot is in use while its amount is not 0.
  void RemovePendingItem(CItemData item);
  void AddPendingItem(CItemData item);
  void ReturnPendingItems();
  void SplitPendingItem(int index, int amount);
  void ClearPendingItems();
  int CountPendingItems() const;
  CItemData GetPendingItem(int k) const;
  // Every slot back to an empty record.
  void ResetPendingItemSlots();
  std::array<CItemData, 5>& PendingItems() { return m_pendingItems; }
  uint16_t& PendingItemWord() { return m_pendingItemWord; }

  int GetKeyValue(int key) const;  // -1 when absent
  void SetKeyValue(int key, int value);
  const std::vector<std::pair<int32_t, int32_t>>& KeyValuePairs() const { return m_keyValuePairs; }

  // The store search: results emptied, page 0 of 0, no selection (-1).
  void ResetStoreSearchResults();
  // The results of the pages received so far, in order, and the two values
  // of the last page (the store search window reads them).
  std::vector<CStoreSearchResult>& StoreSearchResults() { return m_storeSearchResults; }
  uint8_t& StoreSearchValueA() { return m_storeSearchValueA; }
  int32_t& StoreSearchValueB() { return m_storeSearchValueB; }
  std::array<int32_t, 3>& StoreSearchSelection() { return m_storeSearchSelection; }
  // No store is chosen any more: the three selection values become -1.
  void ClearStoreSearchValues() { m_storeSearchSelection.fill(-1); }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionRecords() = default;
  ~CSessionRecords() = default;

 private:
  std::map<int, CAchievementData> m_achievements;
  std::vector<CTrackedAchievement> m_trackedAchievements;  // at most 3
  IAchievementSource* m_achievementSource = nullptr;
  std::vector<int> m_completedAchievements, m_achievementIds2;
  std::array<int32_t, 5> m_achievementWords{};
  uint32_t m_achievementTimer = 0;
  std::array<CItemData, 5> m_pendingItems;
  uint16_t m_pendingItemWord = 0;
  std::vector<std::pair<int32_t, int32_t>> m_keyValuePairs;
  std::vector<CStoreSearchResult> m_storeSearchResults;
  uint8_t m_storeSearchValueA = 0;
  int32_t m_storeSearchValueB = 0;
  int32_t m_storeSearchPage = 0;
  int32_t m_storeSearchPageCount = 0;
  std::array<int32_t, 3> m_storeSearchSelection{};
};

// The live session's records; asserts that the session is live.
CSessionRecords& SessionRecords();
