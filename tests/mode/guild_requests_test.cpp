// The guild windows' requests as the scripted map server receives them: each
// goes through the game mode's request table and must arrive byte for byte;
// the refused ones send nothing and show their line or box.

#include "mode/requests/guild_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "lent_player_world.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "session/guild_data.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "world/mode_requests.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kOwnAccount = 2000001;
constexpr int32_t kOwnChar = 150001;

class GuildRequestsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    SessionStatus().m_accountId = kOwnAccount;
    SessionStatus().m_charStatus.charId = kOwnChar;
    g_guildData.Reset();
    g_guildData.m_guildId = 77;
    g_guildData.m_guildName = "Knights";
    g_guildData.m_isMaster = 1;
    g_gameModeGlobals.guildEmblemShown = 1;
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    const char words[] = "ugly#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    g_guildData.Reset();
    g_currentLanguage = nullptr;
    g_multiLanguageText = false;
    UIWindowMgr::DestroyInstance();
    DestroySession();
    g_forbiddenWordFilter.Clear();
    ClearMsgStringTable();
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : UIWindowMgr::GetInstance()->GetBoxLog()) texts.push_back(box.text);
    return texts;
  }
  static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
};

Bytes WithField(Bytes head, const std::string& text, size_t width) {
  Bytes field(width, 0);
  std::copy(text.begin(), text.end(), field.begin());
  head.insert(head.end(), field.begin(), field.end());
  return head;
}

