#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"
#include "session/window_spy.h"
#include "ui/msg_str.h"

namespace {

class FakeAchievements : public IAchievementSource {
 public:
  int GetRewardTitle(int id) const override { return id >= 100 ? id - 100 : -1; }
  int GetUiType(int id) const override { return id % 10 == 1 ? 1 : (id % 10 == 0 ? 0 : 5); }
  std::string GetFirstText(int id) const override { return "achievement " + std::to_string(id); }
  std::vector<CAchievementResource> GetResources(int) const override { return resources; }
  std::vector<CAchievementResource> resources;
};

CAchievementPacketRecord Packet(int id, uint8_t completed, int32_t at) {
  CAchievementPacketRecord record;
  record.m_id = id;
  record.m_completed = completed;
  record.m_completedAt = at;
  record.m_progress[0] = 3;
  return record;
}

class SessionRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { session->SetAchievementSource(&source); }
  SessionFolder folder;
  WindowSpy spy{8, 10, 36, 113, 114, 125, 126, 159, 264};
  FakeAchievements source;
  std::unique_ptr<CSession> session = std::make_unique<CSession>();
};

TEST_F(SessionRecordsTest, AchievementProgress) {
  session->UpdateAchievementData(Packet(5, 1, 86400 * 365));
  CAchievementData data;
  session->GetAchievementData(&data, 5);
  EXPECT_EQ(data.m_known, 1);
  EXPECT_EQ(data.m_completed, 1);
  EXPECT_EQ(data.m_progress[0], 3);
  EXPECT_TRUE(data.m_year == 1970 || data.m_year == 1971);
  session->GetOrCreateAchievementData(5)->m_known = 7;
  session->UpdateAchievementData(Packet(5, 0, -20));
  session->GetAchievementData(&data, 5);
  EXPECT_EQ(data.m_known, 7);  // kept
  EXPECT_EQ(data.m_completed, 0);
  EXPECT_TRUE(data.m_year == 1970 || data.m_year == 1969);  // a negative time counts as 0
  session->GetAchievementData(&data, 6);
  EXPECT_EQ(data.m_known, 0);
  EXPECT_EQ(session->GetOrCreateAchievementData(6)->m_known, 1);
}

TEST_F(SessionRecordsTest, LatestAchievements) {
  session->UpdateAchievementData(Packet(1, 1, 100));
  session->UpdateAchievementData(Packet(2, 1, 300));
  session->UpdateAchievementData(Packet(3, 1, 200));
  session->UpdateAchievementData(Packet(4, 0, 900));
  int second = -7;
  int latest = -8;
  session->GetLatestAchievement(&second, &latest);
  EXPECT_EQ(latest, 2);
  EXPECT_EQ(second, 3);
}

TEST_F(SessionRecordsTest, TitlesSortedByText) {
  ASSERT_TRUE(GiveSessionLua(*session, R"(
    local t = { [1] = "B", [2] = "A", [3] = "Ab" }
    function GetTitleString(id) return t[id] end
  )"));
  EXPECT_EQ(session->AddCompletedAchievement(101), 1);
  EXPECT_EQ(session->AddCompletedAchievement(103), 3);
  EXPECT_EQ(session->AddCompletedAchievement(102), 2);
  EXPECT_EQ(session->CompletedAchievements(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(session->AddCompletedAchievement(101), -1);
  EXPECT_EQ(session->CompletedAchievements().size(), 3u);
  EXPECT_EQ(session->AddCompletedAchievement(5), -1);  // no reward title
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"10:60:0", "10:60:0", "10:60:0"}));
}

