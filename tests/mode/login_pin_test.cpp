// The second password, the rename answers and the zone choice, against the
// character server.

#include "app/globals.h"
#include "login_fixture.h"
#include "mode/login_host.h"
#include "mode/login_windows.h"
#include "session/session_status.h"
#include "ui/controls/list_box_variants.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace logintest {
namespace {

using testsupport::Pkt;
using testsupport::VarPkt;

class CharServerExtras : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    SessionStatus().m_accountId = 77;
    g_loginShared.charServer = m_servers.character.Address();
    m_servers.character.OnAccept({0, 0, 0, 0});
    PacketWriter list = VarPkt(0x0448);
    list.Bytes(CharRecordBytes(CharSpec{500, 0, "first"})).Bytes(CharRecordBytes(CharSpec{501, 1, "second"}));
    m_servers.character.Expect(0x0065).Reply(list.Finish());
    Start(kLoginCharServer);
    ASSERT_TRUE(RunToState(kLoginCharSelect));
    m_windowLog.clear();
  }
  // Sends bytes from the character server and runs until they are handled.
  void Serve(const Bytes& packet, int frames = 40) {
    m_servers.character.Push(packet);
    RunUntil([&] { return m_servers.character.Done(); });
    Frames(frames);
  }
  std::vector<intptr_t> SelectButtons() const {
    std::vector<intptr_t> out;
    for (const WindowMessage& m : MessagesTo(kWndNewSelectChar, kMsgButtonClick)) out.push_back(m.a);
    return out;
  }
};

struct PinCase {
  int state;
  int mode;         // second-password mode afterwards
  int window;       // the password window state 7 shows, -1 none
  std::string box;  // empty: none
};

class SecondPassword : public CharServerExtras, public ::testing::WithParamInterface<PinCase> {};

TEST_P(SecondPassword, TheStateChoosesTheModeAndTheWindow) {
  const PinCase& c = GetParam();
  Serve(Pkt(0x08b9).U32(0xABCD).U32(0x1234).U16(c.state).Finish());
  EXPECT_EQ(g_loginShared.keypadSeed, 0xABCDu);
  EXPECT_EQ(g_loginShared.secondPasswordMode, c.mode);
  ASSERT_EQ(m_mode->GetSubMode(), kLoginCharSelect);
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const bool input = mgr->GetWindow(kWndSecondPasswordInput) != nullptr;
  const bool edit = mgr->GetWindow(kWndSecondPasswordEdit) != nullptr;
  EXPECT_EQ(input, c.window == kWndSecondPasswordInput);
  EXPECT_EQ(edit, c.window == kWndSecondPasswordEdit);
  if (c.box.empty()) {
    EXPECT_TRUE(m_boxes.empty());
  } else {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
  }
}

INSTANTIATE_TEST_SUITE_P(States, SecondPassword,
                         ::testing::Values(PinCase{0, 0, -1, ""}, PinCase{1, 2, kWndSecondPasswordInput, ""},
                                           PinCase{2, 4, kWndSecondPasswordEdit, ""},
                                           PinCase{3, 3, kWndSecondPasswordInput, ""},
                                           PinCase{4, 5, kWndSecondPasswordEdit, ""}, PinCase{7, 1, -1, ""}));

TEST_F(CharServerExtras, ModeFourPressesTheEditWindowsButtonsAndSetsTheKeypadFlag) {
  Serve(Pkt(0x08b9).U32(1).U32(0x5555).U16(2).Finish());
  EXPECT_EQ(g_loginShared.keypadValue, 0x5555u);
  EXPECT_TRUE(g_loginShared.keypadMode);
  const auto pressed = MessagesTo(kWndSecondPasswordEdit, kMsgButtonClick);
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_EQ(pressed[0].a, 269);
  EXPECT_EQ(pressed[1].a, 161);
  EXPECT_EQ(pressed[1].b, 1);
}

// The answer to the edit window's step-0 packet closes the keypad, whose
// keys went off when the PIN was sent, so the character list takes input
// again; a refusal brings a fresh keypad with the list.
TEST_F(CharServerExtras, TheEditWindowsAnswerClosesItsKeypad) {
  struct Case {
    uint16_t result;
    int box;
    bool freshKeypad;
  };
  for (const Case& c : {Case{0, 1890, false}, Case{1, 1894, true}}) {
    SCOPED_TRACE(c.result);
    Serve(Pkt(0x08b9).U32(1).U32(0x77).U16(4).Finish());  // create a PIN: window 200
    UIWindow* keypad = UIWindowMgr::GetInstance()->GetWindow(kWndSecondPasswordEdit);
    ASSERT_NE(keypad, nullptr);
    m_boxes.clear();
    Serve(Pkt(0x08bd).U16(c.result).U32(0x99).Finish());
    EXPECT_EQ(g_loginShared.keypadSeed, 0x99u);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(c.box)});
    EXPECT_EQ(m_mode->GetSubMode(), kLoginCharSelect);
    UIWindow* now = UIWindowMgr::GetInstance()->GetWindow(kWndSecondPasswordEdit);
    EXPECT_EQ(now != nullptr, c.freshKeypad);
  }
}

