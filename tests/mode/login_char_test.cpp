// The character server, the map-server hand-over, the state time-outs and
// the keep-alive.

#include <cstring>

#include "app/globals.h"
#include "login_fixture.h"
#include "mode/login_host.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/quest_records.h"
#include "session/session_current_map.h"
#include "session/session_status.h"
#include "tools/login_data_writer.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/player.h"

namespace logintest {
namespace {

using testsupport::Join;
using testsupport::Pkt;
using testsupport::VarPkt;

const Bytes kRawFour = {0x01, 0x02, 0x03, 0x04};

Bytes PagedPage(const std::vector<CharSpec>& chars) {
  PacketWriter w = VarPkt(0x099d);
  for (const CharSpec& c : chars) w.Bytes(CharRecordBytes(c));
  return w.Finish();
}

Bytes SlotHeader() { return VarPkt(0x082d).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(20).Finish(); }

class CharServer : public LoginFixture {
 protected:
  // Logged in (keys, account id) with the character server chosen.
  void LoggedIn() {
    SessionStatus().m_accountId = 2000001;
    SessionLoginData().loginKey1 = 0xAABBCCDD;
    SessionLoginData().loginKey2 = 0x01020304;
    SessionLoginData().sexByte = 1;
    g_loginShared.charServer = m_servers.character.Address();
    g_loginShared.mapServer = m_servers.map.Address();
    m_servers.character.OnAccept(kRawFour);
  }
  // A character list of the given characters, reached in state 7.
  void ToCharSelect(const std::vector<CharSpec>& chars) {
    LoggedIn();
    PacketWriter list = VarPkt(0x0448);
    for (const CharSpec& c : chars) list.Bytes(CharRecordBytes(c));
    m_servers.character.Expect(0x0065).Reply(list.Finish());
    Start(kLoginCharServer);
    ASSERT_TRUE(RunToState(kLoginCharSelect));
  }
};

TEST_F(CharServer, EntersWithTheLoginKeysSkipsTheRawBytesAndPagesTheList) {
  LoggedIn();
  std::vector<CharSpec> all;
  for (int i = 0; i < 8; ++i) all.push_back(CharSpec{3000 + i, static_cast<uint8_t>(i), "hero" + std::to_string(i)});
  all[7].deleteSeconds = 600;
  m_servers.character.Expect(0x0065)
      .Reply(Join({SlotHeader(), VarPkt(0x020d).Zeros(48).Finish(), Pkt(0x09a0).U32(3).Finish()}))
      .Expect(0x09a1)
      .Reply(PagedPage({all[0], all[1], all[2]}))
      .Expect(0x09a1)
      .Reply(PagedPage({all[3], all[4], all[5]}))
      .Expect(0x09a1)
      .Reply(PagedPage({all[6], all[7]}));
  Start(kLoginCharServer);
  ASSERT_TRUE(RunToState(kLoginCharSelect));
  EXPECT_TRUE(m_servers.character.Errors().empty());
  const Bytes expected = Pkt(0x0065).U32(2000001).U32(0xAABBCCDD).U32(0x01020304).U16(0).U8(1).Finish();
  EXPECT_EQ(m_servers.character.ReceivedOf(0x0065).at(0).bytes, expected);
  EXPECT_EQ(m_servers.character.ReceivedOf(0x09a1).size(), 3u);
  EXPECT_EQ(CPacketIdKeyStream::GetInstance()->GetState(), 0u);
  EXPECT_FALSE(g_loginShared.expectRawBytes);
  ASSERT_EQ(m_mode->GetCharCount(), 8);
  EXPECT_EQ(g_loginShared.charCount, 8);
  EXPECT_EQ(m_mode->GetChar(7).Name(), "hero7");
  EXPECT_EQ(m_mode->GetChar(0).MapName(), "prontera.rsw");
  EXPECT_EQ(m_mode->GetChar(7).DeleteTime(), static_cast<uint32_t>(plat::GetTimeSeconds()) + 600u);
  EXPECT_EQ(g_loginShared.slotCounts[0], 9);
  EXPECT_EQ(g_loginShared.slotTable.size(), 2u);
  EXPECT_EQ(MessagesTo(kWndNewSelectChar).size(), 0u);  // made, not yet told anything
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndNewSelectChar), nullptr);
}

