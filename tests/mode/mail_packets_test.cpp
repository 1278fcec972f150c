// The mail packets as the scripted map server sends them and the mail
// requests as it receives them: the lists fill the three boxes (the first
// copy of a mail id stays, a first page replaces only its own box), the read
// answer stores the contents and the attached items, the results settle the
// attachment flags and report their lines; counts, lengths and items that do
// not fit are cut off at the last whole record or drop the packet.

#include "mode/packets/mail_packets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "session/session_instance.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/mail/mail_wnds.h"
#include "windows/mail_data_mgr.h"
#include "windows/windows_host.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kNow = 1700000000;  // the manual clock's seconds
std::vector<std::string> s_boxes;     // the texts of the modal boxes shown

struct Entry {
  int64_t id;
  uint8_t opened, flags;
  std::string sender, title;
  int32_t remaining;
};

void AddEntry(PacketWriter& p, const Entry& e) {
  p.U64(static_cast<uint64_t>(e.id)).U8(e.opened).U8(e.flags).Fixed(e.sender, 24).U32(0xDEADBEEF).I32(e.remaining);
  p.U16(static_cast<uint32_t>(e.title.size())).Text(e.title);
}

Bytes List(uint16_t id, uint8_t box, uint8_t received, const std::vector<Entry>& entries, int count = -1) {
  PacketWriter p = VarPkt(id);
  p.U8(box).U8(count < 0 ? static_cast<uint32_t>(entries.size()) : static_cast<uint32_t>(count)).U8(received);
  for (const Entry& e : entries) AddEntry(p, e);
  return p.Finish();
}

// An attached item record: amount, id, identified, options from the first.
Bytes ItemRecord(uint16_t amount, uint16_t itemId, uint16_t option, uint16_t view = 0, uint16_t bind = 0) {
  PacketWriter r(amount);  // the record starts with the amount
  r.U16(itemId).U8(1).U8(0).U8(4).U16(0).U16(0).U16(0).U16(0).U32(0).U8(4).U16(view).U16(bind);
  r.U16(option).U16(7).U8(1).Zeros(20);
  return r.Finish();
}

class MailPacketsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    ASSERT_TRUE(CMailDataMgr::CreateInstance());
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    const char words[] = "ugly#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
    SessionStatus().SetCharacterName("Ilsa");
    s_boxes.clear();
    UIWindowsHost host;
    host.messageBox = [](const char* text, const char*, bool, int, int) {
      s_boxes.push_back(text);
      return kMsgBoxOk;
    };
    SetUIWindowsHost(host);
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    SetUIWindowsHost({});
    CMailDataMgr::DestroyInstance();
    UIWindowMgr::DestroyInstance();
    DestroySession();
    g_forbiddenWordFilter.Clear();
    ClearMsgStringTable();
  }
  // The server sends the packet; the game mode's table hands it on.
  void Deliver(const Bytes& packet) {
    const std::vector<uint8_t> received = Receive(packet);
    EXPECT_EQ(m_mode.DispatchPacket(received.data(), received.size()), CGameMode::DispatchResult::kHandled);
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  static CMailDataMgr& Data() { return *CMailDataMgr::GetInstance(); }
  static std::vector<int64_t> Ids(int box) {
    std::vector<int64_t> ids;
    for (const auto& [id, mail] : *Data().GetBox(box)) ids.push_back(id);
    return ids;
  }

  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
};

TEST_F(MailPacketsTest, ListsFillTheirBoxesAndTheFirstCopyOfAnIdStays) {
  Deliver(List(0x09f0, 0, 0, {{500, 0, 2, "Rolf", "Hello", 3600}, {900, 1, 0, "Mara", "", 60}}));
  // The same id again, in a later page and as a new mail: the first header stays.
  Deliver(List(0x09f0, 0, 1, {{500, 1, 0, "Evil", "Changed", 10}, {700, 0, 4, "Kim", "Items", 120}}));
  PacketWriter news = VarPkt(0x0ac2);
  news.U8(1);
  for (const auto& [box, e] : std::vector<std::pair<uint8_t, Entry>>{{0, {500, 1, 0, "Evil", "Again", 5}},
                                                                     {1, {42, 0, 0, "GM", "Notice", 86400}},
                                                                     {7, {43, 0, 0, "X", "Y", 1}}}) {
    news.U8(box).U64(static_cast<uint64_t>(e.id)).U8(e.opened).U8(e.flags).Fixed(e.sender, 24).I32(e.remaining);
    news.U16(static_cast<uint32_t>(e.title.size())).Text(e.title);
  }
  Deliver(news.Finish());

  EXPECT_EQ(Ids(0), (std::vector<int64_t>{900, 700, 500}));  // newest first
  const CMailInfo* first = Data().Find(0, 500);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title, "Hello");
  EXPECT_FALSE(first->opened);
  EXPECT_EQ(first->attachFlags, 2);
  EXPECT_EQ(first->sender.size(), 24u);  // the field as it came
  EXPECT_EQ(first->SenderText(), "Rolf");
  EXPECT_EQ(first->expiryTime, kNow + 3600);
  EXPECT_EQ(Data().Find(0, 900)->title, "");  // an empty title and the next entry 44 bytes on
  EXPECT_EQ(Ids(1), std::vector<int64_t>{42});
  EXPECT_TRUE(Ids(2).empty());  // box 7 is no box
  EXPECT_TRUE(Data().m_listReceived);

  // A first page replaces only its own box.
  Deliver(List(0x0a7d, 1, 1, {{44, 0, 0, "GM", "New", 100}}));
  EXPECT_EQ(Ids(1), std::vector<int64_t>{44});
  EXPECT_EQ(Ids(0), (std::vector<int64_t>{900, 700, 500}));
  EXPECT_EQ(Data().m_currentBox, 1);
  EXPECT_EQ(Data().LowestId(0), 500);
  EXPECT_EQ(Data().LowestId(2), 0);
}

