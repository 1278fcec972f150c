// The companion and single-packet requests as the scripted map server
// receives them: each goes through the game mode's request table and must
// arrive byte for byte; a pet command whose food is missing sends nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "session/session_companions.h"
#include "session/session_instance.h"
#include "session/session_skills.h"
#include "support/fake_servers.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;

class CompanionRequestsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    UIWindowMgr::DestroyInstance();
    DestroySession();
    ClearMsgStringTable();
  }
  static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
};

TEST_F(CompanionRequestsTest, EachRequestArrivesAsItsPacket) {
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 bytes: 23 go, then the terminator
  const std::string cut = longName.substr(0, 23);
  const uint8_t record[24] = {1, 2, 3, 0, 5};
  struct Case {
    int code;
    intptr_t a, b, c;
    Bytes expected;
  };
  const Case cases[] = {
      {kReqGuildHostility, 3001, 0, 0, Pkt(0x0180).U32(3001).Finish()},
      {kReqConfigSaved, 0, 0, 0, Pkt(0x018A).U16(0).Finish()},
      {kReqResetStats, 1, 0, 0, Pkt(0x0197).U16(1).Finish()},
      {kReqResetStats, 2, 0, 0, Pkt(0x0197).U16(0).Finish()},
      {kReqPetRename, Text("Poring"), 0, 0, Pkt(0x01A5).Fixed("Poring", 24).Finish()},
      {kReqPetRename, Text(longName.c_str()), 0, 0, Pkt(0x01A5).Fixed(cut, 24).Finish()},
      {kReqPacket01A8, 7, 0, 0, Pkt(0x01A8).U16(7).Finish()},
      {kReqPetCommand, 2, 0, 0, Pkt(0x01A1).U8(2).Finish()},
      {kReqHeadShake, 0, 0, 0, Pkt(0x01E7).Finish()},
      {kReqHomunCommand, 1, 0, 0, Pkt(0x0961).U16(0).U8(1).Finish()},
      {kReqHomunRename, Text(longName.c_str()), 0, 0, Pkt(0x0231).Fixed(cut, 24).Finish()},
      {kReqHomunRename, 0, 0, 0, Pkt(0x0231).Zeros(24).Finish()},
      {kReqMercCommand, 2, 0, 0, Pkt(0x029F).U8(2).Finish()},
      {kReqPacket0246, 9, 0, 0, Pkt(0x0246).U16(9).Finish()},
      {kReqPacket0273, 44, reinterpret_cast<intptr_t>(record), 0, Pkt(0x0273).U32(44).Bytes(record, 24).Finish()},
      {kReqPacket0244, 55, 0, 0, Pkt(0x0244).U32(55).Finish()},
      {kReqPacket0279, 0, 0, 0, Pkt(0x0279).Finish()},
      {kReqReviveWithItem, 0, 0, 0, Pkt(0x0292).Finish()},
      {kReqEquipOpen, 1, 0, 0, Pkt(0x02D8).U32(0).U32(1).Finish()},
  };
  for (const Case& c : cases) m_mode.SendMsg(c.code, c.a, c.b, c.c);
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), std::size(cases));
  for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i], cases[i].expected) << "case " << i;
}

TEST_F(CompanionRequestsTest, ASkillResetDropsTheOldLevelOfTheSmallestRaisedSkill) {
  auto& raised = SessionSkills().RaisedSkills();
  m_mode.SendMsg(kReqResetStats, 1);  // no raises: nothing to clear
  raised = {{28, {2, 3}}, {5, {1, 4}}, {40, {6, 7}}};
  const auto before = raised;
  m_mode.SendMsg(kReqResetStats, 0);  // a stat reset leaves them
  EXPECT_EQ(raised, before);
  m_mode.SendMsg(kReqResetStats, 1);
  EXPECT_EQ(raised, (std::map<int, std::pair<int32_t, int32_t>>{{5, {0, 4}}, {28, {2, 3}}, {40, {6, 7}}}));
  EXPECT_EQ(Received(), (std::vector<Bytes>{Pkt(0x0197).U16(1).Finish(), Pkt(0x0197).U16(0).Finish(),
                                            Pkt(0x0197).U16(1).Finish()}));
  raised.clear();
}

TEST_F(CompanionRequestsTest, APetCommandThatNeedsFoodWithoutItSaysSoAndSendsNothing) {
  SessionCompanions().PetClass() = 1002;
  m_mode.SendMsg(kReqPetCommand, 1, 0, 1);
  EXPECT_TRUE(Received().empty());
  const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const UIPendingChatLine& l) { return l.text == "text591" && l.colour == 0x1E1EF5u; }));
  // Without the check the command goes out.
  m_mode.SendMsg(kReqPetCommand, 1, 0, 0);
  EXPECT_EQ(Received(), std::vector<Bytes>{Pkt(0x01A1).U8(1).Finish()});
}

}  // namespace
