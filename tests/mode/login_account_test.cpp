// The account server: the login requests byte for byte, the acceptance and
// its server list, refusals, notices, time-outs and bad replies.

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/globals.h"
#include "app/partial_shutdown_schedule.h"
#include "app/schedule.h"
#include "app/time_scheduler.h"
#include "login_fixture.h"
#include "mode/login_host.h"
#include "mode/login_windows.h"
#include "net/md5.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "session/login_records.h"
#include "session/session_status.h"
#include "tools/login_data_writer.h"
#include "ui/controls/list_box_variants.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace logintest {
namespace {

using testsupport::CutAt;
using testsupport::Join;
using testsupport::Pkt;
using testsupport::VarPkt;

UISelectServerWnd* ListWindow() {
  return dynamic_cast<UISelectServerWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndSelectServer));
}

std::vector<std::string> ListLines() {
  UISelectServerWnd* list = ListWindow();
  return list && list->GetList() ? list->GetList()->m_items : std::vector<std::string>{};
}

class AccountServer : public LoginFixture {};

TEST_F(AccountServer, TokenLoginIsByteExactAndTheAcceptanceFillsTheServerList) {
  UseAccountServer(0);
  const Bytes accept = AcceptPacket(
      4, 0x11111111, 2000001, 0x22222222, 11,
      {ServerRecordBytes("127.0.0.1", 6121, "Iris", 1, 0, 1), ServerRecordBytes("10.0.0.9", 5121, "Lotus", 2, 3)});
  // The acceptance arrives in three writes, cut inside the header and a record.
  m_servers.account.Expect(0x0825).ReplyPieces(CutAt(accept, {3, 60, 200}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));

  const Bytes expected = VarPkt(0x0825)
                             .U32(7)
                             .U8(0)
                             .Fixed("player1", 51)
                             .Fixed(GetAdapterAddressText(), 17)
                             .Fixed(GetLocalAddressText(), 15)
                             .Text("TOKEN-abc")
                             .Finish();
  ASSERT_EQ(m_servers.account.ReceivedOf(0x0825).size(), 1u);
  EXPECT_EQ(m_servers.account.ReceivedOf(0x0825)[0].bytes, expected);
  EXPECT_EQ(expected.size(), 92u + 9u);
  // Upper-case hexadecimal pairs and a dotted address, each filling its field or less.
  const std::string mac = GetAdapterAddressText();
  ASSERT_EQ(mac.size(), 17u);
  for (size_t i = 0; i < mac.size(); ++i) {
    EXPECT_TRUE(i % 3 == 2 ? mac[i] == '-' : std::isxdigit(static_cast<unsigned char>(mac[i])) && !std::islower(mac[i]))
        << mac;
  }
  unsigned a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(std::sscanf(GetLocalAddressText().c_str(), "%u.%u.%u.%u", &a, &b, &c, &d), 4);
  EXPECT_LE(GetLocalAddressText().size(), 15u);
  EXPECT_TRUE(m_servers.account.Errors().empty());
  // Ids go to the account server unscrambled: the key stream was zeroed.
  EXPECT_EQ(CPacketIdKeyStream::GetInstance()->GetState(), 0u);
  EXPECT_FALSE(g_useLoginToken);  // used once

  EXPECT_EQ(SessionStatus().m_accountId, 2000001);
  EXPECT_EQ(SessionLoginData().loginKey1, 0x11111111u);
  EXPECT_EQ(SessionLoginData().loginKey2, 0x22222222u);
  EXPECT_EQ(SessionStatus().GetSex(), 1);  // 11 means 1
  EXPECT_EQ(SessionLoginData().lastLoginTime, "2026-12-13 10:00:00");
  EXPECT_EQ(m_mode->GetServerCount(), 2);
  EXPECT_EQ(CTolvConnection::GetInstance()->m_socket, plat::kInvalidSocket);  // the account server is done
  const auto lines = ListLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string("^FF7800") + GetMsgStr(3262) + "  ^000000" + GetMsgStr(482) + "Iris");
  EXPECT_EQ(lines[1], std::string("^FF0000") + GetMsgStr(3263) + "  ^000000Lotus" + GetMsgStr(3259));
  EXPECT_EQ(ListWindow()->GetRequestCode(), kLoginMsgChooseServer);
  EXPECT_EQ(ListWindow()->GetChoiceName(), "NUMSERVER");
}