// Ids ending in 0 are condition lines, ending in 1 counter lines.
TEST_F(SessionRecordsTest, TrackedLineCutsAtFortyBytesAndDoneRules) {
  struct Case {
    int id;
    std::string text;
    int32_t target, progress;
    std::string shown;
    uint8_t done;
  };
  const std::string t40(40, 'b'), t41(41, 'c'), t35(35, 'd');
  const Case cases[] = {
      {10, t40, 1, 0, "- " + t40, 0},
      {20, t41, 1, 7, "- " + std::string(40, 'c') + "...", 1},
      {30, "x", 1, -1, "- x", 0},
      // "(3/10)" is 6 bytes: 34 + 6 = 40 keeps the blank, 35 + 6 = 41 is cut to 34.
      {11, std::string(34, 'f'), 10, 3, "- " + std::string(34, 'f') + " (3/10)", 0},
      {21, t35, 10, 3, "- " + std::string(34, 'd') + "...(3/10)", 0},
      {31, "kill", 10, 10, "- kill (10/10)", 1},
      {41, "kill", 10, 11, "- kill (11/10)", 0},
      {51, "kill", 10, 0, "- kill (0/10)", 0},
  };
  for (const Case& c : cases) {
    source.resources = {{c.text, c.target}};
    session->GetOrCreateAchievementData(c.id)->m_progress[0] = c.progress;
    ASSERT_TRUE(session->BuildAchievementList(c.id)) << c.id;
    const CTrackedAchievement& entry = session->TrackedAchievements().back();
    ASSERT_EQ(entry.lines.size(), 1u);
    EXPECT_EQ(entry.lines[0].text, c.shown) << c.id;
    EXPECT_EQ(entry.lines[0].done, c.done) << c.id;
    EXPECT_TRUE(session->BuildAchievementList(c.id));  // untrack again
  }
}

TEST_F(SessionRecordsTest, UntrackingKeepsOrderAndFoldingSurvivesRefresh) {
  source.resources = {{"kill", 10}};
  for (int id : {11, 21, 31}) ASSERT_TRUE(session->BuildAchievementList(id));
  EXPECT_FALSE(session->ToggleTrackedExpanded(99));
  EXPECT_TRUE(session->ToggleTrackedExpanded(21));
  EXPECT_TRUE(session->BuildAchievementList(11));
  EXPECT_TRUE(session->BuildAchievementList(41));
  std::vector<int> ids;
  for (const CTrackedAchievement& entry : session->TrackedAchievements()) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<int>{21, 31, 41}));
  EXPECT_FALSE(session->TrackedAchievements()[2].expanded);  // a new record starts folded

  session->GetOrCreateAchievementData(21)->m_progress[0] = 10;
  session->BuildAchievementText(21);
  session->BuildAchievementText(77);  // not tracked: nothing changes
  EXPECT_TRUE(session->TrackedAchievements()[0].expanded);
  EXPECT_EQ(session->TrackedAchievements()[0].lines[0].text, "- kill (10/10)");
  EXPECT_EQ(session->TrackedAchievements().size(), 3u);
}

TEST_F(SessionRecordsTest, TrackedAchievementLines) {
  source.resources = {{std::string(38, 'x'), 10}, {"short", 3}};
  session->GetOrCreateAchievementData(11)->m_progress[0] = 3;
  session->GetOrCreateAchievementData(11)->m_progress[1] = 3;
  EXPECT_TRUE(session->BuildAchievementList(11));
  ASSERT_EQ(session->TrackedAchievements().size(), 1u);
  const CTrackedAchievement& entry = session->TrackedAchievements()[0];
  EXPECT_EQ(entry.title, "achievement 11");
  ASSERT_EQ(entry.lines.size(), 2u);
  EXPECT_EQ(entry.lines[0].text, "- " + std::string(34, 'x') + "...(3/10)");
  EXPECT_EQ(entry.lines[0].done, 0);
  EXPECT_EQ(entry.lines[1].text, "- short (3/3)");
  EXPECT_EQ(entry.lines[1].done, 1);

  source.resources = {{std::string(45, 'y'), 1}};
  EXPECT_TRUE(session->BuildAchievementList(20));
  EXPECT_EQ(session->TrackedAchievements()[1].lines[0].text, "- " + std::string(40, 'y') + "...");
  EXPECT_TRUE(session->BuildAchievementList(22));
  EXPECT_EQ(session->TrackedAchievements()[2].lines[0].text, "");  // unknown UI type
  EXPECT_TRUE(session->HasAchievementEntry(22));

  // A fourth is refused with a chat line; a tracked one is removed.
  EXPECT_FALSE(session->BuildAchievementList(30));
  const auto& chat = UIWindowMgr::GetInstance()->GetPendingChatLines();
  ASSERT_FALSE(chat.empty());
  EXPECT_EQ(chat.back().text, GetMsgStr(2680));
  EXPECT_TRUE(session->BuildAchievementList(20));
  EXPECT_FALSE(session->HasAchievementEntry(20));
  EXPECT_EQ(session->TrackedAchievements().size(), 2u);

  // Progress updates rebuild the lines of a tracked achievement.
  source.resources = {{"short", 3}};
  CAchievementPacketRecord update = Packet(11, 1, 50);
  update.m_progress[0] = 2;
  session->UpdateAchievementData(update);
  session->BuildAchievementText(11);
  EXPECT_EQ(session->TrackedAchievements()[0].done, 1);
  EXPECT_EQ(session->TrackedAchievements()[0].lines[0].text, "- short (2/3)");
  session->AddUniqueAchievementId(4);
  session->AddUniqueAchievementId(4);
  EXPECT_EQ(session->AchievementIds2().size(), 1u);
}