TEST_F(MailPacketsTest, ListsThatDoNotFitKeepOnlyTheirWholeEntries) {
  // Three promised, two came: both are kept, nothing is read past the end.
  Deliver(List(0x09f0, 0, 1, {{10, 0, 0, "A", "one", 60}, {11, 0, 0, "B", "two", 60}}, 3));
  EXPECT_EQ(Ids(0), (std::vector<int64_t>{11, 10}));
  // A title length beyond the packet, and a negative one, end the list there.
  PacketWriter over = VarPkt(0x09f0);
  over.U8(2).U8(2).U8(1);
  AddEntry(over, {20, 0, 0, "C", "fine", 60});
  over.U64(21).U8(0).U8(0).Fixed("D", 24).U32(0).I32(60).U16(400).Text("short");
  Deliver(over.Finish());
  EXPECT_EQ(Ids(2), std::vector<int64_t>{20});
  PacketWriter negative = VarPkt(0x0ac2);
  negative.U8(0).U8(0).U64(30).U8(0).U8(0).Fixed("E", 24).I32(60).U16(0xFFFF).Text("x");
  Deliver(negative.Finish());
  EXPECT_EQ(Data().Find(0, 30), nullptr);
}

TEST_F(MailPacketsTest, TheReadAnswerStoresTheContentsAndRefusesABodyOverItsLength) {
  Deliver(List(0x09f0, 0, 1, {{500, 0, 6, "Rolf", "Gift", 3600}}));
  const Bytes items = [] {
    Bytes b = ItemRecord(3, 501, 0, 1234, 2);
    const Bytes unknown = ItemRecord(1, 65000, 12);  // no such item in the tables
    b.insert(b.end(), unknown.begin(), unknown.end());
    return b;
  }();
  auto answer = [&](int64_t id, const std::string& text, int16_t declared, uint8_t count, const Bytes& records) {
    return VarPkt(0x09eb)
        .U8(0)
        .U64(static_cast<uint64_t>(id))
        .U16(static_cast<uint16_t>(declared))
        .U64(2500)
        .U8(count)
        .Text(text)
        .Bytes(records)
        .Finish();
  };
  // A text length beyond the packet, and more items than came: dropped whole.
  Deliver(answer(500, "hi", 300, 2, items));
  Deliver(answer(500, "hi", 2, 3, items));
  EXPECT_EQ(Data().m_currentMailId, 0);
  EXPECT_FALSE(Data().Find(0, 500)->opened);

  // Another player's text with format and link marks is kept as it came.
  const std::string text = "%s%n <ITEML>zz</ITEML>";
  Deliver(answer(500, text, static_cast<int16_t>(text.size()), 2, items));
  const CMailInfo* mail = Data().Find(0, 500);
  EXPECT_TRUE(mail->opened);
  EXPECT_EQ(mail->text, text);
  EXPECT_EQ(mail->zizu, 2500);
  EXPECT_EQ(mail->itemCount, 2);
  EXPECT_EQ(Data().m_currentMailId, 500);
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_count, 3);
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_itemId, "501");
  // The view number is the one the item windows draw the worn look by.
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_listWord, 1234);
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_wearState, 2);
  EXPECT_EQ(SessionRecords().GetPendingItem(1).m_itemId, "65000");
  EXPECT_EQ(SessionRecords().GetPendingItem(1).m_optionCount, 1);
  EXPECT_EQ(SessionRecords().CountPendingItems(), 2);

  // An answer for a mail not held keeps the current mail and empties the slots.
  Deliver(answer(999, "", 0, 0, {}));
  EXPECT_EQ(Data().m_currentMailId, 999);
  EXPECT_EQ(SessionRecords().CountPendingItems(), 0);
}