TEST_F(AccountServer, VersionFiveAcceptanceKeepsTheTokenAndMayListNoServer) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(AcceptPacket(5, 1, 2, 3, 0, {}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  EXPECT_EQ(m_mode->GetServerCount(), 0);
  EXPECT_EQ(std::string(SessionLoginData().webToken.begin(), SessionLoginData().webToken.end()), "web-token-012345");
  EXPECT_EQ(SessionLoginData().sharingValue, 7);
  EXPECT_TRUE(ListLines().empty());
}

// A login after another one: what the last acceptance and the steps after
// it left (its web token, the server chosen) is gone;
// the account name typed for this login stays.
TEST_F(AccountServer, ANewAcceptanceKeepsNothingOfTheLastLogin) {
  CSessionLoginData& login = SessionLoginData();
  login.webToken.fill('w');
  login.sharingValue = 7;
  login.serverName = "Lotus";
  login.accountName = "player1";
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(AcceptPacket(4, 1, 2, 3, 0, {}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  EXPECT_EQ(login.webToken, (std::array<uint8_t, 16>{}));
  EXPECT_EQ(login.sharingValue, 0);
  EXPECT_EQ(login.serverName, "");
  EXPECT_EQ(login.accountName, "player1");
  EXPECT_EQ(login.loginKey1, 1u);
}

TEST_F(AccountServer, PlainLoginCarriesTheTypedNameAndPassword) {
  UseAccountServer(1);  // america: 0x0064, client type 1
  m_servers.account.Expect(0x0064);
  Start(kLoginStart);
  m_mode->SendMsg(kLoginMsgUserId, reinterpret_cast<intptr_t>("someone"));
  m_mode->SendMsg(kLoginMsgPassword, reinterpret_cast<intptr_t>("secret"));
  ASSERT_TRUE(RunUntil([&] { return m_servers.account.Done(); }));
  const Bytes expected = Pkt(0x0064).U32(7).Fixed("someone", 24).Fixed("secret", 24).U8(1).Finish();
  EXPECT_EQ(m_servers.account.ReceivedOf(0x0064).at(0).bytes, expected);
  EXPECT_EQ(SessionLoginData().accountName, "someone");
  // The wait box names what the mode waits for.
  const auto waits = MessagesTo(kWndWait, kMsgWaitText);
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits.back().textA, GetMsgStr(122));
  EXPECT_EQ(waits.back().b, 16);
}

struct HashCase {
  int serviceType;
  bool passwordFirst;
  uint16_t request;
};

class HashedLogin : public LoginFixture, public ::testing::WithParamInterface<HashCase> {};

TEST_P(HashedLogin, TheDigestRequestFollowsTheSalt) {
  const HashCase& c = GetParam();
  UseAccountServer(c.serviceType);
  g_passwordEncrypt = true;
  g_passwordEncrypt2 = c.passwordFirst;
  g_isPcRoom = c.serviceType == 5;
  g_loginShared.chosenConnection = 1;
  const Bytes salt = {0x9A, 0x00, 0x41, 0x7F, 0x13};
  m_servers.account.Expect(0x01db).Reply(VarPkt(0x01dc).Bytes(salt).Finish()).Expect(c.request);
  Start(kLoginStart);
  m_mode->SendMsg(kLoginMsgUserId, reinterpret_cast<intptr_t>("hasher"));
  m_mode->SendMsg(kLoginMsgPassword, reinterpret_cast<intptr_t>("pw"));
  ASSERT_TRUE(RunUntil([&] { return m_servers.account.Done(); }));
  g_isPcRoom = false;
  EXPECT_EQ(m_servers.account.ReceivedOf(0x01db).at(0).bytes, Pkt(0x01db).Finish());

  CMD5 md5;
  md5.Init();
  if (c.passwordFirst) md5.Update("pw", 2);
  md5.Update(salt.data(), static_cast<int>(salt.size()));
  if (!c.passwordFirst) md5.Update("pw", 2);
  uint8_t digest[16];
  md5.Final(digest);
  const int clientType = GetClientType(c.serviceType, 0);
  PacketWriter w(c.request);
  w.U32(7).Fixed("hasher", 24).Bytes(digest, 16).U8(clientType);
  if (c.request == 0x01fa) w.U8(1 + 10);  // the chosen connection, plus 10 from a "pc" command line
  if (c.request == 0x027c) w.Zeros(13);
  EXPECT_EQ(m_servers.account.ReceivedOf(c.request).at(0).bytes, w.Finish());
}

INSTANTIATE_TEST_SUITE_P(Roads, HashedLogin,
                         ::testing::Values(HashCase{0, false, 0x01dd}, HashCase{0, true, 0x01dd},
                                           HashCase{5, false, 0x01fa}, HashCase{2, true, 0x027c}));

struct RefusalCase {
  const char* name;
  Bytes packet;
  std::string text;  // the box text
  bool keepsConnection;
};

class Refusals : public LoginFixture, public ::testing::WithParamInterface<int> {};

std::vector<RefusalCase> RefusalCases() {
  return {
      {"code0", Pkt(0x006a).U8(0).Fixed("", 20).Finish(), std::string(GetMsgStr(6)) + "(0)", false},
      {"code18keeps", Pkt(0x006a).U8(18).Fixed("", 20).Finish(), std::string(GetMsgStr(1381)) + "(18)", true},
      // The server's text is shown as text: its "%s" is not filled.
      {"code100text", Pkt(0x083e).U32(100).Fixed("until monday%s", 20).Finish(), "Refused: until monday%s(100)", false},
      {"code9", Pkt(0x006a).U8(9).Fixed("", 20).Finish(), std::string(GetMsgStr(703)) + "(9)", false},
      {"blocked36", Pkt(0x09a5).U8(36).U32(7260).Finish(), "Blocked 2 h 1 min(36)", false},
  };
}

TEST_P(Refusals, ShowTheirTextAndEndTheProgram) {
  LoadMsgTableWith({{809, "Refused: %s"}, {3453, "Blocked %d h %d min"}});
  const RefusalCase c = RefusalCases()[static_cast<size_t>(GetParam())];
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(c.packet);
  bool connectedAtBox = false;
  m_onBox = [&](const BoxRecord&) {
    connectedAtBox = CTolvConnection::GetInstance()->m_socket != plat::kInvalidSocket;
  };
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); })) << c.name;
  ASSERT_EQ(m_boxes.size(), 1u) << c.name;
  EXPECT_EQ(m_boxes[0].text, c.text) << c.name;
  EXPECT_EQ(connectedAtBox, c.keepsConnection) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Codes, Refusals, ::testing::Range(0, 5));

