// The service and sub-service lists from the client information, the
// request messages, and the small utilities of the character windows.

#include <cstring>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/mode_draw_host.h"
#include "app/run_report.h"
#include "login_fixture.h"
#include "mode/login_host.h"
#include "mode/login_windows.h"
#include "platform/message_box.h"
#include "session/login_records.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "session/tip_lists.h"
#include "tools/login_data_writer.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/list_box_variants.h"
#include "ui/language.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace logintest {
namespace {

using testsupport::VarPkt;

UISelectServerWnd* ListWindow() {
  return dynamic_cast<UISelectServerWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndSelectServer));
}

const char kTwoServices[] = R"(<?xml version="1.0" encoding="euc-kr" ?>
<clientinfo>
  <servicetype>thai</servicetype>
  <servertype>primary</servertype>
  <connection>
    <display>North</display><balloon>The northern servers</balloon><address>127.0.0.2</address><port>7001</port>
    <subconnection><display>North A</display><balloon>a</balloon><address>127.0.0.3</address><port>7003</port></subconnection>
    <subconnection><display>North B</display><address>127.0.0.4</address><port>7004</port></subconnection>
  </connection>
  <connection>
    <display>South</display><desc>warm</desc><address>127.0.0.5</address><port>7005</port>
  </connection>
</clientinfo>
)";

class ServiceLists : public LoginFixture {};

TEST_F(ServiceLists, TheServiceListShowsEachConnectionWithItsBalloon) {
  LoadClientInfoFromText(kTwoServices);
  Start(kLoginServiceList);
  UISelectServerWnd* list = ListWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetRequestCode(), kLoginMsgChooseConnection);
  EXPECT_EQ(list->GetChoiceName(), "NUMACCOUNT");
  EXPECT_EQ(list->GetList()->m_items, (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(list->GetList()->m_hoverTexts, (std::vector<std::string>{"The northern servers", ""}));
  EXPECT_EQ(m_mode->GetConnections()[1].desc, "warm");
}

TEST_F(ServiceLists, ServiceTypeFiveGoesOnToTheSubServicesAndReadsTheChosenOne) {
  ResetRunReport();
  plat::ClearMessageBoxLog();
  LoadClientInfoFromText(kTwoServices);
  Start(kLoginServiceList);
  m_mode->SendMsg(kLoginMsgChooseConnection, 0);
  ASSERT_TRUE(RunToState(kLoginSubServiceList));
  EXPECT_EQ(g_serverAddress, "127.0.0.2");
  EXPECT_EQ(ListWindow()->GetList()->m_items, (std::vector<std::string>{"North A", "North B"}));
  EXPECT_EQ(ListWindow()->GetRequestCode(), kLoginMsgChooseSubConnection);
  m_mode->SendMsg(kLoginMsgChooseSubConnection, 1);
  ASSERT_TRUE(RunUntil([&] { return !m_mode->IsLooping(); }));  // state 3 without a token quits
  EXPECT_EQ(g_serverAddress, "127.0.0.4");
  EXPECT_EQ(g_serverPort, "7004");
  // The player is told why, in a box and on the run's report line.
  const std::vector<plat::MessageBoxRecord> boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].textUtf8.find("-t:<token> <account> <one character> <account type>"), std::string::npos);
  EXPECT_EQ(RunReportLine(),
            "tolvaren: reached the service list; ended: no launcher token (start with -t:<token> <account> <one "
            "character> <account type> on the command line)");
}

// Cancel on the replay list goes back to the login step, which a replay
// start never takes: the program ends there, without the launcher token's
// box (the player never asked to log in).
TEST_F(ServiceLists, CancelOnTheReplayListEndsAReplayStartWithoutTheTokensBox) {
  ResetRunReport();
  plat::ClearMessageBoxLog();
  g_isReplayMode = true;
  Start(kLoginReplayList);
  m_mode->SendMsg(kLoginMsgBack);
  const bool ended = RunUntil([&] { return !m_mode->IsLooping(); });
  g_isReplayMode = false;
  ASSERT_TRUE(ended);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(RunReportLine(),
            "tolvaren: reached the replay list; ended: the replay list was left (its Cancel ends a replay start)");
}