TEST_F(GuildRequestsTest, EachRequestArrivesAsItsPacket) {
  const int32_t target[3] = {77, 3001, 4001};
  const uint8_t emblem[] = {0x78, 0x9C, 1, 2, 3};
  struct Case {
    int code;
    intptr_t a, b, c;
    Bytes expected;
  };
  const Case cases[] = {
      {kReqGuildMenuBits, 0, 0, 0, Pkt(0x014D).Finish()},
      {kReqGuildData, 5, 0, 0, Pkt(0x014F).U32(5).Finish()},
      {kReqGuildMemberInfo, 3001, 0, 0, Pkt(0x0157).U32(3001).Finish()},
      {kReqGuildBreakRelation, 12, 1, 0, Pkt(0x0183).U32(12).U32(1).Finish()},
      {kReqGuildSkillUp, 10004, 0, 0, Pkt(0x0112).U16(10004).Finish()},
      {kReqGuildEmblem, 77, 0, 0, Pkt(0x0151).U32(77).Finish()},
      {kReqGuildEmblemUpload, reinterpret_cast<intptr_t>(emblem), 5, 77,
       VarPkt(0x0153).Bytes(emblem, sizeof emblem).Finish()},
      {kReqPartyInviteName, Text("Rolf"), 0, 0, Pkt(0x087A).Fixed("Rolf", 24).Finish()},
      {kReqMailTo, Text("Rolf"), 0, 0, Pkt(0x0A08).Fixed("Rolf", 24).Finish()},
      {kReqMailTo, 0, 0, 0, Pkt(0x0A08).Zeros(24).Finish()},
      {kReqGuildLeave, Text("bye"), 0, 0,
       WithField(Pkt(0x0159).U32(77).U32(kOwnAccount).U32(kOwnChar).Finish(), "bye", 40)},
      // A reason of 45 bytes keeps 39 and its terminator.
      {kReqGuildExpel, reinterpret_cast<intptr_t>(target), Text("0123456789012345678901234567890123456789ABCDE"), 0,
       WithField(Pkt(0x015B).U32(77).U32(3001).U32(4001).Finish(), "012345678901234567890123456789012345678", 40)},
      {kReqGuildNotice, 77, Text("Meet"), Text("at noon "),
       WithField(WithField(Pkt(0x016E).U32(77).Finish(), "Meet", 60), "at noon ", 120)},
      {kReqGuildCreate, Text("Wolves"), 0, 0, WithField(Pkt(0x0165).U32(kOwnChar).Finish(), "Wolves", 24)},
      // 23 bytes is the longest name sent.
      {kReqGuildCreate, Text("ABCDEFGHIJKLMNOPQRSTUVW"), 0, 0,
       WithField(Pkt(0x0165).U32(kOwnChar).Finish(), "ABCDEFGHIJKLMNOPQRSTUVW", 24)},
      {kReqGuildDisband, Text("Knights"), 0, 0, WithField(Pkt(0x015D).Finish(), "Knights", 40)},
  };
  for (const Case& c : cases) m_mode.SendMsg(c.code, c.a, c.b, c.c);
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), std::size(cases));
  for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i], cases[i].expected) << "code " << cases[i].code;
  EXPECT_EQ(m_mode.PendingRequests().m_bSkillUpPending, 1);
  EXPECT_TRUE(ChatTexts().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GuildRequestsTest, RefusedRequestsSendNothingAndSayWhy) {
  const int32_t target[3] = {77, 3001, 4001};
  const std::string longName(24, 'n');
  const std::string wideSpaced = "\xA1\xA1Wolves";
  const uint8_t emblem[2044] = {};
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int code;
    intptr_t a, b;
    std::string line, box;  // the refusal shown ("" none)
  };
  const Case cases[] = {
      {"a space", {}, kReqGuildCreate, Text("a b"), 0, "text2427", ""},
      {"a leading wide space", {}, kReqGuildCreate, Text(wideSpaced.c_str()), 0, "text2427", ""},
      {"a forbidden word", {}, kReqGuildCreate, Text("uglyname"), 0, "text3335", ""},
      {"24 bytes", {}, kReqGuildCreate, Text(longName.c_str()), 0, "", "text531"},
      {"a hash on service 12", [] { g_serviceType = 12; }, kReqGuildCreate, Text("No#1"), 0, "", "text1124"},
      {"another name", {}, kReqGuildDisband, Text("Knight"), 0, "", "text366"},
      {"not the master", [] { g_guildData.m_isMaster = 0; }, kReqGuildDisband, Text("Knights"), 0, "", ""},
      {"not the master", [] { g_guildData.m_isMaster = 0; }, kReqGuildEmblemUpload, reinterpret_cast<intptr_t>(emblem),
       4, "", ""},
      {"over 2048 bytes", {}, kReqGuildEmblemUpload, reinterpret_cast<intptr_t>(emblem), 2045, "", ""},
      {"no expel right", [] { g_guildData.m_isMaster = 0; }, kReqGuildExpel, reinterpret_cast<intptr_t>(target),
       Text("x"), "", ""},
      {"guild id 0", {}, kReqGuildEmblem, 0, 0, "", ""},
      {"emblems off", [] { g_gameModeGlobals.guildEmblemShown = 0; }, kReqGuildEmblem, 77, 0, "", ""},
      {"nothing pending", {}, kReqGuildMemberPositions, 0, 0, "", ""},
      {"nothing pending", {}, kReqGuildPositions, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    g_guildData.m_isMaster = 1;
    g_serviceType = 0;
    UIWindowMgr::GetInstance()->ClearBoxLog();
    const size_t linesBefore = ChatTexts().size();
    if (c.setUp) c.setUp();
    m_mode.SendMsg(c.code, c.a, c.b);
    const std::vector<std::string> all = ChatTexts();
    const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(linesBefore), all.end());
    EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line}) << c.what;
    EXPECT_EQ(BoxTexts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}) << c.what;
  }
  g_serviceType = 0;
  EXPECT_TRUE(Received().empty());
}

TEST_F(GuildRequestsTest, PendingChangesAreSentOnceFromTheStore) {
  CGuildMemberInfo member;
  member.m_aid = 3001;
  member.m_gid = 4001;
  g_guildData.AddMember(member);
  g_guildData.m_pendingMemberPositions[4001] = 3;
  CGuildPositionInfo position;
  position.m_positionId = 2;
  position.m_rank = 5;
  position.m_payRate = 7;
  position.m_canExpel = 1;
  position.m_positionName = "Scout";
  g_guildData.m_pendingPositionEdits[2] = position;
  m_mode.SendMsg(kReqGuildMemberPositions);
  m_mode.SendMsg(kReqGuildPositions);
  // The tables are empty now: a second press sends nothing.
  m_mode.SendMsg(kReqGuildMemberPositions);
  m_mode.SendMsg(kReqGuildPositions);
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], VarPkt(0x0155).U32(3001).U32(4001).U32(3).Finish());
  EXPECT_EQ(received[1], VarPkt(0x0161).U32(2).U32(0x10).U32(5).U32(7).Fixed("Scout", 24).Finish());
  EXPECT_TRUE(g_guildData.m_pendingMemberPositions.empty());
  EXPECT_TRUE(g_guildData.m_pendingPositionEdits.empty());
}