TEST_F(AccountServer, ABlockedAccountIsToldTheHoursAndMinutesLeft) {
  // Text 3453 with "%d" for hours and minutes, minutes rounded up.
  LoadMsgTableWith({{3453, "%d h %d min"}});
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(Pkt(0x09a5).U8(36).U32(2 * 3600 + 61).Finish());
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, "2 h 2 min(36)");
  EXPECT_EQ(m_mode->GetBlockSeconds(), 2 * 3600 + 61);
}

TEST_F(AccountServer, TheThirdWrongPasswordOfServiceZeroShowsTheFixedText) {
  for (int attempt = 1; attempt <= 3; ++attempt) {
    m_boxes.clear();
    UseAccountServer(0);
    m_servers.account.Expect(0x0825).Reply(Pkt(0x006a).U8(1).Fixed("", 20).Finish());
    Start(kLoginStart);
    ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));
    ASSERT_EQ(m_boxes.size(), 1u);
    if (attempt < 3) {
      EXPECT_EQ(m_boxes[0].text, std::string(GetMsgStr(267)) + "(1)");
    } else {
      EXPECT_NE(m_boxes[0].text.find("3"), std::string::npos);
      EXPECT_EQ(m_boxes[0].text.find("(1)"), std::string::npos);
    }
  }
}