TEST_F(ServiceLists, TheUaeServiceSwitchesTheLanguageFolderByTheChosenConnection) {
  UseLanguageObjects(true);
  std::string info = kTwoServices;
  info.replace(info.find("thai"), 4, "uae");
  LoadClientInfoFromText(info);
  Start(kLoginNotice);
  m_mode->SendMsg(kLoginMsgChooseConnection, 1);
  ASSERT_NE(g_currentLanguage, nullptr);
  EXPECT_EQ(g_currentLanguage->GetLanguageFolder(), "uae\\");
  EXPECT_EQ(g_currentLanguage->GetLanguageId(), 1);
  EXPECT_EQ(g_altLanguageSelected, 1);  // the tip of the day's file
  EXPECT_TRUE(IsChatRightToLeft());     // the chat rows are right-aligned
  m_mode->SendMsg(kLoginMsgChooseConnection, 0);
  EXPECT_EQ(g_currentLanguage->GetLanguageFolder(), "english\\");
  EXPECT_EQ(g_currentLanguage->GetLanguageId(), 9);
  EXPECT_EQ(g_altLanguageSelected, 0);
  EXPECT_FALSE(IsChatRightToLeft());
  EXPECT_EQ(m_mode->GetPendingState(), kLoginStart);
  ClientInfo::Reset();  // gives the language objects back
  UseLanguageObjects(false);
}

TEST_F(ServiceLists, AConnectionWithoutSubEntriesOrOutOfRangeGivesItsOwnLineOrNone) {
  LoadClientInfoFromText(kTwoServices);
  Start(kLoginServiceList);
  EXPECT_TRUE(m_mode->LoadServerList(1));
  ASSERT_EQ(m_mode->GetSubConnections().size(), 1u);
  EXPECT_EQ(m_mode->GetSubConnections()[0].display, "South");
  Start(kLoginServiceList);
  EXPECT_TRUE(m_mode->LoadServerList(5));
  EXPECT_TRUE(m_mode->GetSubConnections().empty());
}

TEST_F(ServiceLists, HiddenListsAndAMissingFileGoStraightToTheLogin) {
  LoadClientInfoFromText(
      std::string(kTwoServices).replace(std::string(kTwoServices).find("<connection>"), 0, "<hideaccountlist/>"));
  UseAccountServer(5);
  g_useLoginToken = true;
  Start(kLoginServiceList);
  Frames(2);
  EXPECT_EQ(ListWindow(), nullptr);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginAccount);  // 2 -> 3 -> 4 with the token
  ClientInfo::Reset();
  Start(kLoginServiceList);
  Frames(2);
  EXPECT_FALSE(m_mode->IsLooping());  // no file: the login step, no token left: quit
}

TEST_F(ServiceLists, AServerOfKindThreeCannotBeEnteredAndMinusOneIsIgnored) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(
      AcceptPacket(4, 1, 2, 3, 0,
                   {ServerRecordBytes("127.0.0.1", 1, "Closed", 0, 3),
                    ServerRecordBytes("127.0.0.1", 9000, "Open%s%d", 0, 0, 0, "localhost:9001")}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  m_mode->SendMsg(kLoginMsgChooseServer, -1);
  EXPECT_EQ(m_mode->GetPendingState(), -1);
  m_mode->SendMsg(kLoginMsgChooseServer, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(764)});
  EXPECT_EQ(m_mode->GetPendingState(), kLoginServerList);
  m_mode->SendMsg(kLoginMsgChooseServer, 1);
  EXPECT_EQ(m_mode->GetPendingState(), kLoginCharServer);
  EXPECT_STREQ(g_loginShared.charServer.ip, "127.0.0.1");
  EXPECT_EQ(g_loginShared.charServer.port, 9000);
  EXPECT_STREQ(g_loginShared.charServer.hostPort, "localhost:9001");
  EXPECT_EQ(SessionLoginData().serverName, "Open%s%d");  // shown as written
  EXPECT_FALSE(g_loginShared.offerReturnEnabled);
}

