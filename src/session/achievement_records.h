#pragma once
// The session's achievement records: the progress of one achievement, the
// record the packet handlers hand over, a shown (tracked) achievement, and
// the questions the session asks of the achievement definitions.

#include <cstdint>
#include <string>
#include <vector>

struct CAchievementData {
  // Year, month and day of the completion time in the local time zone; a
  // negative time counts as 0.
  void SetDate(int32_t time);

  uint8_t m_known = 0;  // 1 in every record the session makes
  uint8_t m_completed = 0;
  int32_t m_progress[10] = {};  // one counter per resource line
  int32_t m_completedAt = 0;    // seconds since 1970 (UTC)
  uint8_t m_rewardFlag = 0;
  uint16_t m_year = 0;
  uint16_t m_month = 0;  // 1..12
  uint16_t m_day = 0;
};

// One achievement as the packet handlers pass it.
struct CAchievementPacketRecord {
  int32_t m_id = 0;
  uint8_t m_completed = 0;
  int32_t m_progress[10] = {};
  int32_t m_completedAt = 0;
  uint8_t m_rewardFlag = 0;
};

struct CTrackedAchievementLine {
  std::string text;
  uint8_t done = 0;
};

struct CTrackedAchievement {
  int32_t id = 0;
  uint8_t done = 0;
  // Unfolded in the tracing window (its lines listed, not only their count);
  // kept across refreshes of the same record.
  bool expanded = false;
  std::string title;
  std::vector<CTrackedAchievementLine> lines;
};

// One resource entry of an achievement definition: its text and first number.
struct CAchievementResource {
  std::string text;
  int32_t count = 0;
};

// What the session needs of the achievement definitions; the achievement
// table (CAchievementMgr) implements it; the program hands it to the session.
class IAchievementSource {
 public:
  virtual ~IAchievementSource() = default;
  // The title an achievement rewards, -1 for none.
  virtual int GetRewardTitle(int achievementId) const = 0;
  virtual int GetUiType(int achievementId) const = 0;
  virtual std::string GetFirstText(int achievementId) const = 0;
  virtual std::vector<CAchievementResource> GetResources(int achievementId) const = 0;
};
