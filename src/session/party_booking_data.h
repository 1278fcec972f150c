#pragma once
// The client's copy of the party-finder board: the entries on show and those
// announced but not shown yet, the search filters, the regions and maps read
// from Lua, and the alarm switches. Owned by the session's social group
// (CSessionSocial::PartyBooking()); the party-finder windows drive it and the
// party-finder packets feed it. Main thread only.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

// One board entry as the packets carry it (48 bytes).
struct CPartyBookingRecord {
  static constexpr size_t kSize = 48;
  int32_t m_id = 0;
  std::string m_leaderName;  // at most 24 bytes
  int32_t m_registerTime = 0;
  int16_t m_level = 0;
  int16_t m_place = 0;  // region number in the high byte, map index in the low byte
  int16_t m_jobs[6] = {-1, -1, -1, -1, -1, -1};

  // Reads one record; false when fewer than 48 bytes are given.
  static bool Read(std::span<const uint8_t> bytes, CPartyBookingRecord& out);
};

// The row the list window shows.
struct CPartyBookingInfo {
  std::string m_timeText;
  std::string m_leaderName;
  std::string m_levelText;
  std::string m_placeText;
  std::string m_jobText;
  std::string m_leaderName2;
  uint8_t m_isMoreMarker = 0;
};

struct CPartyBookingMapInfo {
  std::string m_name;
  uint32_t m_value = 0;
};

// One region of the party finder's Lua lists with its maps in script order.
struct CPartyBookingRegion {
  int32_t m_number = 0;
  bool m_named = false;  // false when asking for its name failed
  std::string m_name;
  std::vector<CPartyBookingMapInfo> m_maps;
};

// The regions "queryRegionInfo" names from firstRegion on (until it answers
// no name) and each one's maps from "queryMapInfo". A number whose name call
// fails gives no name but is still asked for its maps; a failing map call
// skips that map. Both scans stop after 256 numbers, so scripts without the
// functions cannot hold the caller. Empty without the shared Lua state.
std::vector<CPartyBookingRegion> ReadPartyBookingRegions(int firstRegion);

// The label of a party-finder job code: messages 1711 + code for 0 .. 4 and
// 1624 + code from 5 up (a negative code is an empty slot and has none).
std::string PartyBookingJobLabel(int code);

// How the data reaches the list window and the player; filled at start-up
// by the program. Unset entries: the window counts as closed, nothing sounds.
struct CPartyBookingHost {
  bool (*listWindowOpen)() = nullptr;
  // The open list window's own test of a new record, and its alarm.
  bool (*listWindowAccepts)(const CPartyBookingRecord& record) = nullptr;
  void (*listWindowAlarm)() = nullptr;
  // The alarm while the list window is closed: "party_alarm.wav" and
  // message 1753 in the chat.
  void (*closedWindowAlarm)() = nullptr;
};

class CPartyBookingData {
 public:
  static void SetHost(const CPartyBookingHost& host);
  static const CPartyBookingHost& GetHost();

  CPartyBookingData();
  ~CPartyBookingData();

  // Regions and their maps from the shared Lua state.
  void LoadMapList();
  void Reset();
  void SetFilter(int level, int place, int job);
  bool MatchesFilter(const CPartyBookingRecord& record) const;
  std::pair<bool, CPartyBookingInfo> MakeBookingInfo(const CPartyBookingRecord& record) const;
  void SetSearchResults(std::span<const CPartyBookingRecord> records, uint8_t moreFlag);
  void OnNewEntry(const CPartyBookingRecord& record);
  void UpdateEntry(int id, const int16_t (&jobs)[6]);
  void RemoveEntry(int id);
  void EraseEntry(int id);
  void ClearEntries();
  // Moves up to eleven announced entries into the list; true when some stay.
  bool FlushNewEntries();

  // The job names of six job words, comma-separated.
  std::string MakeJobText(const int16_t (&jobs)[6]) const;

  int32_t m_ownEntryWndOpen = 0;
  uint8_t m_alarmOn = 0;
  uint8_t m_searchDone = 0;
  std::vector<std::string> m_regions;  // region id r at index r - 2
  std::map<int32_t, std::vector<CPartyBookingMapInfo>> m_regionMaps;
  std::map<int32_t, CPartyBookingInfo> m_entries;
  std::map<int32_t, CPartyBookingInfo> m_newEntries;
  uint8_t m_moreResults = 1;
  int32_t m_lastId = -1;
  uint32_t m_registerTick = 0;
  int32_t m_levelFilter = -1;
  int32_t m_placeFilter = -1;
  int32_t m_jobFilter = -1;
};
