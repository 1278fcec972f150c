// The quest progress balloon and the small lookups beside it.

#include <cstring>

#include "game_mode_fixture.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"

namespace {

class QuestBalloon : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
  }
  static QuestHuntRecord Record(const char* name, int current, int required) {
    QuestHuntRecord record;
    std::strncpy(record.targets[1].name, name, sizeof record.targets[1].name - 1);
    record.targets[1].current = static_cast<int16_t>(current);
    record.targets[1].required = static_cast<int16_t>(required);
    return record;
  }
};

TEST_F(QuestBalloon, HuntTextsCountUntilDoneAndKeepNamesAsTheyStand) {
  CGameMode& mode = Enter();
  const struct {
    const char* name;
    int current, required;
    std::string text;
  } cases[] = {
      {"Poring", 3, 10, "Poring [ 3 / 10 ]"},
      {"Poring", 10, 10, std::string("Poring [ ") + GetMsgStr(2030) + " ]"},
      {"%s%n", 1, 2, "%s%n [ 1 / 2 ]"},  // a hostile name is no format
  };
  for (const auto& c : cases) {
    const QuestHuntRecord record = Record(c.name, c.current, c.required);
    std::string out = "old";
    EXPECT_EQ(*mode.FormatQuestHuntText(&out, &record, 1), c.text);
  }
  std::string out = "old";
  const QuestHuntRecord record = Record("Poring", 1, 2);
  EXPECT_EQ(*mode.FormatQuestHuntText(&out, &record, 3), "");  // no fourth target
}

TEST_F(QuestBalloon, OneBalloonIsCentredAndStaysFiveSeconds) {
  CGameMode& mode = Enter();
  const QuestHuntRecord record = Record("Poring", 3, 10);
  mode.ShowQuestHuntBalloon(&record, 1);
  auto* balloon = dynamic_cast<UITransBalloonText*>(mode.m_noticeWnd);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(mode.m_noticeTime, m_clock->TickMs() - 15000);
  const UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const int w = mgr->GetScreenWidth(), h = mgr->GetScreenHeight();
  EXPECT_EQ(balloon->m_x, (w - 640) / 2 - balloon->m_w / 2 + 320);
  EXPECT_EQ(balloon->m_y, (h - 480) / 2 + 100);
  UIWindow* again = mode.ShowBalloonLines({"first", "second"});
  EXPECT_EQ(again, balloon);  // the same balloon, emptied and refilled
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
  mode.m_questMarks[7] = QuestMark{12, 14, 0, 3};
  ASSERT_NE(mode.FindQuestMark(7), nullptr);
  EXPECT_EQ(mode.FindQuestMark(7)->icon, 3);
  EXPECT_EQ(mode.FindQuestMark(8), nullptr);
}

}  // namespace
