#include "session/party_booking_data.h"

#include <gtest/gtest.h>

#include "app/lua_bridge.h"
#include "session/session_fixture.h"
#include "session/session_instance.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "ui/msg_str.h"

namespace {

bool g_windowOpen = false;
int g_alarms = 0;

class PartyBookingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    const std::string script =
        "function queryRegionInfo(id) local names = { [2] = 'North', [3] = 'South' }\n"
        "  return id, names[id] end\n"
        "function queryMapInfo(region, n) if n > 3 then return 0, 0, nil, 0, 0, 0 end\n"
        "  return region, n, 'map' .. region .. n, 1, 2, 259 end\n";
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
    SessionScripts().LevelLimits()[1] = 99;
    std::string table;
    for (int id = 0; id < 1800; ++id) table += "m" + std::to_string(id) + "#";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    m_data = SessionSocial().PartyBooking();
    ASSERT_NE(m_data, nullptr);
    m_data->LoadMapList();
    g_windowOpen = false;
    g_alarms = 0;
    CPartyBookingHost host;
    host.listWindowOpen = [] { return g_windowOpen; };
    host.listWindowAlarm = [] { ++g_alarms; };
    host.closedWindowAlarm = [] { g_alarms += 100; };
    CPartyBookingData::SetHost(host);
  }
  void TearDown() override {
    CPartyBookingData::SetHost({});
    ClearMsgStringTable();
  }
  static CPartyBookingRecord Record(int id, int level, int place,
                                    std::array<int16_t, 6> jobs = {-1, -1, -1, -1, -1, -1}) {
    CPartyBookingRecord record;
    record.m_id = id;
    record.m_leaderName = "Lead";
    record.m_level = static_cast<int16_t>(level);
    record.m_place = static_cast<int16_t>(place);
    std::copy(jobs.begin(), jobs.end(), record.m_jobs);
    return record;
  }
  SessionFolder m_folder;
  CPartyBookingData* m_data = nullptr;
};

TEST_F(PartyBookingTest, MapListAndDisplayRecords) {
  EXPECT_EQ(m_data->m_regions, (std::vector<std::string>{"North", "South"}));
  ASSERT_EQ(m_data->m_regionMaps.size(), 2u);
  ASSERT_EQ(m_data->m_regionMaps.at(3).size(), 3u);
  EXPECT_EQ(m_data->m_regionMaps.at(3)[2].m_name, "map33");
  EXPECT_EQ(m_data->m_regionMaps.at(3)[0].m_value, 0x030201u);

  // Region 2 is looked up under key 3 with the name of index 1.
  auto [ok, info] = m_data->MakeBookingInfo(Record(1, 90, 0x0202, {0, 5, -1, -1, -1, -1}));
  ASSERT_TRUE(ok);
  EXPECT_EQ(info.m_placeText, "South map33");
  EXPECT_EQ(info.m_levelText, "90~99");
  EXPECT_EQ(info.m_jobText, "m1711,m1629");
  EXPECT_EQ(info.m_leaderName2, "Lead");
  EXPECT_EQ(info.m_timeText.size(), std::string(" 00 : 00 ").size());
  EXPECT_EQ(m_data->MakeBookingInfo(Record(1, 10, 0x0100)).second.m_levelText, "10~25");
  EXPECT_FALSE(m_data->MakeBookingInfo(Record(1, 10, 0x0203)).first);  // only three maps
  EXPECT_FALSE(m_data->MakeBookingInfo(Record(1, 10, 0x0001)).first);  // key 1 never filled
  EXPECT_FALSE(m_data->MakeBookingInfo(Record(1, 10, 0x0900)).first);  // unknown region
  EXPECT_FALSE(m_data->MakeBookingInfo(Record(1, 10, -0x100)).first);

  // Words up to 4 name message 1711 + word, every word from 5 up message
  // 1624 + word, however high the server's job numbers go.
  const struct {
    int16_t jobs[6];
    const char* text;
  } kJobTexts[] = {
      {{3, -1, -1, -1, -1, -1}, "m1714"},
      {{-1, -1, -1, -1, -1, -1}, ""},
      {{64, -1, -1, -1, -1, -1}, "m1688"},
      {{4, 150, -1, -1, -1, -1}, "m1715,m1774"},
  };
  for (const auto& c : kJobTexts) EXPECT_EQ(m_data->MakeJobText(c.jobs), c.text) << c.text;
}

TEST_F(PartyBookingTest, ARegionWhoseNameCallFailsStillGetsItsMaps) {
  const std::string script =
      "function queryRegionInfo(id) if id == 3 then error('broken') end\n"
      "  local names = { [2] = 'North', [4] = 'West' }\n"
      "  return id, names[id] end\n";
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
  CPartyBookingData data;
  data.LoadMapList();
  EXPECT_EQ(data.m_regions, (std::vector<std::string>{"North", "West"}));
  ASSERT_EQ(data.m_regionMaps.size(), 3u);
  EXPECT_EQ(data.m_regionMaps.at(3).size(), 3u);
  EXPECT_EQ(data.m_regionMaps.at(4)[0].m_name, "map41");
}

