// The quest and achievement packets as the scripted map server sends them:
// the lists fill the session's quests (the short list replaces them, a listed
// quest keeps its objectives), added and removed quests are announced, the
// hunting counts reach their objectives with a yellow line and the progress
// balloon, and the achievement list and the finished achievement update the
// session; counts promising more than came are cut at the last whole record.
// And the road of a hunting quest through the running game on its map.

#include "mode/packets/quest_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "map_packets_fixture.h"
#include "session/achievement_records.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "session/session_records.h"
#include "ui/balloon_text.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "window_packets_fixture.h"
#include "world/mode_balloons.h"

namespace {

using namespace winpk;

struct Objective {
  int32_t monster;
  int16_t count, required;
  std::string name;
  int32_t hunt = 0;
  uint32_t condition = 0;
  int16_t minLevel = 0, maxLevel = 0;
};

// One quest of the lists with objectives (0x097A when !newer, 0x09F8 when newer).
void AddQuest(PacketWriter& p, bool newer, int32_t id, uint8_t active, int32_t time, const std::vector<Objective>& os,
              int declared = -1) {
  p.I32(id).U8(active).U32(0xA5A5A5A5).I32(time).U16(static_cast<uint32_t>(declared < 0 ? os.size() : declared));
  for (const Objective& o : os) {
    if (newer)
      p.I32(o.hunt).U32(o.condition).I32(o.monster).U16(o.minLevel).U16(o.maxLevel).U16(o.count).U16(o.required);
    else
      p.I32(o.monster).U16(o.count).U16(o.required);
    p.Fixed(o.name, 24);
  }
}

// A quest added (0x02B3 or 0x09F9) with up to three objective slots.
Bytes Added(bool newer, int32_t id, const std::vector<Objective>& os) {
  PacketWriter p = Pkt(newer ? 0x09f9 : 0x02b3);
  p.I32(id).U8(1).U32(0).I32(0).U16(static_cast<uint32_t>(os.size()));
  for (size_t i = 0; i < 3; ++i) {
    const Objective o = i < os.size() ? os[i] : Objective{};
    if (newer)
      p.I32(o.hunt).U32(o.condition).I32(o.monster).U16(o.minLevel).U16(o.maxLevel).U16(o.count);
    else
      p.I32(o.monster).U16(o.count);
    p.Fixed(o.name, 24);
  }
  return p.Finish();
}

Bytes Hunt(uint16_t id, std::vector<std::array<int32_t, 4>> entries) {
  PacketWriter p = VarPkt(id);
  if (id != 0x08fe) p.U16(static_cast<uint32_t>(entries.size()));
  for (const auto& [quest, key, required, count] : entries)
    p.I32(quest).I32(key).U16(static_cast<uint32_t>(required)).U16(static_cast<uint32_t>(count));
  return p.Finish();
}

class QuestPacketsTest : public WindowPacketsTest {
 protected:
  void SetUp() override {
    SetUpWith({{1610, "Q%d %s %d/%d"}, {1611, "gone %d"}});
    StandIn({kWndOldQuest, kWndQuest, kWndQuestDetail, kWndNotifyQuest, kWndAchievement});
  }
  static CSessionQuestData& Quests() { return SessionQuestData(); }
  static std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (const CQuestRecord& q : Quests().quests) ids.push_back(q.questId);
    return ids;
  }
  static int Rereads(int id) {
    int n = 0;
    for (const NotedWindow::Msg& m : OpenOf(id)->noted) n += m.msg == kMsgReread;
    return n;
  }
};