TEST_F(MailPacketsTest, ResultsSettleTheFlagsAndDeletesRemoveOrMark) {
  Deliver(List(0x09f0, 0, 1, {{500, 0, 6, "Rolf", "Gift", 3600}, {501, 0, 0, "Rolf", "Plain", 3600}}));
  Deliver(List(0x09f0, 2, 1, {{600, 0, 0, "Kim", "Back", 3600}}));
  struct Case {
    Bytes packet;
    std::vector<std::string> lines;
    uint8_t flags;
  };
  const Case cases[] = {
      {Pkt(0x09f2).U64(500).U8(0).U8(1).Finish(), {GetMsgStr(2592)}, 6},
      {Pkt(0x09f4).U64(500).U8(0).U8(2).Finish(), {GetMsgStr(2590)}, 6},
      {Pkt(0x09f2).U64(500).U8(0).U8(5).Finish(), {}, 6},
      {Pkt(0x09f2).U64(500).U8(0).U8(0).Finish(), {GetMsgStr(2591)}, 4},
      {Pkt(0x09f4).U64(500).U8(0).U8(0).Finish(), {GetMsgStr(2588)}, 0},
      {Pkt(0x09f4).U64(77).U8(0).U8(0).Finish(), {GetMsgStr(2588)}, 0},  // no such mail: only the line
  };
  for (const Case& c : cases) {
    const size_t before = ChatTexts().size();
    Deliver(c.packet);
    const std::vector<std::string> all = ChatTexts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<ptrdiff_t>(before), all.end()), c.lines);
    EXPECT_EQ(Data().Find(0, 500)->attachFlags, c.flags);
  }
  Deliver(Pkt(0x09f6).U8(0).U64(501).Finish());
  Deliver(Pkt(0x09f6).U8(2).U64(600).Finish());
  EXPECT_EQ(Data().Find(0, 501), nullptr);
  ASSERT_NE(Data().Find(2, 600), nullptr);
  EXPECT_TRUE(Data().Find(2, 600)->deleted);
}

TEST_F(MailPacketsTest, MailRequestsArriveAsTheirPackets) {
  MailSendRecord record;
  record.receiverId = 150002;
  record.receiverName = "Rolf";
  record.title = "Hello";
  record.text = "Body";
  record.zizu = 1000;
  m_mode.SendMsg(kReqMailRead, 500, 0);
  m_mode.SendMsg(kReqMailDelete, int64_t{0x1'0000'0001}, 2);
  m_mode.SendMsg(kReqMailAttachItem, 4, 3);
  m_mode.SendMsg(kReqMailDetachItem, 4, 1);
  m_mode.SendMsg(kReqMailCancel);
  m_mode.SendMsg(kReqMailSend, reinterpret_cast<intptr_t>(&record));
  record.title = "so ugly";
  m_mode.SendMsg(kReqMailSend, reinterpret_cast<intptr_t>(&record));  // refused with a box
  const std::vector<Bytes> expected = {
      Pkt(0x09ea).U8(0).U64(500).Finish(),
      Pkt(0x09f5).U8(2).U64(0x1'0000'0001).Finish(),  // the whole 64-bit id
      Pkt(0x0a04).U16(4).U16(3).Finish(),
      Pkt(0x0a06).U16(4).U16(1).Finish(),
      Pkt(0x0a03).Finish(),
      VarPkt(0x0a6e)
          .Fixed("Rolf", 24)
          .Fixed("Ilsa", 24)
          .U64(1000)
          .U16(6)
          .U16(5)
          .U32(150002)
          .Text("Hello")
          .U8(0)
          .Text("Body")
          .U8(0)
          .Finish(),
  };
  EXPECT_EQ(Received(), expected);
  EXPECT_EQ(s_boxes, std::vector<std::string>{GetMsgStr(3028)});
}

}  // namespace

namespace {

TEST_F(MailPacketsTest, TheComposeWindowOpensOnTheAnswerAndItsChecksReachTheServer) {
  RegisterMailWindows(*UIWindowMgr::GetInstance());
  SetGameModeState(&m_mode);
  Deliver(Pkt(0x0a12).Fixed("Rolf", 24).U8(0).Finish());  // refused
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndMailCompose), nullptr);
  Deliver(Pkt(0x0a12).Fixed("Rolf", 24).U8(1).Finish());
  auto* compose = dynamic_cast<UITqdexComposeWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndMailCompose));
  ASSERT_NE(compose, nullptr);
  EXPECT_EQ(compose->m_nameBox->m_text, "Rolf");
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlCheckName);
  compose->m_nameBox->m_text = std::string(24, 'n');  // too long: only the lines
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlCheckName);
  Deliver(Pkt(0x0a51).U32(0).U16(0).U16(0).Fixed("", 24).Finish());
  Deliver(Pkt(0x0a51).U32(150002).U16(7).U16(55).Fixed("Rolf", 24).Finish());
  EXPECT_EQ(compose->m_receiverId, 150002);
  EXPECT_EQ(compose->m_receiverBox->m_text, "Rolf");
  // The server refuses the mail: the compose window's items go back.
  Deliver(Pkt(0x09ed).U8(2).Finish());
  const std::vector<Bytes> expected = {Pkt(0x0a13).Fixed("Rolf", 24).Finish(), Pkt(0x0a03).Finish()};
  EXPECT_EQ(Received(), expected);
  const std::vector<std::string> lines = ChatTexts();
  const std::vector<std::string> wanted = {GetMsgStr(2604), GetMsgStr(2599), GetMsgStr(2595), GetMsgStr(2615),
                                           GetMsgStr(2603)};
  EXPECT_EQ(lines, wanted);
  UIWindowMgr::GetInstance()->DeleteAllWindows();
  SetGameModeState(nullptr);
}

}  // namespace