TEST_F(CharServer, AListOfWholePagesNeedsAFinalEmptyPage) {
  LoggedIn();
  std::vector<CharSpec> all;
  for (int i = 0; i < 6; ++i) all.push_back(CharSpec{10 + i, static_cast<uint8_t>(i), "p"});
  m_servers.character.Expect(0x0065).Reply(
      Join({SlotHeader(), PagedPage({all[0], all[1], all[2]}), PagedPage({all[3], all[4], all[5]})}));
  Start(kLoginCharServer);
  ASSERT_TRUE(RunUntil([&] { return m_servers.character.Done(); }));
  Frames(20);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginCharServer);  // still waiting
  m_servers.character.Push(PagedPage({}));
  ASSERT_TRUE(RunToState(kLoginCharSelect));
  EXPECT_EQ(m_mode->GetCharCount(), 6);
}

TEST_F(CharServer, BadPagesAreDroppedWithTheirText) {
  LoggedIn();
  Bytes ragged = PagedPage({CharSpec{1, 0, "a"}});
  ragged.push_back(0);
  ragged[2] = static_cast<uint8_t>(ragged.size());
  std::vector<CharSpec> many(3, CharSpec{5, 1, "m"});
  m_servers.character.Expect(0x0065).Reply(Join({SlotHeader(), ragged}));
  Start(kLoginCharServer);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, "CHARACTER_INFO size error!! CHARACTER_INFO size : 155");
  // 66 characters arrive in 22 pages of 3; one more page of 3 is over 68.
  for (int page = 0; page < 22; ++page) m_servers.character.Push(PagedPage(many));
  m_servers.character.Push(PagedPage(many));
  ASSERT_TRUE(RunUntil([&] { return m_boxes.size() == 2; }));
  EXPECT_EQ(m_boxes[1].text, "CHARACTER_INFO Cnt Over 69 / 68");
  EXPECT_EQ(m_mode->GetSubMode(), kLoginCharServer);
}

TEST_F(CharServer, AWholeListWithAPartRecordKeepsTheWholeOnesAndSaysSo) {
  LoggedIn();
  PacketWriter list = VarPkt(0x006b);
  list.Zeros(23).Bytes(CharRecordBytes(CharSpec{7, 2, "seven", "izlude.gat"})).Zeros(10);
  m_servers.character.Expect(0x0065).Reply(list.Finish());
  Start(kLoginCharServer);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, "CHARACTER_INFO size error!! character num : 1  CHARACTER_INFO size : 155");
  EXPECT_EQ(m_mode->GetCharCount(), 1);
  EXPECT_EQ(m_mode->GetChar(0).MapName(), "izlude.rsw");
}

TEST_F(CharServer, NameAndMapFieldsWithoutTerminatorsStayInsideTheirFields) {
  CharSpec c{9, 0, "abcdefghijklmnopqrstuvwx"};
  c.fillName = true;
  c.map = "abcdefghijkl.gat";  // 16 bytes, no terminator
  LoggedIn();
  m_servers.character.Expect(0x0065).Reply(Join({SlotHeader(), PagedPage({c})}));
  Start(kLoginCharServer);
  ASSERT_TRUE(RunToState(kLoginCharSelect));
  EXPECT_EQ(m_mode->GetChar(0).Name().size(), 24u);
  EXPECT_EQ(m_mode->GetChar(0).MapName(), "abcdefghijkl.rs");  // the field keeps its last byte for the end
}

TEST_F(CharServer, SelectingACharacterReachesTheMapServerWithAScrambledId) {
  ToCharSelect({CharSpec{4242, 1, "chosen", "geffen.gat", 7}});
  m_servers.character.Expect(0x0066).Reply(MapInfoPacket(4242, "geffen.gat", m_servers.map.Port()));
  m_servers.map.Expect(0x0888);
  g_loginShared.current.bytes[118] = 1;  // the select window's chosen slot
  SessionQuestData().dungeonState = 2;   // left over from an earlier map server
  g_statusRefreshCounter = 5;            // and the status refreshes of the character before
  m_mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseSelect);
  ASSERT_TRUE(RunUntil([&] { return m_servers.map.Done(); }));
  EXPECT_EQ(m_servers.character.ReceivedOf(0x0066).at(0).bytes, Pkt(0x0066).U8(1).Finish());
  EXPECT_EQ(m_mode->GetSubMode(), kLoginMapServer);
  EXPECT_EQ(SessionQuestData().dungeonState, 0);  // the memorial-dungeon window's state starts anew
  EXPECT_EQ(g_statusRefreshCounter, 0);           // the new character's status visuals refresh again
  EXPECT_EQ(std::string(SessionCurrentMap().m_mapName), "geffen");
  EXPECT_EQ(SessionCharacterData().charId, 4242);
  EXPECT_EQ(SessionStatus().m_job, 7);  // the record went into the session
  EXPECT_EQ(std::string(SessionStatus().GetCharacterName()), "chosen");
  // The map server's copy of the key stream found the id: it was scrambled
  // with the stream's first value after the restart.
  const Bytes expected = Pkt(0x0888).U32(2000001).U32(4242).U32(0xAABBCCDD).U32(plat::GetTickMs()).U8(1).Finish();
  EXPECT_EQ(m_servers.map.ReceivedOf(0x0888).at(0).bytes, expected);
  EXPECT_TRUE(m_servers.map.Errors().empty());
  EXPECT_TRUE(CTolvConnection::GetInstance()->IsHolding());
}