// Each shutdown notice shows its box and sets up the countdown to its
// target; a newer notice replaces the countdown before it, so one waits in
// the program's scheduler however many the server sends.
TEST_F(AccountServer, ANewerShutdownNoticeReplacesTheCountdownBeforeIt) {
  // As the start-up chain makes it, for the whole program.
  ASSERT_TRUE(CTimeScheduler::CreateInstance());
  struct Gone {
    ~Gone() { CTimeScheduler::DestroyInstance(); }
  } gone;
  CSchedulerIDAlocator::Reset();
  const int32_t value = 1700000000;  // what the countdown counts from
  UseAccountServer(0);
  // Targets 1,000 and 2,000 seconds after it: the first notices are due at
  // 100 and at 200 seconds (900 and 1,800 seconds before each target).
  m_servers.account.Expect(0x0825).Reply(
      Join({Pkt(0x0986).I32(value + 1000).I32(value).Finish(), Pkt(0x0986).I32(value + 2000).I32(value).Finish()}));
  Start(kLoginStart);
  CTimeScheduler& scheduler = *CTimeScheduler::GetInstance();
  ASSERT_TRUE(RunUntil([&] { return scheduler.FindSchedule(2) != nullptr; }));
  EXPECT_EQ(m_boxes.size(), 2u);
  EXPECT_EQ(scheduler.GetCount(), 1u);
  EXPECT_EQ(scheduler.FindSchedule(1), nullptr);
  const auto* pending = dynamic_cast<const CPartialShutDownSchedule*>(scheduler.FindSchedule(2));
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->GetInterval(), 200);
}

TEST_F(AccountServer, AShortAcceptanceIsRefusedWithABoxAndNothingIsRead) {
  UseAccountServer(0);
  // 0x0ac9 needs 47 bytes of header; this one claims 30.
  m_servers.account.Expect(0x0825).Reply(VarPkt(0x0ac9).Zeros(26).Finish());
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_NE(m_boxes[0].text.find("0x0AC9"), std::string::npos);
  Frames(3);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginAccount);
  EXPECT_EQ(m_mode->GetServerCount(), 0);
}

TEST_F(AccountServer, AServerListWithAPartRecordKeepsTheWholeRecords) {
  UseAccountServer(0);
  Bytes accept =
      AcceptPacket(4, 1, 2, 3, 0, {ServerRecordBytes("127.0.0.1", 1, "A"), ServerRecordBytes("127.0.0.1", 2, "B")});
  accept.insert(accept.end(), 50, 0x41);
  accept[2] = static_cast<uint8_t>(accept.size());
  accept[3] = static_cast<uint8_t>(accept.size() >> 8);
  m_servers.account.Expect(0x0825).Reply(accept);
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  EXPECT_EQ(m_mode->GetServerCount(), 2);
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AccountServer, ANameThatFillsItsFieldStaysInsideIt) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(
      AcceptPacket(4, 1, 2, 3, 0, {ServerRecordBytes("127.0.0.1", 1, std::string(20, 'N'), 9)}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  EXPECT_EQ(m_mode->GetServer(0).Name(), std::string(20, 'N'));
  ASSERT_EQ(ListLines().size(), 1u);
  EXPECT_EQ(ListLines()[0], std::string(20, 'N'));  // load state 9: the name alone
}

TEST_F(AccountServer, AServerThatClosesMidPacketLosesTheConnectionAndTheLoginEnds) {
  UseAccountServer(0);
  const Bytes accept = AcceptPacket(4, 1, 2, 3, 0, {ServerRecordBytes("127.0.0.1", 1, "A")});
  m_servers.account.Expect(0x0825).Reply(Bytes(accept.begin(), accept.begin() + 40)).ThenClose();
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, GetMsgStr(2));
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));  // state 3 without a token quits
  EXPECT_EQ(m_mode->GetServerCount(), 0);
}