// A screenshot names the chosen server in its file name and in its "is
// Saved." line; escapes, bells and line breaks in the server's name become
// '_' there, so neither the file system nor the chat window gets them.
TEST_F(ServiceLists, AScreenshotNamesTheChosenServerWithoutItsControlBytes) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(
      AcceptPacket(4, 1, 2, 3, 0, {ServerRecordBytes("127.0.0.1", 9000, "Ir\x1b[2Jis\x07\n:")}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  m_mode->SendMsg(kLoginMsgChooseServer, 0);
  ASSERT_EQ(SessionLoginData().serverName, "Ir\x1b[2Jis\x07\n:");

  const std::string savedFolder = g_programFolder;
  const ModeDrawHost savedHost = GetModeDrawHost();
  testsupport::TempDir folder;
  g_programFolder = folder.Path();
  std::vector<std::string> saved, lines;
  GetModeDrawHost().saveScreenshot = [&](const std::string& name, const std::string&) {
    saved.push_back(name);
    return true;
  };
  GetModeDrawHost().chatLine = [&](const std::string& text, uint32_t) { lines.push_back(text); };
  m_mode->SendMsg(kModeMsgScreenShot);
  m_mode->ProcessScreenShot();
  GetModeDrawHost() = savedHost;
  g_programFolder = savedFolder;

  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(saved[0].find("\\screenIr_[2Jis___"), std::string::npos) << saved[0];
  EXPECT_EQ(lines[0], saved[0] + " is Saved.");
  for (const char c : lines[0]) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << lines[0];
}

TEST_F(ServiceLists, AnUnusableServerAddressFailsTheConnectWithItsBox) {
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(
      AcceptPacket(4, 1, 2, 3, 0,
                   {ServerRecordBytes("127.0.0.1", 0, "NoPort"),
                    ServerRecordBytes("127.0.0.1", 5, "Bad", 0, 0, 0, "no.such.host.invalid:abc")}));
  Start(kLoginStart);
  ASSERT_TRUE(RunToState(kLoginServerList));
  for (int server : {0, 1}) {
    m_boxes.clear();
    m_mode->SendMsg(kLoginMsgChooseServer, server);
    Frames(2);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1)}) << server;
    ASSERT_TRUE(RunUntil([&] { return m_mode->GetSubMode() == kLoginStart || !m_mode->IsLooping(); }));
    m_mode->SendMsg(kLoginMsgSetPending, kLoginServerList);
    Frames(1);
  }
}

// --- Request messages ---

class RequestMessages : public LoginFixture {};

TEST_F(RequestMessages, TheNoticeGoesOnOrQuitsByTheButton) {
  Start(kLoginNotice);
  EXPECT_EQ(MessagesTo(kWndNoticeConfirm, kMsgLoginRequest).at(0).a, kLoginMsgNoticeConfirmed);
  m_mode->SendMsg(kLoginMsgNoticeConfirmed, 0, 195);
  EXPECT_EQ(m_mode->GetPendingState(), kLoginServiceList);
  m_mode->SendMsg(kLoginMsgNoticeConfirmed, 0, 178);
  EXPECT_FALSE(m_mode->IsLooping());
}

TEST_F(RequestMessages, TheAgreementScreenIsLaidOut) {
  Start(kLoginAgreement);
  const auto bitmaps = MessagesTo(kWndSayDialog, kMsgLoginButtonBitmap);
  ASSERT_EQ(bitmaps.size(), 2u);
  EXPECT_EQ(bitmaps[0].a, 178);
  EXPECT_EQ(bitmaps[0].textB, "btn_disagree");
  EXPECT_EQ(bitmaps[1].textB, "btn_agree");
  EXPECT_EQ(MessagesTo(kWndSayDialog, kMsgSayDialogText).at(0).c, 58);  // the wrap length
  UIWindow* say = UIWindowMgr::GetInstance()->GetWindow(kWndSayDialog);
  EXPECT_EQ(say->m_x, (1024 - 640) / 2 + 120);
  EXPECT_EQ(say->m_w, 400);
}

TEST_F(RequestMessages, PointerAnswersAndTheirEmptyCases) {
  Start(kLoginNotice);
  EXPECT_EQ(m_mode->SendPointerMsg(kLoginMsgLastChar), 0);
  EXPECT_EQ(m_mode->SendPointerMsg(kLoginMsgFindSlot, 3), 0);
  m_mode->SendMsg(kLoginMsgSetEditText, reinterpret_cast<intptr_t>("hello"));
  EXPECT_STREQ(reinterpret_cast<const char*>(m_mode->SendPointerMsg(kLoginMsgGetEditText)), "hello");
  const int32_t values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  m_mode->SendMsg(kLoginMsgSetMakeParams, reinterpret_cast<intptr_t>(values));
  EXPECT_EQ(reinterpret_cast<const int32_t*>(m_mode->SendPointerMsg(kLoginMsgGetMakeParams))[7], 8);
  // A window closed with "back" outside the character list does nothing.
  m_mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgBack);
  EXPECT_EQ(m_mode->GetPendingState(), -1);
  // The menu line does nothing without the select window.
  m_mode->SendMsg(kLoginMsgCharMenuLine, 0);
  EXPECT_TRUE(MessagesTo(kWndNewSelectChar).empty());
}

