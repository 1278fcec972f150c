// The chat requests against the map-server stand-in: the exact bytes of each
// channel, the cut at the length limits (never inside a character), the
// refusal of a repeated line, the flood penalty, whispers and broadcasts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "session/party_records.h"
#include "ui/msg_str.h"
#include "windows/status/basic_info_wnd.h"
#include "world/mode_social.h"

namespace {

using testsupport::PeerPacket;

class ChatRequests : public ChatFixture {};

TEST_F(ChatRequests, ChannelsSendNameColonLineInTheirPacket) {
  g_guildData.m_guildId = 7;
  CClanInfoMgr::GetInstance()->m_bInClan = true;
  struct Case {
    int code;
    uint16_t id;
    bool terminated;
  };
  const Case cases[] = {
      {6, 0x00F3, false}, {66, 0x0108, false}, {129, 0x017E, false}, {255, 0x02DB, true}, {288, 0x098D, true}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string line = "hello " + std::to_string(n++);  // never a repeat
    Request(c.code, line);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.code;
    EXPECT_EQ(sent[0].id, c.id);
    const std::string expected = "Tester : " + line + (c.terminated ? std::string(1, '\0') : "");
    EXPECT_EQ(TextOf(sent[0], 4), expected) << c.code;
    EXPECT_EQ(sent[0].bytes[2] | sent[0].bytes[3] << 8, static_cast<int>(sent[0].bytes.size()));
    EXPECT_TRUE(Mgr().GetChatMsg().empty()) << "the consumed line is emptied";
  }
  // Without a guild or a clan those two send nothing.
  g_guildData.m_guildId = 0;
  CClanInfoMgr::GetInstance()->m_bInClan = false;
  Request(129, "no guild");
  Request(288, "no clan");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatRequests, LongLinesAreCutTo360BytesAtACharacterBoundary) {
  Request(6, std::string(400, 'a'));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextOf(sent[0], 4).size(), 360u);
  // "Tester : " is 9 bytes; 176 two-byte characters would end at 361: the
  // last whole character ends at 359.
  std::string wide;
  for (int i = 0; i < 176; ++i) wide += "\xB0\xA1";
  Request(6, wide);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string text = TextOf(sent[0], 4);
  EXPECT_EQ(text.size(), 359u);
  EXPECT_EQ(text.substr(text.size() - 2), "\xB0\xA1");
}

TEST_F(ChatRequests, TheThirdIdenticalLineIsRefusedWithLine49) {
  for (int i = 0; i < 2; ++i) Request(6, "same words");
  EXPECT_EQ(Sent().size(), 2u);
  LineTexts();
  Request(6, "same words");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"NO MSG : 49"});
  EXPECT_EQ(Mgr().GetPendingChatLines().back().colour, 0x0000FFu) << "the refusal is red";
  EXPECT_TRUE(Mgr().GetChatMsg().empty());
  // Another line resets the count; the guild edition server never refuses.
  Request(6, "other words");
  g_serverType = 3;
  for (int i = 0; i < 3; ++i) Request(6, "again and again");
  EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(ChatRequests, ForbiddenWordsAreMaskedBeforeSending) {
  const char words[] = "darn#";
  g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
  Request(6, "oh darn it");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextOf(sent[0], 4), "Tester : oh **** it");
}

TEST_F(ChatRequests, TenFastLinesMakeTheClientAskToMuteItself) {
  // Ten different lines over 9 seconds: the tenth asks for the penalty and is
  // still sent; the next too while the oldest line is less than 10 s old.
  for (int i = 0; i < 10; ++i) {
    Request(6, "line number " + std::to_string(i));
    m_clock->Advance(1000);
  }
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 11u);
  EXPECT_EQ(sent[9].id, 0x0149);
  EXPECT_EQ(std::vector<uint8_t>(sent[9].bytes.begin() + 2, sent[9].bytes.end()),
            (std::vector<uint8_t>{0x81, 0x84, 0x1E, 0x00, 2, 10, 0}));  // own account, 2, 10 minutes
  EXPECT_EQ(sent[10].id, 0x00F3);
  // Short lines (6 bytes or less) are never compared; slow lines no penalty.
  m_clock->Advance(60000);
  for (int i = 0; i < 3; ++i) {
    Request(6, "hi" + std::to_string(i));
    m_clock->Advance(11000);
  }
  sent = Sent();
  EXPECT_EQ(sent.size(), 3u);
  for (const PeerPacket& p : sent) EXPECT_EQ(p.id, 0x00F3);
}

TEST_F(ChatRequests, TenLongLinesWithinThirtySecondsAreTooFast) {
  // 2.9 s apart: the tenth is 26.1 s after the first (not within 10 s).
  for (int i = 0; i < 10; ++i) {
    Request(6, "a rather long line, number " + std::to_string(i));
    if (i < 9) m_clock->Advance(2900);
  }
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 11u);
  EXPECT_EQ(sent[9].id, 0x0149);
  EXPECT_EQ(sent[10].id, 0x00F3) << "the line is still sent";
  const auto lines = LineTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TOO FAST CHATTING!"), lines.end());
}