TEST_F(AccountServer, AnUnknownIdEmptiesTheQueuesAndTheNextPacketIsLost) {
  UseAccountServer(0);
  const Bytes unknown = VarPkt(0x7777).U16(1).Finish();
  m_servers.account.Expect(0x0825).Reply(testsupport::Join({unknown, Pkt(0x023d).U32(0).Finish()}));
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return m_servers.account.Done(); }));
  Frames(20);
  EXPECT_TRUE(m_boxes.empty());  // 0x023d would have shown text 1020
  EXPECT_EQ(CTolvConnection::GetInstance()->GetRecvQueue().GetSize(), 0);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginAccount);
}

TEST_F(AccountServer, NoticesBeforeTheServerListLeaveTheStateAlone) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(testsupport::Join(
      {Pkt(0x023d).U32(0).Finish(), VarPkt(0x0069).Zeros(43).Finish(), Pkt(0x0ade).U32(42).Finish()}));
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return m_servers.account.Done() && !m_boxes.empty(); }));
  Frames(10);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1020)});
  // The heavy-weight percentage the basic information window compares with.
  EXPECT_EQ(SessionStatus().m_charStatus.weightWarnPercent, 42);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginAccount);
}

// A chatty server's notices each show a box; over a long session the boxes
// the window manager keeps stay a bounded number, the newest.
TEST_F(AccountServer, BoxAfterBoxFromTheServerKeepsABoundedBoxLog) {
  UseAccountServer(0);
  const std::vector<Bytes> notices(400, Pkt(0x023d).U32(0).Finish());
  m_servers.account.Expect(0x0825).Reply(testsupport::Join(notices));
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return m_servers.account.Done() && m_boxes.size() == notices.size(); }));
  const auto& kept = WindowMgr().GetBoxLog();
  EXPECT_EQ(kept.size(), 256u);
  EXPECT_EQ(kept.back().text, GetMsgStr(1020));
}

TEST_F(AccountServer, PacketsHandledWhileABoxIsOpenNeitherStackBoxesNorChangeTheState) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).ReplyPieces({Pkt(0x023d).U32(0).Finish(), Pkt(0x0074).U8(0).Finish()});
  int stateDuringBox = -1, pendingDuringBox = -1;
  bool inBox = false;
  m_onBox = [&](const BoxRecord&) {
    if (inBox) return;
    inBox = true;
    // The box runs frames of the mode; the next packet arrives meanwhile.
    for (int i = 0; i < 2000 && m_mode->GetPendingState() == -1; ++i) {
      m_mode->Step();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    stateDuringBox = m_mode->GetSubMode();
    pendingDuringBox = m_mode->GetPendingState();
  };
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1020)});  // the second box answered at once
  EXPECT_EQ(stateDuringBox, kLoginAccount);
  EXPECT_EQ(pendingDuringBox, kLoginStart);
}

TEST_F(AccountServer, TheDisconnectNoticeEndsTheProgramWithItsText) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(Pkt(0x0081).U8(103).Finish());
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(GetMsgStr(1309)) + "(103)"});
}

TEST_F(AccountServer, TheAccountRefusalNoticeReturnsToTheLoginStep) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(Pkt(0x0aca).U8(6).Finish());
  Start(kLoginStart);
  ASSERT_TRUE(RunUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes[0].text, std::string(GetMsgStr(3201)) + "(6)");
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));  // back at 3, the token is used: quit
  EXPECT_FALSE(g_loginShared.expectRawBytes);
}

}  // namespace
}  // namespace logintest