TEST_F(PartyBookingTest, SearchResultsAnnouncementsAndFlushes) {
  const CPartyBookingRecord page[] = {Record(5, 10, 0x0100), Record(7, 10, 0x0203), Record(9, 10, 0x0101)};
  m_data->SetSearchResults(page, 1);
  EXPECT_EQ(m_data->m_entries.size(), 3u);  // 5, 9 and the marker
  EXPECT_EQ(m_data->m_lastId, 9);
  EXPECT_EQ(m_data->m_entries.at(10).m_isMoreMarker, 1);

  g_windowOpen = true;
  for (int id = 100; id < 112; ++id) m_data->OnNewEntry(Record(id, 10, 0x0100));
  EXPECT_EQ(m_data->m_newEntries.size(), 12u);
  EXPECT_EQ(g_alarms, 12);
  EXPECT_TRUE(m_data->FlushNewEntries());
  EXPECT_EQ(m_data->m_newEntries.size(), 1u);
  EXPECT_FALSE(m_data->FlushNewEntries());
  EXPECT_FALSE(m_data->FlushNewEntries());

  // With no further pages an announcement shows at once, with what waits.
  m_data->m_moreResults = 0;
  m_data->m_newEntries.emplace(200, CPartyBookingInfo{});
  m_data->OnNewEntry(Record(150, 10, 0x0100));
  EXPECT_TRUE(m_data->m_entries.count(150));
  EXPECT_TRUE(m_data->m_entries.count(200));

  const int16_t jobs[6] = {1, -1, -1, -1, -1, -1};
  m_data->UpdateEntry(150, jobs);
  EXPECT_EQ(m_data->m_entries.at(150).m_jobText, "m1712");
  m_data->RemoveEntry(150);
  EXPECT_FALSE(m_data->m_entries.count(150));
  m_data->Reset();
  EXPECT_TRUE(m_data->m_entries.empty());
  EXPECT_EQ(m_data->m_moreResults, 1);
  EXPECT_EQ(m_data->m_lastId, -1);
}

TEST_F(PartyBookingTest, FiltersAndTheClosedWindowAlarm) {
  m_data->SetFilter(50, 0x0100, 7);
  EXPECT_TRUE(m_data->MatchesFilter(Record(1, 65, 0x0100, {7, -1, -1, -1, -1, -1})));
  EXPECT_FALSE(m_data->MatchesFilter(Record(1, 66, 0x0100, {7, -1, -1, -1, -1, -1})));
  EXPECT_FALSE(m_data->MatchesFilter(Record(1, 49, 0x0100, {7, -1, -1, -1, -1, -1})));
  EXPECT_FALSE(m_data->MatchesFilter(Record(1, 60, 0x0101, {7, -1, -1, -1, -1, -1})));
  EXPECT_FALSE(m_data->MatchesFilter(Record(1, 60, 0x0100, {6, -1, -1, -1, -1, -1})));
  m_data->m_alarmOn = 1;
  m_data->m_searchDone = 1;
  m_data->OnNewEntry(Record(1, 10, 0x0100));
  EXPECT_EQ(g_alarms, 0);
  m_data->OnNewEntry(Record(1, 60, 0x0100, {7, -1, -1, -1, -1, -1}));
  EXPECT_EQ(g_alarms, 100);
  EXPECT_TRUE(m_data->m_entries.empty());
}

TEST(PartyBookingRecord, ReadsPackedRecordsAndRefusesShortOnes) {
  std::vector<uint8_t> bytes(48, 0);
  bytes[0] = 0x2A;
  for (int i = 0; i < 24; ++i) bytes[4 + i] = 'A';  // no terminating zero
  bytes[32] = 90;
  bytes[34] = 0x03;
  bytes[35] = 0x02;
  for (int i = 0; i < 6; ++i) bytes[36 + 2 * i] = bytes[37 + 2 * i] = 0xFF;
  CPartyBookingRecord record;
  ASSERT_TRUE(CPartyBookingRecord::Read(bytes, record));
  EXPECT_EQ(record.m_id, 42);
  EXPECT_EQ(record.m_leaderName, std::string(24, 'A'));
  EXPECT_EQ(record.m_level, 90);
  EXPECT_EQ(record.m_place, 0x0203);
  EXPECT_EQ(record.m_jobs[5], -1);
  EXPECT_FALSE(CPartyBookingRecord::Read(std::span<const uint8_t>(bytes.data(), 47), record));
}

}  // namespace