// The chosen record's condition words become the session's, which the
// player's actor is built with: a record's own state shows, and a character
// picked after another does not keep the one before's.
TEST_F(CharServer, SelectingACharacterTakesItsConditionWordsIntoTheSession) {
  CharSpec stoned{61, 0, "stoned"};
  stoned.playerState = 1;
  stoned.healthState = 0x21;
  ToCharSelect({stoned, CharSpec{62, 1, "healthy"}});
  struct Case {
    uint8_t slot;
    int32_t state, health;
  };
  const Case cases[] = {{0, 1, 0x21}, {1, 0, 0}, {0, 1, 0x21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    g_loginShared.current.bytes[118] = c.slot;  // the select window's chosen slot
    m_mode->SendMsg(kLoginMsgSelectChar);
    EXPECT_EQ(SessionStatus().m_playerState, c.state);
    EXPECT_EQ(SessionStatus().m_healthState, c.health);
  }
}

TEST_F(CharServer, TheMapServerAcceptanceStartsTheGameModeAndReleasesWhatWasHeld) {
  ToCharSelect({CharSpec{77, 0, "walker", "payon.gat"}});
  m_servers.character.Expect(0x0066).Reply(MapInfoPacket(77, "payon.gat", m_servers.map.Port()));
  m_servers.map.Expect(0x0888);
  g_loginShared.current.bytes[118] = 0;
  m_mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseSelect);
  ASSERT_TRUE(RunUntil([&] { return m_servers.map.Done(); }));
  // Requests made while the map server has not accepted yet wait.
  Bytes first = Pkt(0x007d).Finish();
  const Bytes second = Pkt(0x0089).U32(1).U32(2).U8(3).Finish();
  Bytes sent = second;  // scrambled in place when sent
  CTolvConnection::GetInstance()->SendPacket(static_cast<int>(first.size()), first.data());
  CTolvConnection::GetInstance()->SendPacket(static_cast<int>(sent.size()), sent.data());
  Frames(30);
  EXPECT_EQ(m_servers.map.ReceivedIds(), std::vector<uint16_t>{0x0888});
  m_servers.map.Expect(0x007d).Expect(0x0089);
  // The acceptance and a game packet behind it in one write.
  m_servers.map.Push(Join({MapAcceptPacket(123456, 100, 200, 3), Pkt(0x0080).U32(1).U8(0).Finish()}));
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));
  EXPECT_EQ(SessionStatus().m_startX, 100);
  EXPECT_EQ(SessionStatus().m_startY, 200);
  EXPECT_EQ(SessionStatus().m_startDir, 3);
  // The login mode's loop has ended: from here only the servers run.
  ASSERT_TRUE(PumpServersUntil([&] { return m_servers.map.Done(); }));
  EXPECT_EQ(m_servers.map.ReceivedIds(), (std::vector<uint16_t>{0x0888, 0x007d, 0x0089}));
  EXPECT_EQ(m_servers.map.ReceivedOf(0x0089).at(0).bytes, second);
  // The game packet stays for the game mode.
  EXPECT_EQ(CTolvConnection::GetInstance()->GetRecvQueue().GetSize(), 7);
  EXPECT_EQ(MessagesTo(kWndWait, kMsgWaitText).back().textA, GetMsgStr(121));
}

