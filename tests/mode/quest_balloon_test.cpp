// The quest progress balloon and the small lookups beside it.

#include "mode/quest_balloon.h"

#include "game_mode_fixture.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"
#include "world/mode_balloons.h"
#include "world/mode_marks.h"

namespace {

class QuestBalloon : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
  }
  // Objective 1 hunts monster 1002 under the name.
  static CQuestRecord Record(const char* name, int current, int required) {
    CQuestRecord record;
    record.monsterIds[1] = 1002;
    record.SetName(1, name);
    record.counts[1] = static_cast<int16_t>(current);
    record.requiredCounts[1] = static_cast<int16_t>(required);
    return record;
  }
};

TEST_F(QuestBalloon, HuntTextsCountUntilDoneAndKeepNamesAsTheyStand) {
  Enter();  // the message texts
  const struct {
    const char* name;
    int current, required;
    std::string text;
  } cases[] = {
      {"Poring", 3, 10, "Poring [ 3 / 10 ]"},
      {"Poring", 10, 10, std::string("Poring [ ") + GetMsgStr(2030) + " ]"},
      {"%s%n", 1, 2, "%s%n [ 1 / 2 ]"},  // a hostile name is no format
  };
  for (const auto& c : cases)
    EXPECT_EQ(CQuestBalloon::MakeQuestProgressText(Record(c.name, c.current, c.required), 1), c.text);
  EXPECT_EQ(CQuestBalloon::MakeQuestProgressText(Record("Poring", 1, 2), 3), "");  // no fourth objective
  // A condition objective (monster id 0) is named by its condition.
  CQuestRecord condition = Record("ignored", 1, 5);
  condition.monsterIds[1] = 0;
  condition.minLevels[1] = 10;
  EXPECT_EQ(CQuestBalloon::MakeQuestProgressText(condition, 1), CQuestMgr::MakeConditionText(0, 10, 0) + " [ 1 / 5 ]");
}

TEST_F(QuestBalloon, OneBalloonIsCentredAndStaysFiveSeconds) {
  CGameMode& mode = Enter();
  mode.QuestBalloon().ShowQuestProgress(Record("Poring", 3, 10), 1);
  auto* balloon = dynamic_cast<UITransBalloonText*>(mode.Balloons().m_noticeWnd);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(mode.Balloons().m_noticeTime, m_clock->TickMs() - 15000);
  const UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const int w = mgr->GetScreenWidth(), h = mgr->GetScreenHeight();
  EXPECT_EQ(balloon->m_x, (w - 640) / 2 - balloon->m_w / 2 + 320);
  EXPECT_EQ(balloon->m_y, (h - 480) / 2 + 100);
  // Quest lines are yellow without an outline, whatever the shared balloon last showed.
  EXPECT_EQ(balloon->GetTextColor(), 0xFFFFu);
  balloon->SetTextColor(0x123456);
  balloon->m_secondColour = 0x654321;
  UIWindow* again = mode.QuestBalloon().ShowQuestProgressList({"first", "second"});
  EXPECT_EQ(again, balloon);  // the same balloon, emptied and refilled
  EXPECT_EQ(balloon->GetTextColor(), 0xFFFFu);
  EXPECT_EQ(balloon->m_secondColour, 0u);
}

TEST(StatusRanges, BoundsAreInclusiveAndUnsigned) {
  EXPECT_FALSE(IsStatusIn990To993(989));
  EXPECT_TRUE(IsStatusIn990To993(990));
  EXPECT_TRUE(IsStatusIn990To993(993));
  EXPECT_FALSE(IsStatusIn990To993(994));
  EXPECT_TRUE(IsStatusIn994To997(997));
  EXPECT_FALSE(IsStatusIn994To997(998));
  EXPECT_FALSE(IsStatusIn994To997(static_cast<unsigned>(-1)));
}

TEST_F(QuestBalloon, QuestMarksAreFoundById) {
  CGameMode& mode = Enter();
  mode.Marks().m_questMarks[7] = QuestMark{12, 14, 0, 3};
  ASSERT_NE(mode.Marks().FindQuestMark(7), nullptr);
  EXPECT_EQ(mode.Marks().FindQuestMark(7)->icon, 3);
  EXPECT_EQ(mode.Marks().FindQuestMark(8), nullptr);
}

}  // namespace