TEST_F(CharServerExtras, ThreeWrongSecondPasswordsEndTheProgram) {
  for (int i = 1; i <= 3; ++i) Serve(Pkt(0x08b9).U32(1).U32(0).U16(8).Finish(), i < 3 ? 40 : 5);
  ASSERT_EQ(m_boxes.size(), 3u);
  EXPECT_EQ(m_boxes[0].text, "Wrong second password. 2 tries left.");
  EXPECT_EQ(m_boxes[1].text, "Wrong second password. 1 tries left.");
  EXPECT_EQ(m_boxes[2].text, GetMsgStr(1907));
  EXPECT_FALSE(m_mode->IsLooping());
}

TEST_F(CharServerExtras, TheCountedFormTakesTheServersCount) {
  Serve(Pkt(0x0ae9).U32(1).U32(0).U16(8).U8(2).Finish());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Wrong second password. 2 tries left."});
  Serve(Pkt(0x0ae9).U32(1).U32(0).U16(8).U8(0).Finish(), 5);
  EXPECT_EQ(m_boxes.back().text, GetMsgStr(3454));
  EXPECT_FALSE(m_mode->IsLooping());
}

TEST_F(CharServerExtras, AnErrorStateShowsItsCodeAndStays) {
  Serve(Pkt(0x08b9).U32(1).U32(0).U16(9).Finish());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(GetMsgStr(3201)) + "(9)"});
  EXPECT_EQ(m_mode->GetPendingState(), -1);
}

// The player leaves the first account's character list for the login step
// and another account logs in: none of the first account's records is left
// for the select window.
TEST_F(CharServerExtras, AnotherAccountsLoginLeavesNoCharacterOfTheFirst) {
  ASSERT_EQ(m_mode->GetCharCount(), 2);
  UseAccountServer(0);
  m_servers.account.Expect(0x0825).Reply(AcceptPacket(4, 1, 2000002, 3, 0, {ServerRecordBytes("127.0.0.1", 1, "A")}));
  m_mode->SendMsg(kLoginMsgDisconnect);
  ASSERT_TRUE(RunToState(kLoginServerList));
  EXPECT_EQ(m_mode->GetCharCount(), 0);
  EXPECT_EQ(g_loginShared.charCount, 0);
  for (int i = 0; i < CLoginMode::kMaxChars; ++i) EXPECT_EQ(m_mode->GetChar(i).CharId(), 0) << i;
  EXPECT_EQ(m_mode->SendPointerMsg(kLoginMsgFindSlot, 0), 0);
}

// More characters than the table holds: the first 68 whole records are
// kept and the unified-server choice opens on them.
TEST_F(CharServerExtras, AUnifiedListBeyondTheTableKeepsItsFirstWholeRecords) {
  PacketWriter list = VarPkt(0x028b);
  list.Zeros(20);
  for (int i = 0; i < CLoginMode::kMaxChars + 2; ++i) {
    list.Bytes(CharRecordBytes(CharSpec{9000 + i, static_cast<uint8_t>(i), "c" + std::to_string(i)}));
  }
  Serve(list.Finish());
  ASSERT_EQ(m_mode->GetSubMode(), kLoginUnifiedChoice);
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndSelCharForUServer), nullptr);
  EXPECT_EQ(m_mode->GetCharCount(), CLoginMode::kMaxChars);
  EXPECT_EQ(g_loginShared.charCount, CLoginMode::kMaxChars);
  EXPECT_EQ(m_mode->GetChar(CLoginMode::kMaxChars - 1).CharId(), 9000 + CLoginMode::kMaxChars - 1);
  EXPECT_EQ(m_mode->GetChar(CLoginMode::kMaxChars - 1).Name(), "c67");
}

TEST_F(CharServerExtras, AnUnknownStateClosesTheKeypadsAndReturnsToTheListWithoutSending) {
  Serve(Pkt(0x08b9).U32(1).U32(0x77).U16(1).Finish());
  ASSERT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndSecondPasswordInput), nullptr);
  UIWindowMgr::GetInstance()->MakeWindow(kWndSecondPasswordEdit);
  g_loginShared.secondPasswordMode = 0;  // so that the list comes back without a keypad
  Serve(Pkt(0x08b9).U32(1).U32(0x77).U16(12).Finish());
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndSecondPasswordInput), nullptr);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndSecondPasswordEdit), nullptr);
  EXPECT_EQ(m_mode->GetSubMode(), kLoginCharSelect);
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndNewSelectChar), nullptr);
  EXPECT_TRUE(m_boxes.empty());
  for (uint16_t id : m_servers.character.ReceivedIds()) EXPECT_TRUE(id == 0x0065 || id == 0x0187) << id;
}