TEST_F(RequestMessages, TheBillingTextFollowsTheSlotBlock) {
  LoadMsgTableWith({{534, "%d:%d:%d left"}});
  g_loginShared.charServer = m_servers.character.Address();
  m_servers.character.OnAccept({0, 0, 0, 0});
  // Kind 200 with A = 3725 seconds, in network byte order.
  PacketWriter list = VarPkt(0x006b);
  list.U8(0).U32(0xC8000000).U8(0).U8(0).U8(0x0E).U8(0x8D).Zeros(4 + 7 + 3);
  m_servers.character.Expect(0x0065).Reply(list.Finish());
  Start(kLoginCharServer);
  ASSERT_TRUE(RunUntil([&] { return m_servers.character.Done() && m_mode->GetSlotInfo()[4] == 0xC8; }));
  char text[256] = {};
  m_mode->SendMsg(kLoginMsgBillingText, reinterpret_cast<intptr_t>(text));
  EXPECT_STREQ(text, "1:2:5 left");
}

// --- Character menu, slots and job names ---

class CharacterUtilities : public LoginFixture {};

TEST_F(CharacterUtilities, TheMenuCollectsItsActionsAndMapsLinesToButtons) {
  Start(kLoginNotice);
  UIWindowMgr::GetInstance()->MakeWindow(kWndNewSelectChar);
  EXPECT_TRUE(m_mode->ShowCharMenu('/', false));
  EXPECT_TRUE(m_mode->ShowCharMenu('/', false));
  EXPECT_EQ(m_mode->GetCharMenuActions().size(), 1u);
  EXPECT_TRUE(m_mode->ShowCharMenu('-', false));
  EXPECT_TRUE(m_mode->ShowCharMenu('.', true));
  EXPECT_EQ(m_mode->GetCharMenuActions(), (std::vector<int32_t>{'-', '.'}));
  m_mode->SendMsg(kLoginMsgCharMenuLine, 1);
  const auto pressed = MessagesTo(kWndNewSelectChar, kMsgButtonClick);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].a, kSelectCharMoveHere);
  EXPECT_FALSE(m_mode->ShowCharMenu('x', false));
}

TEST_F(CharacterUtilities, TheHighestSlotAndTheUserCountWording) {
  g_loginShared.charServer = m_servers.character.Address();
  m_servers.character.OnAccept({0, 0, 0, 0});
  PacketWriter list = VarPkt(0x0448);
  for (const auto& [id, slot] : std::vector<std::pair<int, int>>{{1, 0}, {2, 5}, {3, 2}}) {
    list.Bytes(CharRecordBytes(CharSpec{id, static_cast<uint8_t>(slot), "x"}));
  }
  m_servers.character.Expect(0x0065).Reply(list.Finish());
  Start(kLoginCharServer);
  EXPECT_EQ(m_mode->GetHighestSlot(), -1);
  ASSERT_TRUE(RunToState(kLoginCharSelect));
  EXPECT_EQ(m_mode->GetHighestSlot(), 5);
  EXPECT_STREQ(GetUserCountText(1000), GetMsgStr(825));
  EXPECT_STREQ(GetUserCountText(1001), GetMsgStr(826));
  EXPECT_STREQ(GetUserCountText(10000), GetMsgStr(828));
  EXPECT_STREQ(GetUserCountText(10001), GetMsgStr(829));
}

struct JobNameCase {
  int serviceType;
  bool male;
  int job;
  std::string name;
};

class JobNames : public LoginFixture, public ::testing::WithParamInterface<JobNameCase> {};

TEST_P(JobNames, DependOnServiceAndSex) {
  const JobNameCase& c = GetParam();
  g_serviceType = c.serviceType;
  SetSexDependentJobNames(c.male);
  EXPECT_STREQ(SessionNameTables().JobNameTable().at(static_cast<size_t>(c.job)), c.name.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Services, JobNames,
    ::testing::Values(JobNameCase{12, false, 24, "Justiceira"}, JobNameCase{12, true, 4039, "Mini S?io"},
                      JobNameCase{12, false, 4039, "Mini S?ia "}, JobNameCase{1, false, 4046, "TaeKwon Girl"},
                      JobNameCase{1, true, 4050, "Bongun"}, JobNameCase{5, true, 0, "NO MSG : 861"},
                      JobNameCase{0, true, 4046, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"}));

TEST_F(CharacterUtilities, TheReplaysSexSetsTheSessionAndTheNames) {
  g_serviceType = 1;
  Start(kLoginNotice);
  EXPECT_TRUE(m_mode->SetSexAndJobNames(0));
  EXPECT_EQ(SessionStatus().GetSex(), 0);
  EXPECT_STREQ(SessionNameTables().JobNameTable().at(4050), "Munak");
}

}  // namespace
}  // namespace logintest