TEST_F(GuildRequestsTest, TextFieldsLeaveRoomForTheCharsetMarker) {
  CLanguage language;
  g_currentLanguage = &language;
  g_multiLanguageText = true;
  const std::string marker = language.GetCharsetMarker(0);
  ASSERT_EQ(marker.size(), 3u);
  const std::string reason(50, 'r');
  m_mode.SendMsg(kReqGuildLeave, Text(reason.c_str()));
  // The guild names carry no marker.
  m_mode.SendMsg(kReqGuildDisband, Text("Knights"));
  m_mode.SendMsg(kReqGuildCreate, Text("Wolves"));
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0],
            WithField(Pkt(0x0159).U32(77).U32(kOwnAccount).U32(kOwnChar).Finish(), marker + std::string(36, 'r'), 40));
  EXPECT_EQ(received[1], WithField(Pkt(0x015D).Finish(), "Knights", 40));
  EXPECT_EQ(received[2], WithField(Pkt(0x0165).U32(kOwnChar).Finish(), "Wolves", 24));
  EXPECT_EQ(MarkedTextField("", 0), "");
}

TEST_F(GuildRequestsTest, AnEmblemAskedForDropsItsWaitingResends) {
  m_mode.PendingRequests().m_resendQueue = {{0, 0, 77, 0}, {0, 0, 78, 0}, {0, 0, 77, 0}};
  g_gameModeGlobals.guildEmblemShown = 0;
  m_mode.SendMsg(kReqGuildEmblem, 77);
  ASSERT_EQ(m_mode.PendingRequests().m_resendQueue.size(), 1u);
  EXPECT_EQ(m_mode.PendingRequests().m_resendQueue.front()[2], 78);
  EXPECT_TRUE(Received().empty());
}

TEST_F(GuildRequestsTest, ThePlayersClanFlagForbidsMakingAGuild) {
  {
    LentPlayerWorld lent(m_mode);
    lent.player->SetClanInfo(1, 3);
    m_mode.SendMsg(kReqGuildCreate, Text("Wolves"));
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"text2605"});
    lent.player->SetClanInfo(0, 0);
    m_mode.SendMsg(kReqGuildCreate, Text("Wolves"));
  }
  EXPECT_EQ(Received().size(), 1u);
}

// The actor menu's guild and alliance lines and the invitation by name: each
// names the player (account and character) or the name typed.
TEST_F(GuildRequestsTest, InvitationsReachTheServerWithTheirGuards) {
  LentPlayerWorld lent(m_mode);
  SetGameModeState(&m_mode);
  auto* stranger = new TestActor;
  stranger->SetGid(3001);
  lent.world.AddGameObject(stranger);
  lent.world.AddActor(stranger);
  g_guildData.m_canInvite = 1;
  const std::string longName(24, 'n');
  m_mode.SendMsg(kReqGuildInvite, 3001);
  m_mode.SendMsg(kReqGuildInvite, 3002);  // not in view: nothing
  stranger->SetClanInfo(1, 3);
  m_mode.SendMsg(kReqGuildInvite, 3001);  // its state keeps it out of guilds: nothing
  m_mode.SendMsg(kReqAllianceInvite, 3001);
  m_mode.SendMsg(kReqGuildInviteByName, Text("Rolf"));
  m_mode.SendMsg(kReqGuildInviteByName, Text(longName.c_str()));
  g_guildData.m_canInvite = 0;
  m_mode.SendMsg(kReqGuildInviteByName, Text("Rolf"));  // no right to invite: nothing
  stranger->SetClanInfo(0, 0);
  SetGameModeState(nullptr);
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], Pkt(0x0168).U32(3001).U32(kOwnAccount).U32(kOwnChar).Finish());
  EXPECT_EQ(received[1], Pkt(0x0170).U32(3001).U32(kOwnAccount).U32(kOwnChar).Finish());
  EXPECT_EQ(received[2], Pkt(0x0916).Fixed("Rolf", 24).Finish());
  EXPECT_EQ(ChatTexts(), std::vector<std::string>{"text382"});
}

}  // namespace
