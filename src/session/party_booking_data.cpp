#include "session/party_booking_data.h"

#include <algorithm>
#include <cstdio>

#include "app/lua_bridge.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/session_scripts.h"
#include "ui/msg_str.h"

namespace {

CPartyBookingHost s_host;

// Region numbers and map indexes are bytes of the place word: the scans of
// the Lua tables never need to go further (and stop there when the scripts
// lack the functions).
constexpr int kMaxScan = 256;
// Entries moved from the announcements per page.
constexpr size_t kFlushCount = 11;
constexpr size_t kMaxJobText = 255;

}  // namespace

bool CPartyBookingRecord::Read(std::span<const uint8_t> bytes, CPartyBookingRecord& out) {
  if (bytes.size() < kSize) return false;
  plat::ByteReader r(bytes);
  out.m_id = r.I32();
  out.m_leaderName = r.FixedText(24);
  out.m_registerTime = r.I32();
  out.m_level = r.I16();
  out.m_place = r.I16();
  for (int16_t& job : out.m_jobs) job = r.I16();
  return r.Ok();
}

void CPartyBookingData::SetHost(const CPartyBookingHost& host) { s_host = host; }
const CPartyBookingHost& CPartyBookingData::GetHost() { return s_host; }

CPartyBookingData::CPartyBookingData() = default;
CPartyBookingData::~CPartyBookingData() = default;

std::string PartyBookingJobLabel(int code) {
  if (code < 0) return "?";
  return GetMsgStr(code <= 4 ? 1711 + code : 1624 + code);
}

std::vector<CPartyBookingRegion> ReadPartyBookingRegions(int firstRegion) {
  std::vector<CPartyBookingRegion> regions;
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  if (!lua) return regions;
  for (int number = firstRegion; number < firstRegion + kMaxScan; ++number) {
    int unused = 0;
    const char* name = nullptr;
    if (!CallLuaFunction(lua, "queryRegionInfo", "d>ds", number, &unused, &name)) {
      regions.push_back(CPartyBookingRegion{number, false, {}, {}});
      continue;
    }
    if (!name) break;
    regions.push_back(CPartyBookingRegion{number, true, name, {}});
  }
  for (CPartyBookingRegion& region : regions) {
    for (int number = 1; number <= kMaxScan; ++number) {
      int first = 0, second = 0, a = 0, b = 0, c = 0;
      const char* name = nullptr;
      if (!CallLuaFunction(lua, "queryMapInfo", "dd>ddsddd", region.m_number, number, &first, &second, &name, &a, &b,
                           &c)) {
        continue;
      }
      if (!name) break;
      const uint32_t value = (static_cast<uint32_t>(c) & 255) << 16 | (static_cast<uint32_t>(b) & 255) << 8 |
                             (static_cast<uint32_t>(a) & 255);
      region.m_maps.push_back(CPartyBookingMapInfo{name, value});
    }
  }
  return regions;
}

void CPartyBookingData::LoadMapList() {
  for (CPartyBookingRegion& region : ReadPartyBookingRegions(2)) {
    if (region.m_named) m_regions.push_back(std::move(region.m_name));
    m_regionMaps.emplace(region.m_number, std::move(region.m_maps));
  }
}

void CPartyBookingData::Reset() {
  m_moreResults = 1;
  m_lastId = -1;
  m_ownEntryWndOpen = 0;
  m_entries.clear();
  m_newEntries.clear();
}

void CPartyBookingData::SetFilter(int level, int place, int job) {
  m_levelFilter = level;
  m_placeFilter = place;
  m_jobFilter = job;
}

bool CPartyBookingData::MatchesFilter(const CPartyBookingRecord& record) const {
  if (m_levelFilter > 0 && (record.m_level < m_levelFilter || record.m_level > m_levelFilter + 15)) return false;
  if (m_placeFilter > 0 && m_placeFilter != record.m_place) return false;
  if (m_jobFilter > 0)
    return std::find(std::begin(record.m_jobs), std::end(record.m_jobs), m_jobFilter) != std::end(record.m_jobs);
  return true;
}