// The acceptance with the font code gives the player's balloons their font
// and starts the character without the cart of the one before.
TEST_F(CharServer, TheAcceptanceWithAFontCodeKeepsTheFontAndClearsTheCart) {
  ToCharSelect({CharSpec{77, 0, "walker", "payon.gat"}});
  m_servers.character.Expect(0x0066).Reply(MapInfoPacket(77, "payon.gat", m_servers.map.Port()));
  m_servers.map.Expect(0x0888);
  g_loginShared.current.bytes[118] = 0;
  m_mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseSelect);
  ASSERT_TRUE(RunUntil([&] { return m_servers.map.Done(); }));
  SessionStatus().m_charStatus.merchantValue = 2;
  SessionStatus().Numbers().playerFontCode = 0;
  Bytes accept = MapAcceptPacket(123456, 100, 200, 3);
  accept[0] = 0xEB, accept[1] = 0x02;
  accept.push_back(7);  // font code 0x0107: only its low byte is kept
  accept.push_back(1);
  m_servers.map.Push(accept);
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));
  EXPECT_EQ(SessionStatus().m_startX, 100);
  EXPECT_EQ(SessionStatus().Numbers().playerFontCode, 7);
  EXPECT_EQ(SessionStatus().m_charStatus.merchantValue, 0);
}

TEST_F(CharServer, MakeAndDeleteRequestsCarryTheCurrentRecord) {
  ToCharSelect({CharSpec{50, 0, "old"}, CharSpec{51, 2, "gone"}});
  // Make: the make window fills the current record.
  CharacterInfo& current = g_loginShared.current;
  current = CharacterInfo{};
  current.SetName("newbie");
  current.bytes[118] = 3;
  current.bytes[84] = 4;   // hair colour
  current.bytes[66] = 12;  // hair style
  current.bytes[64] = 0xFF;
  current.bytes[65] = 0xFF;  // job -1 widens to 0xFFFFFFFF
  current.bytes[154] = 1;
  m_servers.character.Expect(0x0a39).Reply(Pkt(0x006d).Bytes(CharRecordBytes(CharSpec{52, 3, "newbie"})).Finish());
  m_mode->SendMsg(kLoginMsgMakeChar);
  ASSERT_TRUE(RunUntil([&] { return m_servers.character.Done() && m_mode->GetCharCount() == 3; }));
  const Bytes make = Pkt(0x0a39).Fixed("newbie", 24).U8(3).U16(4).U16(12).U32(0xFFFFFFFF).U8(1).Finish();
  EXPECT_EQ(m_servers.character.ReceivedOf(0x0a39).at(0).bytes, make);
  ASSERT_TRUE(RunToState(kLoginCharSelect));

  // Delete slot 2 with a code shorter than six characters (service type 0: first byte 0).
  g_loginShared.current.bytes[118] = 2;
  m_mode->SendMsg(kLoginMsgSetDeleteCode, reinterpret_cast<intptr_t>("abc"));
  m_servers.character.Expect(0x0829).Reply(Pkt(0x006f).Finish());
  m_mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseDelete);
  ASSERT_TRUE(RunUntil([&] { return m_mode->GetCharCount() == 2; }));
  const Bytes del = Pkt(0x0829).U32(51).U8(0).U8('b').U8('c').Zeros(3).Finish();
  EXPECT_EQ(m_servers.character.ReceivedOf(0x0829).at(0).bytes, del);
  EXPECT_EQ(m_mode->GetChar(0).Name(), "old");
  EXPECT_EQ(m_mode->GetChar(1).Name(), "newbie");
}

TEST_F(CharServer, RefusalsOfTheCharacterServerShowTheirTexts) {
  ToCharSelect({CharSpec{50, 0, "old"}});
  m_servers.character.Push(Pkt(0x006e).U8(1).Finish());
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes.back().text, GetMsgStr(298));
  // A reservation for a character that is not in the list still returns to the list.
  m_servers.character.Push(Pkt(0x0828).U32(999).U32(1).U32(60).Finish());
  Frames(50);
  EXPECT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginCharSelect);
  // The server's closed connection decides where 0x02ca goes.
  m_servers.character.Push(Pkt(0x02ca).U8(9).Finish());
  m_servers.character.Peer().Close();
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping() || m_mode->GetSubMode() == kLoginStart; }));
  // The lost connection is reported; code 9 itself has no text.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{GetMsgStr(298), GetMsgStr(2)}));
}

// --- Time-outs on the manual clock, also across the wrap of the 32-bit clock ---

struct TimeoutCase {
  int state;
  int serviceType;
  uint32_t limitMs;
  bool quits;  // else back to state 3
};

class Timeouts : public LoginFixture, public ::testing::WithParamInterface<std::tuple<TimeoutCase, uint32_t>> {};