CItemData Item(int index, int count) {
  CItemData item;
  item.m_index = index;
  item.m_count = count;
  item.m_itemId = "501";
  return item;
}

TEST_F(SessionRecordsTest, PendingItems) {
  spy.Take();
  session->RemovePendingItem(Item(3, 2));
  session->RemovePendingItem(Item(3, 5));
  EXPECT_EQ(session->CountPendingItems(), 1);
  EXPECT_EQ(session->GetPendingItem(0).m_count, 7);
  // The mail being written shows the slots; the inventory is not touched yet.
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"264:23:0", "264:23:0"}));
  for (int i = 4; i < 10; ++i) session->AddPendingItem(Item(i, 1));
  EXPECT_EQ(session->CountPendingItems(), 5);  // the sixth and later are dropped
  EXPECT_EQ(session->GetPendingItem(5).m_index, 0);
  spy.Take();

  session->SplitPendingItem(3, 4);
  EXPECT_EQ(session->GetPendingItem(0).m_count, 3);
  EXPECT_EQ(session->GetInventoryItemByIndex(3).m_count, 4);
  session->SplitPendingItem(4, 1);
  EXPECT_EQ(session->GetPendingItem(1).m_count, 0);  // the whole amount frees the slot
  session->SplitPendingItem(3, 100);                 // never more than the slot holds
  EXPECT_EQ(session->GetPendingItem(0).m_count, 0);
  EXPECT_EQ(session->GetInventoryItemByIndex(3).m_count, 7);

  session->ReturnPendingItems();
  EXPECT_EQ(session->GetInventoryItemByIndex(6).m_count, 1);
  EXPECT_EQ(session->CountPendingItems(), 3);  // the slots keep their contents
  session->PendingItemWord() = 9;
  session->ClearPendingItems();
  EXPECT_EQ(session->CountPendingItems(), 0);
  EXPECT_EQ(session->PendingItemWord(), 0);
}

TEST_F(SessionRecordsTest, SmallState) {
  EXPECT_EQ(session->GetKeyValue(1), -1);
  session->SetKeyValue(1, 5);
  session->SetKeyValue(1, 6);
  session->SetKeyValue(2, 7);
  EXPECT_EQ(session->GetKeyValue(1), 6);
  EXPECT_EQ(session->KeyValuePairs().size(), 2u);

  session->CompanionTargets() = {-1, -1, -1};
  session->SetTripleWord(10, 0);
  session->SetTripleWord(11, 1);
  session->SetTripleWord(12, 2);
  session->SetTripleWord(13, 3);
  EXPECT_EQ(session->GetTripleWord(), 12);
  session->ResetCompanionTargets(true, false, false);
  EXPECT_EQ(session->GetTripleWord(), 11);
  session->ResetCompanionTargets(false, true, false);
  EXPECT_EQ(session->GetTripleWord(), 10);

  session->SetSex(3);
  EXPECT_EQ(session->m_sex, 1);
  session->m_sex2 = 0;
  EXPECT_EQ(session->GetSex(), 0);

  char name[64];
  std::memset(name, 'n', sizeof name);  // no terminator within 64 bytes
  session->SetCharacterName(name);
  EXPECT_EQ(std::strlen(session->GetCharacterName()), 63u);
  session->SetCharacterName("Alma");
  EXPECT_STREQ(session->GetCharacterName(), "Alma");

  // The companions' skill lists (not their information windows) read their
  // lists again, each with the shortcut bar.
  session->RefreshHomunSkillWindows();
  session->RefreshMercSkillWindows();
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"114:23:0", "36:23:0", "126:23:0", "36:23:0"}));
}

}  // namespace