TEST_F(CharServerExtras, PasswordResultsCloseTheirWindowsAndEnableTheSelectControl) {
  UIWindowMgr::GetInstance()->MakeWindow(kWndSecondPasswordInput);
  Serve(Pkt(0x08c4).U16(0).U32(9).Finish());
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndSecondPasswordInput), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1901)});
  EXPECT_EQ(g_loginShared.secondPasswordMode, 1);
  EXPECT_EQ(g_loginShared.keypadSeed, 9u);
  const auto control = MessagesTo(kWndNewSelectChar, kMsgSetControlEnabled);
  ASSERT_EQ(control.size(), 1u);
  EXPECT_EQ(control[0].a, kSelectCharPinControl);
  EXPECT_EQ(control[0].b, 1);
  Serve(Pkt(0x08c6).U16(0).Finish());
  EXPECT_EQ(MessagesTo(kWndNewSelectChar, kMsgSetControlEnabled).back().b, 0);
}

TEST_F(CharServerExtras, ARenameIsConfirmedOrTheSelectWindowIsToldOtherwise) {
  g_loginShared.renameCharId = 501;
  g_loginShared.renameName = "newname";
  m_answers = {kBoxAnswerYes};
  m_servers.character.Expect(0x028f);
  Serve(Pkt(0x028e).U16(1).Finish());
  EXPECT_EQ(m_servers.character.ReceivedOf(0x028f).at(0).bytes, Pkt(0x028f).U32(501).Finish());
  EXPECT_TRUE(SelectButtons().empty());
  m_answers = {kBoxAnswerNo};
  Serve(Pkt(0x028e).U16(1).Finish());
  EXPECT_EQ(SelectButtons(), std::vector<intptr_t>{kSelectCharRename});
}

TEST_F(CharServerExtras, RenameNoticesFollowTheirTables) {
  Serve(Pkt(0x0290).U16(0).Finish());
  m_answers = {kBoxAnswerCancel};  // result 0 moves on whatever the answer
  Serve(Pkt(0x0290).U16(0).Finish());
  Serve(Pkt(0x0290).U16(7).Finish());  // no notice of 7 in this form
  Serve(Pkt(0x08fd).U32(2).Finish());
  EXPECT_EQ(SelectButtons(), (std::vector<intptr_t>{kSelectCharRenamed, kSelectCharRenamed, kSelectCharCancel}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{GetMsgStr(1214), GetMsgStr(1214), GetMsgStr(1219)}));
}

TEST_F(CharServerExtras, TheRenamedRecordReplacesThePendingOne) {
  g_loginShared.renameCharId = 501;
  Serve(Pkt(0x08e3).Bytes(CharRecordBytes(CharSpec{501, 1, "renamed", "alberta.gat"})).Finish());
  EXPECT_EQ(m_mode->GetChar(1).Name(), "renamed");
  EXPECT_EQ(m_mode->GetChar(1).MapName(), "alberta.rsw");
  // Another character's record is not taken.
  Serve(Pkt(0x08e3).Bytes(CharRecordBytes(CharSpec{500, 0, "intruder"})).Finish());
  EXPECT_EQ(m_mode->GetChar(0).Name(), "first");
}

Bytes Zones(const std::vector<std::pair<uint32_t, std::string>>& zones, int extra = 0) {
  PacketWriter w = VarPkt(0x0840);
  for (const auto& [state, map] : zones) w.U32(state).Fixed(map, 16);
  w.Zeros(static_cast<size_t>(extra));
  return w.Finish();
}

TEST_F(CharServerExtras, OfferedZonesAreListedAndTheChosenOneIsSent) {
  g_loginShared.current.bytes[118] = 1;
  Serve(Zones({{1, "closed.gat"}, {0, "prontera.gat"}, {0, "geffen.gat"}}));
  ASSERT_EQ(m_mode->GetSubMode(), kLoginZoneChoice);
  ASSERT_EQ(m_mode->GetZones().size(), 2u);
  auto* list = dynamic_cast<UISelectServerWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndSelectServer));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetRequestCode(), kLoginMsgChooseZone);
  EXPECT_EQ(list->GetList()->m_items.size(), 2u);
  m_servers.character.Expect(0x0841);
  m_mode->SendMsg(kLoginMsgChooseZone, 1);
  ASSERT_TRUE(RunUntil([&] { return m_servers.character.Done(); }));
  EXPECT_EQ(m_servers.character.ReceivedOf(0x0841).at(0).bytes, Pkt(0x0841).U8(1).U8(2).Finish());
}

TEST_F(CharServerExtras, NoOpenZoneOrABadZoneListReturnsToTheCharacters) {
  Serve(Zones({{1, "a.gat"}, {3, "b.gat"}}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1811)});
  EXPECT_EQ(m_mode->GetSubMode(), kLoginCharSelect);
  Serve(Zones({{0, "a.gat"}}, 7));
  EXPECT_EQ(m_boxes.back().text, "mismatch MapState size(size = 20)");
  EXPECT_EQ(m_mode->GetSubMode(), kLoginCharSelect);
}

}  // namespace
}  // namespace logintest