TEST_P(Timeouts, FireAfterTheirLimit) {
  const auto [c, start] = GetParam();
  m_clock->Advance(start - plat::GetTickMs());  // the clock may wrap during the wait
  UseAccountServer(c.serviceType);
  g_useLoginToken = false;
  g_loginShared.charServer = m_servers.character.Address();
  g_loginShared.mapServer = m_servers.map.Address();
  Start(c.state);
  Frames(5);
  Advance(c.limitMs);
  Frames(3);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(m_mode->GetSubMode(), c.state);
  Advance(1);
  Frames(3);
  ASSERT_FALSE(m_boxes.empty());
  EXPECT_EQ(m_boxes[0].text, GetMsgStr(1));
  if (c.quits) {
    EXPECT_FALSE(m_mode->IsLooping());
  } else {
    EXPECT_TRUE(m_mode->GetSubMode() == kLoginStart || !m_mode->IsLooping());
    EXPECT_FALSE(g_loginShared.expectRawBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(States, Timeouts,
                         ::testing::Combine(::testing::Values(TimeoutCase{kLoginAccount, 0, 15000, false},
                                                              TimeoutCase{kLoginAccount, 7, 120000, false},
                                                              TimeoutCase{kLoginCharServer, 0, 80000, false},
                                                              TimeoutCase{kLoginMapServer, 0, 15000, false},
                                                              TimeoutCase{kLoginServerList, 0, 15000, true}),
                                            ::testing::Values(0x10000000u, 0xFFFFFFFFu - 10000u)));

TEST_F(CharServer, TheLongWaitMovesCancelDownAfterFifteenSeconds) {
  UseAccountServer(7);
  g_passwordEncrypt = true;
  Start(kLoginStart);
  Frames(5);
  ASSERT_EQ(m_mode->GetSubMode(), kLoginAccount);
  Advance(15001);
  Frames(2);
  EXPECT_FALSE(MessagesTo(kWndWait, kMsgWaitCancelToBottom).empty());
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(CharServer, ThePlayTimeNoticePushesTheAccountTimeOut) {
  LoadMsgTableWith({{679, "%d h %d min"}});
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(Pkt(0x01b5).U32(0).U32(125).Zeros(8).Finish());
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, std::string(GetMsgStr(541)) + "\n2 h 5 min");
  m_boxes.clear();
  Advance(15000 + 90000);
  Frames(3);
  EXPECT_TRUE(m_boxes.empty());
  Advance(2);
  Frames(3);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1)});
}

// Text 533 is formatted with the minutes where the billing text shows it, so
// it is formatted here too: a placeholder in it never shows as itself.
TEST_F(CharServer, ThePlayTimeNoticeFormatsTheBillingTextWithTheMinutes) {
  LoadMsgTableWith({{533, "Billed by the minute: %d left"}, {677, "%d d %d h %d min"}});
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(Pkt(0x01b5).U32(1500).U32(0).Zeros(8).Finish());
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, "Billed by the minute: 1500 left\n1 d 1 h 0 min");
}

// --- The keep-alive goes only in the character server's waiting states ---

class KeepAlive : public CharServer, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(KeepAlive, GoesEveryTwelveSecondsInTheWaitingStatesOnly) {
  const auto [state, sends] = GetParam();
  ToCharSelect({CharSpec{1, 0, "a"}});
  m_servers.character.Ignore(0x0829);
  m_mode->SendMsg(kLoginMsgSetPending, state);
  Frames(3);
  ASSERT_EQ(m_mode->GetSubMode(), state);
  const size_t before = m_servers.character.ReceivedOf(0x0187).size();
  Advance(12001);
  // Enough frames for loopback to deliver on a busy machine: a frame that
  // receives nothing takes a few microseconds.
  RunUntil([&] { return m_servers.character.ReceivedOf(0x0187).size() > before; }, 3000);
  const auto alive = m_servers.character.ReceivedOf(0x0187);
  EXPECT_EQ(alive.size() - before, sends ? 1u : 0u) << state;
  if (sends) {
    EXPECT_EQ(alive.back().bytes, Pkt(0x0187).U32(2000001).Finish());
  }
  Advance(6000);
  Frames(50);
  EXPECT_EQ(m_servers.character.ReceivedOf(0x0187).size() - before, sends ? 1u : 0u) << "at most every 12 s";
}

INSTANTIATE_TEST_SUITE_P(States, KeepAlive,
                         ::testing::Values(std::pair{kLoginCharSelect, true}, std::pair{kLoginCharMake, true},
                                           std::pair{kLoginDeleteRequest, true}, std::pair{kLoginUnifiedChoice, true},
                                           std::pair{kLoginZoneChoice, false}, std::pair{kLoginCharChosen, false}));

}  // namespace
}  // namespace logintest
