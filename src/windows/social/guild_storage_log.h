#pragma once
// The guild storage's deposit and withdrawal log as the server sent it: one
// process-wide record of three lists, filled by the log packet and read by
// the log window (window 253). The window empties them when it closes. Main
// thread only.

#include <cstdint>
#include <string>
#include <vector>

struct SGuildStorageLogEntry {
  int32_t m_logId = 0;
  uint32_t m_amount = 0;
  uint8_t m_action = 0;  // 1 deposit (the "in" icon), anything else a withdrawal
  std::string m_charName;
  std::string m_timeText;
  std::string m_itemName;    // the item's display name
  uint8_t m_identified = 0;  // 1: the row is drawn in red
  int32_t m_itemType = 0;
  int32_t m_refine = 0;
  uint16_t m_cards[4] = {};
  uint8_t m_attribute = 0;
};

struct GuildStorageLog {
  std::vector<SGuildStorageLogEntry> all;       // every entry, newest time first once complete
  std::vector<SGuildStorageLogEntry> deposits;  // the entries of action 1
  std::vector<SGuildStorageLogEntry> others;    // every other entry
  void Clear();
  // Sorts every entry by its time text, greatest first (byte-wise), and
  // rebuilds the two split lists from it.
  void SortAndSplit();
};
GuildStorageLog& GetGuildStorageLog();
