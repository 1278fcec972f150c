#pragma once
// Length of every packet id of the game protocol: fixed, or variable with the
// 16-bit total length right after the id; plus whether received packets of
// the id may go into a replay recording, and whether the client handles the
// id (a test holds every id so marked to a handler in the game mode's table). The one process-wide table is built
// from its text during static initialisation and is read-only afterwards.

#include <cstdint>
#include <string_view>
#include <vector>

struct PacketLengthInfo {
  int kind;   // 1 fixed length, 0 variable length, -1 no row
  int value;  // the fixed length, the minimum length, or 4 without a row
  bool operator==(const PacketLengthInfo&) const = default;
};

class CPacketLengthTable {
 public:
  // The table of the protocol, parsed from its text.
  CPacketLengthTable();
  // A table of the given rows only (same notation); for tests. Aborts on a
  // malformed text, which can only be a fault of the program.
  explicit CPacketLengthTable(std::string_view rows);

  // The one table of the process.
  static const CPacketLengthTable& GetInstance();

  // Adds a row unless the id already has one (the first row stays). Ids outside
  // 0..0xFFFF cannot occur in a packet and are ignored.
  void Insert(int id, int length, int minLength, int replayFlag, bool handled = false);
  PacketLengthInfo Lookup(int id) const;
  int GetReplayFlag(int id) const;
  bool IsHandled(int id) const;

  // Counts of the rows held, for checks of the table's contents.
  int GetRowCount() const { return m_rowCount; }
  template <typename Fn>
  void ForEachRow(Fn&& fn) const {
    for (size_t id = 0; id < m_rows.size(); ++id)
      if (m_rows[id].present) fn(static_cast<int>(id), m_rows[id].length, m_rows[id].minLength, m_rows[id].replayFlag);
  }

 private:
  struct Row {
    int32_t length = 0;
    int32_t minLength = 0;
    int32_t replayFlag = 0;
    bool handled = false;
    bool present = false;
  };
  void Parse(std::string_view text);

  // Indexed by id: lookups on the receive path are one bounds test and a load.
  std::vector<Row> m_rows;
  int m_rowCount = 0;
};