// A super novice who says the guardian phrase (its first line, one line, its
// last line) asks the server for the guardian's help; at the top base level
// it is told in red that it cannot be helped further.
TEST_F(ChatRequests, TheGuardianPhraseAsksForHelpBelowTheTopLevel) {
  SessionStatus().m_job = 23;
  const int top = UIBasicInfoWnd::MaxBaseLevel(23);
  SessionStatus().m_charStatus.baseLevel = top - 1;
  const std::string first = GetMsgStr(790), last = GetMsgStr(793);
  // Four seconds apart: ten lines take longer than the flood windows.
  const auto say = [this](const std::string& line) {
    Request(6, line);
    m_clock->Advance(4000);
  };
  for (int i = 0; i < 7; ++i) say("warm-up line " + std::to_string(i));
  say(first);
  say("Tester the super novice");
  say(last);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 11u);
  EXPECT_EQ(sent[9].bytes, (std::vector<uint8_t>{0xED, 0x01})) << "the guardian's help, before the line";
  EXPECT_EQ(sent[10].id, 0x00F3);
  LineTexts();
  // Once the history is full the newest line sits past the ten compared, so
  // the phrase is heard one line later.
  SessionStatus().m_charStatus.baseLevel = top;
  say(first);
  say("Tester the super novice");
  say(last);
  EXPECT_TRUE(LineTexts().empty());
  say("and again");
  sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  for (const PeerPacket& p : sent) EXPECT_EQ(p.id, 0x00F3);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"NO MSG : 2015"});
  EXPECT_EQ(Mgr().GetPendingChatLines().back().colour, 0x0000FFu);
  SessionStatus().m_job = 0;
}

TEST_F(ChatRequests, TheBardsLineComesFromItsFile) {
  Request(166, "", 0);  // no file yet: nothing
  EXPECT_TRUE(Sent().empty());
  std::string lines;
  for (int i = 0; i < 120; ++i) lines += "AA\tAH\r\n";  // every line the same; the tab is dropped
  testsupport::WriteHostFile(m_dir.File("data/DC_scream.txt"), lines);
  Request(166, "", 0);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextOf(sent[0], 4), std::string("Tester : AAAH") + '\0');
}

TEST_F(ChatRequests, WhispersCarryThePaddedNameAndNeverGoToOneself) {
  Request(11, "psst", reinterpret_cast<intptr_t>("Alice"));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 0x0096);
  std::string name(24, '\0');
  name.replace(0, 5, "Alice");
  EXPECT_EQ(TextOf(sent[0], 4), name + "psst");
  EXPECT_EQ(Mode().Social().m_lastWhisperName, "Alice");
  EXPECT_EQ(Mode().Social().m_lastWhisperText, "psst");

  // To one's own name: nothing is sent and the input is emptied.
  Request(11, "hello me", reinterpret_cast<intptr_t>("Tester"));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Mgr().GetChatMsg().empty());

  // A name over 24 bytes is cut to 24; a text over 221 bytes is not sent.
  const std::string longName(30, 'N');
  Request(11, "to a long name", reinterpret_cast<intptr_t>(longName.c_str()));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextOf(sent[0], 4).substr(0, 24), std::string(24, 'N'));
  EXPECT_EQ(Mode().Social().m_lastWhisperName, std::string(24, 'N'));
  Request(11, std::string(222, 'w'), reinterpret_cast<intptr_t>("Alice"));
  EXPECT_TRUE(Sent().empty());
}

// A whisper answers 1 when it went out. The greeting to all friends says one
// line to each of them: never refused as a repeat, and it does not count
// towards the player's own repeats either.
TEST_F(ChatRequests, GreetingWhispersAreNoRepeatsAndTheAnswerSaysWhetherOneWentOut) {
  struct Case {
    const char* name;
    intptr_t greeting;
    int answer;
  };
  const Case cases[] = {{"Ann", 1, 1}, {"Bo", 1, 1}, {"Cy", 1, 1}, {"Tester", 1, 0},
                        {"Ann", 0, 1}, {"Bo", 0, 1}, {"Cy", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.greeting ? " greeted" : ""));
    Mgr().SetChatMsg("(Hi) *^_^*");
    EXPECT_EQ(Mode().SendMsg(11, reinterpret_cast<intptr_t>(c.name), c.greeting, 0, 0), c.answer);
    EXPECT_EQ(Sent().size(), static_cast<size_t>(c.answer));
  }
}

TEST_F(ChatRequests, BroadcastKindsChooseTextAndPacket) {
  struct Case {
    int kind;
    uint16_t id;
    std::string text;
  };
  const Case cases[] = {{0, 0x0099, "Tester: news"}, {1, 0x019C, "Tester: news"}, {2, 0x0099, "news"},
                        {3, 0x019C, "news"},         {4, 0x0099, "bluenews"},     {5, 0x019C, "bluenews"}};
  for (const Case& c : cases) {
    Request(7, "news", c.kind);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.kind;
    EXPECT_EQ(sent[0].id, c.id);
    EXPECT_EQ(TextOf(sent[0], 4), c.text + std::string(1, '\0'));
  }
  Request(7, "", 0);
  Request(7, "news", 6);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatRequests, ClanLimitAndTheEmptyRecord) {
  // "Tester : " and 212 bytes is 221: not sent; 211 bytes is 220: sent.
  CClanInfoMgr::GetInstance()->m_bInClan = true;
  Request(288, std::string(212, 'c'));
  EXPECT_TRUE(Sent().empty());
  Request(288, std::string(211, 'c'));
  EXPECT_EQ(Sent().size(), 1u);

  // Code 116 sends the four bytes F3 00 02 00: its length field says 2, which
  // a server that frames by the length field takes as a broken stream.
  const size_t before = m_peer->ReceivedByteCount();
  Mode().SendMsg(116, 0, 0, 0, 0);
  ReceivedIds();
  EXPECT_EQ(m_peer->ReceivedByteCount(), before + 4);
  EXPECT_TRUE(m_peer->StreamBroken());
}

}  // namespace