TEST_F(QuestPacketsTest, ShortListReplacesTheQuestsAndRefreshesTheLists) {
  Made(kWndOldQuest);
  Made(kWndQuest);
  Quests().SetQuestState(CQuestRecord{.questId = 9});
  // Two whole entries; three stray bytes make no third.
  EXPECT_EQ(Deliver(VarPkt(0x02b1).U32(2).I32(100).U8(1).I32(200).U8(0).U8(1).U8(2).U8(3).Finish()),
            CGameMode::DispatchResult::kHandled);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{100, 200}));
  EXPECT_EQ(Quests().quests[0].active, 1);
  EXPECT_EQ(Quests().quests[1].active, 0);
  EXPECT_EQ(Rereads(kWndOldQuest), 1);
  EXPECT_EQ(Rereads(kWndQuest), 1);
}

TEST_F(QuestPacketsTest, ListsKeepThreeObjectivesAndStepOverTheRest) {
  PacketWriter p = VarPkt(0x097a);
  p.I32(3);
  AddQuest(p, false, 10, 1, 0,
           {{1002, 3, 10, "Poring"}, {1113, 0, 5, "Drops"}, {1031, 1, 1, "Poporing"}, {1063, 2, 2, "Lunatic"}});
  AddQuest(p, false, 11, 0, 0, {{1001, 4, 8, "Scorpion"}});
  // The third quest promises an objective that did not come: it is not read.
  AddQuest(p, false, 12, 0, 0, {}, 1);
  Deliver(p.Finish());
  ASSERT_EQ(Ids(), (std::vector<int32_t>{10, 11}));
  const CQuestRecord& first = Quests().quests[0];
  EXPECT_EQ(first.objectiveCount, 3);
  EXPECT_EQ(first.Name(2), "Poporing");
  EXPECT_EQ(first.monsterIds[2], 1031);
  EXPECT_EQ(Quests().quests[1].Name(0), "Scorpion");
  EXPECT_EQ(Quests().quests[1].requiredCounts[0], 8);
  // A time limit of 0: hour and minute 0 with the local date of time 0.
  const plat::LocalTime zero = plat::ToLocalTime(0);
  EXPECT_EQ(first.year, zero.year);
  EXPECT_EQ(first.day, zero.day);
  EXPECT_EQ(first.hour, 0);
  EXPECT_EQ(first.minute, 0);

  // The newer list: a listed quest only takes its active flag.
  PacketWriter q = VarPkt(0x09f8);
  q.I32(2);
  AddQuest(q, true, 10, 0, 999999, {{7, 9, 9, "Changed", 55}});
  AddQuest(q, true, 13, 1, 0, {{0, 1, 4, "", 77, 0x3, 10, 20}});
  Deliver(q.Finish());
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10, 11, 13}));
  EXPECT_EQ(Quests().quests[0].active, 0);
  EXPECT_EQ(Quests().quests[0].Name(0), "Poring");
  EXPECT_EQ(Quests().quests[0].counts[0], 3);
  EXPECT_EQ(Quests().quests[0].year, zero.year);
  const CQuestRecord& newer = Quests().quests[2];
  EXPECT_EQ(newer.huntIds[0], 77);
  EXPECT_EQ(newer.conditions[0], 3u);
  EXPECT_EQ(newer.minLevels[0], 10);
  EXPECT_EQ(newer.maxLevels[0], 20);
  EXPECT_EQ(newer.requiredCounts[0], 4);
}

TEST_F(QuestPacketsTest, AddedQuestIsAnnouncedOnceInEitherForm) {
  for (const bool newer : {false, true}) {
    SCOPED_TRACE(newer);
    const int32_t id = newer ? 31 : 30;
    UIWindowMgr::GetInstance()->DeleteWindow(kWndNotifyQuest);
    const size_t before = Lines().size();
    Deliver(Added(newer, id, {{1002, 2, 0, "Poring", 41}, {1113, 0, 0, "Drops", 42}}));
    const CQuestRecord* quest = Quests().FindQuest(id);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->objectiveCount, 2);
    EXPECT_EQ(quest->Name(1), "Drops");
    EXPECT_EQ(quest->counts[0], 2);
    EXPECT_EQ(quest->requiredCounts[0], 0);  // the added packets carry no required counts
    EXPECT_EQ(quest->huntIds[0], newer ? 41 : 0);
    EXPECT_NE(OpenOf(kWndNotifyQuest), nullptr);
    ASSERT_EQ(Lines().size(), before + 1);
    EXPECT_EQ(Lines().back().text, "text1374");
    EXPECT_EQ(Lines().back().colour, kChatYellow);
    EXPECT_EQ(Lines().back().kind, 18);

    // The same quest again: no notice, no window, no change.
    UIWindowMgr::GetInstance()->DeleteWindow(kWndNotifyQuest);
    Deliver(Added(newer, id, {{9999, 9, 0, "Other"}}));
    EXPECT_EQ(OpenOf(kWndNotifyQuest), nullptr);
    EXPECT_EQ(Lines().size(), before + 1);
    EXPECT_EQ(Quests().FindQuest(id)->Name(0), "Poring");
  }
}