std::string CPartyBookingData::MakeJobText(const int16_t (&jobs)[6]) const {
  std::string text;
  for (int16_t job : jobs) {
    if (job < 0) continue;
    text += PartyBookingJobLabel(job);
    text += ',';
  }
  if (text.size() > kMaxJobText) text.resize(kMaxJobText);
  if (text.size() > 2) text.pop_back();
  return text;
}

std::pair<bool, CPartyBookingInfo> CPartyBookingData::MakeBookingInfo(const CPartyBookingRecord& record) const {
  const int region = record.m_place >> 8;
  const int map = record.m_place & 0xFF;
  // A region the list does not know is refused like one without maps.
  const int regionIndex = region >= 1 ? region - 1 : 0;
  if (region < 0 || static_cast<size_t>(regionIndex) >= m_regions.size()) return {false, {}};
  auto maps = m_regionMaps.find(region + 1);
  if (maps == m_regionMaps.end() || static_cast<size_t>(map) >= maps->second.size()) return {false, {}};

  CPartyBookingInfo info;
  const plat::LocalTime time = plat::ToLocalTime(record.m_registerTime);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " %02d : %02d ", time.hour, time.minute);
  info.m_timeText = buffer;
  info.m_leaderName = record.m_leaderName;
  info.m_leaderName2 = record.m_leaderName;
  const int limit = SessionScripts().LevelLimits()[1];
  std::snprintf(buffer, sizeof buffer, "%02d~%02d", record.m_level, std::min(record.m_level + 15, limit));
  info.m_levelText = buffer;
  info.m_placeText = m_regions[static_cast<size_t>(regionIndex)] + " " + maps->second[static_cast<size_t>(map)].m_name;
  info.m_jobText = MakeJobText(record.m_jobs);
  return {true, info};
}

void CPartyBookingData::SetSearchResults(std::span<const CPartyBookingRecord> records, uint8_t moreFlag) {
  m_moreResults = moreFlag;
  bool more = moreFlag != 0;
  for (const CPartyBookingRecord& record : records) {
    auto [ok, info] = MakeBookingInfo(record);
    if (!ok) continue;
    m_entries.emplace(record.m_id, std::move(info));
    m_lastId = record.m_id;
    if (!more) more = FlushNewEntries();
  }
  if (more) {
    CPartyBookingInfo marker;
    marker.m_isMoreMarker = 1;
    m_entries.emplace(m_lastId + 1, std::move(marker));
  }
}

bool CPartyBookingData::FlushNewEntries() {
  if (m_newEntries.empty()) return false;
  for (size_t moved = 0; moved < kFlushCount && !m_newEntries.empty(); ++moved) {
    auto first = m_newEntries.begin();
    m_entries.emplace(first->first, std::move(first->second));
    m_newEntries.erase(first);
  }
  return !m_newEntries.empty();
}

void CPartyBookingData::OnNewEntry(const CPartyBookingRecord& record) {
  if (s_host.listWindowOpen && s_host.listWindowOpen()) {
    if (s_host.listWindowAccepts && !s_host.listWindowAccepts(record)) return;
    if (m_moreResults == 1) {
      auto [ok, info] = MakeBookingInfo(record);
      if (ok) m_newEntries.emplace(record.m_id, std::move(info));
    } else {
      SetSearchResults(std::span<const CPartyBookingRecord>(&record, 1), 0);
    }
    if (s_host.listWindowAlarm) s_host.listWindowAlarm();
    return;
  }
  if (m_searchDone == 1 && !MatchesFilter(record)) return;
  if (m_alarmOn && s_host.closedWindowAlarm) s_host.closedWindowAlarm();
}

void CPartyBookingData::UpdateEntry(int id, const int16_t (&jobs)[6]) {
  auto it = m_entries.find(id);
  if (it == m_entries.end()) {
    it = m_newEntries.find(id);
    if (it == m_newEntries.end()) return;
  }
  it->second.m_jobText = MakeJobText(jobs);
}

void CPartyBookingData::RemoveEntry(int id) {
  m_entries.erase(id);
  m_newEntries.erase(id);
}

void CPartyBookingData::EraseEntry(int id) { m_entries.erase(id); }

void CPartyBookingData::ClearEntries() {
  m_entries.clear();
  m_newEntries.clear();
}