TEST_F(QuestPacketsTest, RemovedQuestIsToldOnlyWhenItWasListed) {
  Made(kWndOldQuest);
  Quests().SetQuestState(CQuestRecord{.questId = 5});
  Deliver(Pkt(0x02b4).I32(5).Finish());
  Deliver(Pkt(0x02b4).I32(5).Finish());
  EXPECT_TRUE(Ids().empty());
  // The quest display table is not loaded here: its number shows as 0.
  EXPECT_EQ(Texts(), std::vector<std::string>{"gone 0"});
  EXPECT_EQ(Rereads(kWndOldQuest), 2);  // refreshed either way
}

TEST_F(QuestPacketsTest, HuntCountsReachOnlyMatchingObjectives) {
  CQuestRecord quest{.questId = 40, .objectiveCount = 2};
  quest.monsterIds = {1002, 1113, 0};
  quest.huntIds = {501, 502, 0};
  quest.SetName(0, "Poring");
  quest.SetName(1, "Drops");
  Quests().SetQuestState(quest);

  // Quietly: monster 1113 of quest 40; another quest and an empty slot's key take nothing.
  Deliver(Hunt(0x08fe, {{40, 1113, 5, 2}, {41, 1002, 9, 9}, {40, 0, 7, 7}}));
  const CQuestRecord& held = Quests().quests[0];
  EXPECT_EQ(held.counts[1], 2);
  EXPECT_EQ(held.requiredCounts[1], 5);
  EXPECT_EQ(held.counts[0], 0);
  EXPECT_EQ(held.counts[2], 0);
  EXPECT_TRUE(Lines().empty());

  // By monster id, with a line per objective and the balloon.
  Made(kWndQuestDetail);
  Deliver(Hunt(0x02b5, {{40, 1002, 10, 3}}));
  EXPECT_EQ(held.counts[0], 3);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Q0 Poring 3/10"});
  ASSERT_NE(m_mode.Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(Rereads(kWndQuestDetail), 1);

  // By hunt id; a name from the server is text, never a format.
  Quests().quests[0].SetName(0, "%s%n");
  Deliver(Hunt(0x09fa, {{40, 501, 10, 10}, {40, 1113, 1, 1}}));
  EXPECT_EQ(Texts().back(), "Q0 %s%n 10/10");
  EXPECT_EQ(Lines().back().colour, kChatYellow);
  EXPECT_EQ(Lines().back().kind, 18);
  EXPECT_EQ(Lines().size(), 2u);  // 1113 is a monster id, not a hunt id
}

TEST_F(QuestPacketsTest, ConditionObjectiveIsNamedByItsCondition) {
  CQuestRecord quest{.questId = 41, .objectiveCount = 1};
  quest.huntIds[0] = 600;
  quest.conditions[0] = 0x5;
  quest.minLevels[0] = 30;
  quest.SetName(0, "unused");
  Quests().SetQuestState(quest);
  Deliver(Hunt(0x09fa, {{41, 600, 4, 1}}));
  const std::string condition = CQuestMgr::MakeConditionText(0x5, 30, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Q0 " + condition + " 1/4"});
}

// The achievement definitions: achievement n rewards title n + 1000, except 3.
class Rewards : public IAchievementSource {
 public:
  int GetRewardTitle(int id) const override { return id == 3 ? -1 : id + 1000; }
  int GetUiType(int) const override { return 0; }
  std::string GetFirstText(int) const override { return {}; }
  std::vector<CAchievementResource> GetResources(int) const override { return {}; }
};

Bytes AchievementRecord(int32_t id, uint8_t done, int32_t progress, uint8_t second) {
  PacketWriter r(static_cast<uint16_t>(id));  // the record starts with the id: low half here, high half next
  r.U16(static_cast<uint32_t>(id) >> 16).U8(done).I32(progress).Zeros(36).I32(0).U8(second);
  return r.Finish();
}

TEST_F(QuestPacketsTest, AchievementsUpdateTheSessionAndTheWindow) {
  Rewards rewards;
  SessionRecords().SetAchievementSource(&rewards);
  NotedWindow* window = Made(kWndAchievement);
  // The count promises three records; two came whole.
  PacketWriter list = VarPkt(0x0a23);
  list.U32(3).I32(77).U16(5).I32(40).I32(100);
  list.Bytes(AchievementRecord(1, 1, 12, 1)).Bytes(AchievementRecord(2, 0, 7, 0)).Zeros(20);
  Deliver(list.Finish());
  EXPECT_EQ(Quests().achievementTotal, 77);
  EXPECT_EQ(Quests().achievementSecond, 5);
  EXPECT_EQ(Quests().achievementGauge, 40);
  EXPECT_EQ(Quests().achievementGaugeMax, 100);
  CAchievementData data;
  SessionRecords().GetAchievementData(&data, 2);
  EXPECT_EQ(data.m_progress[0], 7);
  EXPECT_EQ(SessionRecords().CompletedAchievements(), std::vector<int>{1001});
  EXPECT_EQ(window->noted, (std::vector<NotedWindow::Msg>{{kMsgRefresh, 0, 0, 0, 0}}));

  // A set flag changes nothing, not even the window.
  Deliver(Pkt(0x0a26).U8(1).I32(4).Finish());
  EXPECT_EQ(window->noted.size(), 1u);
  EXPECT_TRUE(Quests().newAchievements.empty());
  // Finished: the window hears, a known new title is marked once, an unknown one not.
  for (int32_t id : {4, 4, 3}) Deliver(Pkt(0x0a26).U8(0).I32(id).Finish());
  EXPECT_EQ(window->noted.size(), 4u);
  EXPECT_EQ(Quests().newAchievements, std::vector<int32_t>{1004});
  SessionRecords().SetAchievementSource(nullptr);
}

// The road: the running game on its map gets a hunting quest and its first
// kills from the scripted map server.
class QuestRoad : public mapfix::MapPackets {};

TEST_F(QuestRoad, HuntingProgressReachesTheChatAndTheBalloon) {
  std::string table;
  for (int id = 0; id < kMsgStringCount; ++id)
    table += (id == 1610 ? std::string("[%d] %s %d/%d") : "t" + std::to_string(id)) + "#\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  Deliver(Added(true, 700, {{1002, 0, 0, "Poring", 9001}}));
  Deliver(Hunt(0x09fa, {{700, 9001, 10, 3}}));
  m_mode->ProcessPackets();
  const CQuestRecord* quest = SessionQuestData().FindQuest(700);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->counts[0], 3);
  EXPECT_EQ(quest->requiredCounts[0], 10);
  const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "[0] Poring 3/10");
  EXPECT_EQ(lines.back().colour, kChatYellow);
  auto* balloon = dynamic_cast<UITransBalloonText*>(m_mode->Balloons().m_noticeWnd);
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->m_show);
  ASSERT_FALSE(balloon->GetLines().empty());
  EXPECT_EQ(balloon->GetLines()[0], "Poring [ 3 / 10 ]");
  ClearMsgStringTable();
}

}  // namespace
