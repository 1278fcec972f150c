// The mail windows through the real window manager: the inbox asks for the
// mailboxes when it opens, shows its notice until the list came, pages six
// mails at a time and deletes only mails without attachments; the reading
// window shows the current mail with the buttons its attachments and box
// allow and another player's links only as links; the compose window
// checks the receiver's name and refuses a mail that breaks a rule with
// its line, sending nothing.

#include "windows/mail/mail_wnds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "net/packet_writer.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "support/item_host_fake.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/item_wnd.h"
#include "windows/mail_data_mgr.h"

namespace wtest {
namespace {

class MailWindowsTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    ASSERT_TRUE(CMailDataMgr::CreateInstance());
  }
  void TearDown() override {
    ItemWindowsTest::TearDown();
    CMailDataMgr::DestroyInstance();
  }
  static CMailDataMgr& Data() { return *CMailDataMgr::GetInstance(); }
  static void AddMail(int box, int64_t id, uint8_t flags = 0, const std::string& title = "Title",
                      const std::string& sender = "Rolf", int32_t left = 86400 * 3) {
    CMailInfo mail;
    mail.attachFlags = flags;
    mail.sender = sender + std::string(24 - sender.size(), '\0');
    mail.title = title;
    mail.expiryTime = plat::GetTimeSeconds() + left;
    Data().Insert(box, id, mail);
  }
  std::vector<std::string> LineTexts() {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : ChatSinceMark()) texts.push_back(line.text);
    return texts;
  }
  // The inbox with the list received (the server has answered).
  UITqdexInboxWnd* OpenInbox() {
    auto* inbox = Make<UITqdexInboxWnd>(kWndMailInbox);
    Data().m_listReceived = true;
    inbox->OnDraw();
    return inbox;
  }
  static std::vector<uint8_t> MailboxRequest(uint16_t id, int64_t a, int64_t b, int64_t c) {
    return PacketWriter(id)
        .U64(static_cast<uint64_t>(a))
        .U64(static_cast<uint64_t>(b))
        .U64(static_cast<uint64_t>(c))
        .Finish();
  }
  // A control's place within its window.
  static std::pair<int, int> PlaceIn(const UIWindow* control) { return {control->m_x, control->m_y}; }
  static std::vector<int> RowIds(const UITqdexInboxWnd* inbox) {
    return {std::begin(inbox->m_rowIds), std::end(inbox->m_rowIds)};
  }
};

TEST_F(MailWindowsTest, OpeningTheInboxAsksForTheBoxesFromTheirLowestIds) {
  auto* inbox = Make<UITqdexInboxWnd>(kWndMailInbox);
  ASSERT_NE(inbox, nullptr);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], MailboxRequest(0x0AC0, 0, 0, 0));  // an empty mailbox: three zero ids
  mgr->DeleteWindow(kWndMailInbox);
  for (const int64_t id : {900, 700, 500}) AddMail(kMailBoxDefault, id);
  AddMail(kMailBoxReturn, 300);
  Data().m_listReceived = true;
  Make<UITqdexInboxWnd>(kWndMailInbox);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], MailboxRequest(0x0AC0, 500, 300, 0));  // default, return, admin
  EXPECT_FALSE(Data().m_listReceived);                         // the notice shows until the list comes

  // Until then only the close button answers: it tells the server.
  inbox = Make<UITqdexInboxWnd>(kWndMailInbox);
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlWrite);
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlRefresh);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(packets.size(), 2u);
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlClose);
  EXPECT_EQ(packets.back(), PacketWriter(0x09E9).Finish());
  EXPECT_FALSE(IsOpen(kWndMailInbox));
}

// Until the list came the notice's text breaks into centred lines of the
// box's 248 pixels, 15 pixels apart.
TEST_F(MailWindowsTest, TheWaitingNoticeBreaksIntoCentredLines) {
  std::string table;
  for (int id = 0; id < kMsgStringCount; ++id)
    table += (id == 3190 ? std::string(50, 'a') : "text" + std::to_string(id)) + "#\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  auto* inbox = Make<UITqdexInboxWnd>(kWndMailInbox);
  ASSERT_NE(inbox, nullptr);
  engine.log.clear();
  inbox->OnDraw();
  // 41 letters of 6 pixels fit a line: 246 pixels, then the last 9.
  const auto* first = FindDrawn(std::string(41, 'a'));
  const auto* second = FindDrawn(std::string(9, 'a'));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::make_pair(first->x, first->y), std::make_pair(32, 229));
  EXPECT_EQ(std::make_pair(second->x, second->y), std::make_pair(31 + (248 - 54) / 2, 244));
}

// The two search choices are drawn with the mail folder's search boxes and
// their labels in brown.
TEST_F(MailWindowsTest, TheSearchChoicesUseTheirOwnBoxesAndLabelColour) {
  WriteUiBitmap("basic_interface/tqdexsystem/renewal/checkbox_search_on.bmp", 10, 12, 0xFF102030);
  WriteUiBitmap("basic_interface/tqdexsystem/renewal/checkbox_search_off.bmp", 10, 12, 0xFF405060);
  UITqdexInboxWnd* inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  for (UIRadioBtn* radio : {inbox->m_byTitle, inbox->m_bySender}) {
    engine.log.clear();
    radio->Draw(true);
    const bool on = radio == inbox->m_byTitle;  // the title search is chosen at first
    EXPECT_EQ(radio->m_surface->GetPixel(2, 2) & 0xFFFFFF, on ? 0x102030u : 0x405060u);
    const auto* label = FindDrawn(GetMsgStr(on ? 3192 : 3193));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, 0x654939u);
  }
}

TEST_F(MailWindowsTest, InboxPagesSixMailsAndNextOnTheLastPageDoesNothing) {
  for (int64_t id = 1; id <= 8; ++id) AddMail(kMailBoxDefault, id);
  AddMail(kMailBoxDefault, 9, 0, "Old", "Rolf", 0);  // expired: leaves on the next drawing
  UITqdexInboxWnd* inbox = OpenInbox();
  EXPECT_EQ(Data().Find(0, 9), nullptr);
  EXPECT_EQ(RowIds(inbox), (std::vector<int>{8, 7, 6, 5, 4, 3}));
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlPrevPage);  // page 0: only a repaint
  EXPECT_EQ(inbox->m_page, 0);
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlNextPage);
  inbox->OnDraw();
  EXPECT_EQ(inbox->m_page, 1);
  EXPECT_EQ(RowIds(inbox), (std::vector<int>{2, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(inbox->m_checks[2]->m_show);
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlNextPage);
  EXPECT_EQ(inbox->m_page, 1);

  // The refresh asks again and locks the buttons until the answer.
  packets.clear();
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlRefresh);
  EXPECT_EQ(packets, std::vector<std::vector<uint8_t>>{MailboxRequest(0x0AC1, 1, 0, 0)});
  EXPECT_EQ(inbox->m_next->m_disabled, 1);
  inbox->SendMsg(nullptr, kMailMsgRefresh);
  EXPECT_EQ(inbox->m_next->m_disabled, 0);
  EXPECT_EQ(inbox->m_page, 0);
}

TEST_F(MailWindowsTest, InboxDeletesOnlyCheckedMailsWithoutAttachments) {
  AddMail(kMailBoxDefault, 30, 0);
  AddMail(kMailBoxDefault, 20, kMailHasZizu);
  AddMail(kMailBoxDefault, 10, 0);
  UITqdexInboxWnd* inbox = OpenInbox();
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlDelete);  // nothing ticked: no box
  EXPECT_TRUE(boxes.empty());

  inbox->m_checks[0]->SetCheck(1);
  inbox->m_checks[1]->SetCheck(1);
  boxAnswer = kMsgBoxCancel;
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlDelete);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(2854));
  EXPECT_TRUE(game.requests.empty());

  boxAnswer = kMsgBoxOk;
  MarkChat();
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlDelete);
  ASSERT_EQ(RequestsOf(kReqMailDelete).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqMailDelete)[0].a, 30);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{GetMsgStr(2612)});  // mail 20 still holds zizu
  EXPECT_EQ(inbox->m_checks[0]->GetCheck(), 0);

  // A removed mail of the admin box stays listed but cannot be chosen.
  AddMail(kMailBoxAdmin, 40);
  Data().Find(kMailBoxAdmin, 40)->deleted = true;
  inbox->SendMsg(inbox->m_tabs[0], kMsgButtonClick, kMailCtrlTab, 0);
  inbox->OnDraw();
  EXPECT_EQ(inbox->m_rowIds[0], -1);
  inbox->m_checks[0]->SetCheck(1);
  game.requests.clear();
  boxes.clear();
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlDelete);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(MailWindowsTest, InboxOpensMailsAndRepliesOnlyWhereAllowed) {
  AddMail(kMailBoxDefault, 30, 0, "<NR>Notice", "Rolf");
  AddMail(kMailBoxDefault, 20, kMailNoReply, "Hi", "Kim");
  AddMail(kMailBoxDefault, 10, 0, "Hello", "Mara");
  UITqdexInboxWnd* inbox = OpenInbox();
  EXPECT_EQ(inbox->m_titles[0]->m_caption, "Notice");
  ClickOn(inbox->m_titles[2]);
  ASSERT_EQ(RequestsOf(kReqMailRead).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqMailRead)[0].a, 10);
  for (int row = 0; row < 3; ++row) ClickOn(inbox->m_senders[row]);
  ASSERT_EQ(RequestsOf(kReqMailTo).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqMailTo)[0].text, "Mara");

  // While a mail is read the inbox takes no input.
  RegisterStandIns({kWndMailRead});
  mgr->MakeWindow(kWndMailRead);
  game.requests.clear();
  ClickOn(inbox->m_titles[2]);
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlWrite);
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(MailWindowsTest, SearchFindsMailsOfEveryBoxByTitleOrSender) {
  AddMail(kMailBoxDefault, 10, 0, "Party tonight", "Rolf");
  AddMail(kMailBoxAdmin, 20, 0, "Maintenance", "GM");
  AddMail(kMailBoxReturn, 30, 0, "party hats", "Rolf");
  UITqdexInboxWnd* inbox = OpenInbox();
  inbox->m_searchText->SetText("arty");
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSearch);
  EXPECT_TRUE(inbox->m_searchMode);
  ASSERT_EQ(inbox->m_results.size(), 2u);
  EXPECT_EQ(inbox->m_results[0].id, 10);
  EXPECT_EQ(inbox->m_results[1].tab, kMailBoxReturn);
  inbox->OnDraw();
  EXPECT_EQ(RowIds(inbox), (std::vector<int>{10, 30, 0, 0, 0, 0}));

  inbox->SendMsg(inbox->m_bySender, kMsgButtonClick, kMailCtrlTab, kMailCtrlSearch);
  inbox->m_searchText->SetText("GM");
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSearch);
  ASSERT_EQ(inbox->m_results.size(), 1u);
  EXPECT_EQ(inbox->m_results[0].id, 20);
  inbox->m_searchText->SetText("");  // an empty text finds every mail
  inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSearch);
  EXPECT_EQ(inbox->m_results.size(), 3u);
}

// A sender or title ends at its first zero byte: what lies behind it is never
// shown and never found.
TEST_F(MailWindowsTest, SearchLooksOnlyAtTheShownSenderAndTitle) {
  CMailInfo mail;
  mail.sender = std::string("Rolf\0Anna", 9) + std::string(15, '\0');
  mail.title = std::string("Hello\0party", 11);
  mail.expiryTime = plat::GetTimeSeconds() + 86400;
  Data().Insert(kMailBoxDefault, 10, mail);
  AddMail(kMailBoxDefault, 11, 0, "party", "Anna");
  UITqdexInboxWnd* inbox = OpenInbox();
  struct Case {
    bool bySender;
    const char* text;
    std::vector<int64_t> found;
  };
  for (const Case& c :
       {Case{false, "party", {11}}, Case{false, "Hello", {10}}, Case{true, "Anna", {11}}, Case{true, "Rolf", {10}}}) {
    UIRadioBtn* choice = c.bySender ? inbox->m_bySender : inbox->m_byTitle;
    inbox->SendMsg(choice, kMsgButtonClick, kMailCtrlTab, kMailCtrlSearch);
    inbox->m_searchText->SetText(c.text);
    inbox->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSearch);
    std::vector<int64_t> ids;
    for (const MailSearchResult& r : inbox->m_results) ids.push_back(r.id);
    EXPECT_EQ(ids, c.found) << c.text;
  }
}

TEST_F(MailWindowsTest, ReadingWindowButtonsFollowTheAttachmentsAndTheBox) {
  struct Case {
    int box;
    uint8_t flags;
    int64_t zizu;
    uint8_t items;
    std::string title;
    bool itemButton, zizuButton, replyButton, noReply;
  };
  const Case cases[] = {
      {0, 4, 0, 1, "Gift", true, false, true, false},     {0, 2, 500, 0, "Money", false, true, true, false},
      {1, 0, 0, 0, "Admin", false, false, false, false},  {0, kMailNoReply, 0, 0, "Plain", false, false, false, false},
      {0, 0, 0, 0, "<NR>Word", false, false, true, true},
  };
  for (const Case& c : cases) {
    AddMail(c.box, 77, c.flags, c.title);
    CMailInfo* mail = Data().Find(c.box, 77);
    mail->zizu = c.zizu;
    mail->itemCount = c.items;
    Data().m_currentBox = static_cast<uint8_t>(c.box);
    Data().m_currentMailId = 77;
    auto* read = Make<UITqdexContentsWnd>(kWndMailRead);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_itemButton != nullptr, c.itemButton) << c.title;
    if (read->m_itemButton) {
      EXPECT_EQ(PlaceIn(read->m_itemButton), std::make_pair(252, 312));
    }
    EXPECT_EQ(read->m_zizuButton != nullptr, c.zizuButton) << c.title;
    if (read->m_zizuButton) {
      EXPECT_EQ(PlaceIn(read->m_zizuButton), std::make_pair(252, 345));
    }
    EXPECT_EQ(read->m_replyButton != nullptr, c.replyButton) << c.title;
    EXPECT_EQ(read->m_noReply, c.noReply) << c.title;
    if (c.noReply) {
      EXPECT_EQ(read->m_title, "Word");
      read->SendMsg(nullptr, kMsgButtonClick, kMailCtrlWrite);
      EXPECT_TRUE(RequestsOf(kReqMailTo).empty());
    }
    mgr->DeleteWindow(kWndMailRead);
    Data().GetBox(c.box)->clear();
  }
}

TEST_F(MailWindowsTest, ReadingWindowReceivesDeletesAndShowsLinksOnlyAsText) {
  AddMail(kMailBoxDefault, 77, kMailHasZizu | kMailHasItems);
  CMailInfo* mail = Data().Find(0, 77);
  mail->zizu = 2500;
  mail->itemCount = 1;
  // Another player's text: format marks stay text.
  mail->text = "%s%n%d take this";
  Data().m_currentMailId = 77;
  SessionRecords().AddPendingItem(Item(0, kPotion, 0, 3));
  auto* read = Make<UITqdexContentsWnd>(kWndMailRead);
  read->SendMsg(nullptr, kMailMsgRefresh);
  ASSERT_EQ(read->m_items.size(), 1u);
  EXPECT_EQ(read->m_body->m_text, "%s%n%d take this");
  EXPECT_EQ(read->m_body->m_disabled, 1);

  // Slot 0 spans x 31..53; its edge at 54 hits nothing.
  EXPECT_EQ(read->GetItemAt(40, 320).m_count, 3);
  EXPECT_TRUE(read->GetItemAt(54, 320).m_itemId.empty());

  MarkChat();
  read->SendMsg(nullptr, kMsgButtonClick, kMailCtrlDelete);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{GetMsgStr(2612)});
  EXPECT_TRUE(boxes.empty());

  read->SendMsg(nullptr, kMsgButtonClick, kMailCtrlReceiveItems);
  read->SendMsg(nullptr, kMsgButtonClick, kMailCtrlReceiveZizu);
  const std::vector<std::vector<uint8_t>> expected = {PacketWriter(0x09F3).U64(77).U8(0).Finish(),
                                                      PacketWriter(0x09F1).U64(77).U8(0).Finish()};
  EXPECT_EQ(packets, expected);
  EXPECT_EQ(read->m_itemButton->m_disabled, 1);
  read->OnItemsReceived();
  read->OnZizuReceived();
  EXPECT_FALSE(read->m_itemButton->m_show);
  EXPECT_EQ(read->m_zizu, 0);

  mail->attachFlags = 0;
  read->SendMsg(nullptr, kMsgButtonClick, kMailCtrlDelete);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(356));
  ASSERT_EQ(RequestsOf(kReqMailDelete).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqMailDelete)[0].a, 77);
  EXPECT_FALSE(IsOpen(kWndMailRead));
}

TEST_F(MailWindowsTest, ComposeChecksTheReceiverName) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    bool sent;
  };
  const std::string name23(23, 'a'), name24(24, 'b');
  const Case cases[] = {
      {"Rolf", {}, true},
      {name23, {}, true},
      {name24, {GetMsgStr(2599), GetMsgStr(2595)}, false},
      {"", {GetMsgStr(2595)}, false},
      {"<ITEML>x", {GetMsgStr(2812)}, false},
      {name24 + "<NAVIL>", {GetMsgStr(2599), GetMsgStr(2812)}, false},
  };
  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  ASSERT_NE(compose, nullptr);
  for (const Case& c : cases) {
    packets.clear();
    MarkChat();
    compose->m_nameBox->m_text = c.name;
    compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlCheckName);
    EXPECT_EQ(LineTexts(), c.lines) << c.name;
    if (c.sent) {
      EXPECT_EQ(packets, std::vector<std::vector<uint8_t>>{PacketWriter(0x0A13).Fixed(c.name, 24).Finish()}) << c.name;
    } else {
      EXPECT_TRUE(packets.empty()) << c.name;
    }
  }

  // The server's answer confirms the receiver: the check button goes.
  compose->SetReceiverInfo(150002, 4046, 99, "Rolf");
  EXPECT_FALSE(compose->m_checkButton->m_show);
  EXPECT_FALSE(compose->m_nameBox->m_show);
  EXPECT_EQ(compose->m_receiverBox->m_text, "Rolf");
  EXPECT_EQ(compose->m_receiverId, 150002);
  EXPECT_FALSE(compose->m_code.empty());
}

TEST_F(MailWindowsTest, ComposeRefusesABrokenMailWithItsLineAndSendsAGoodOne) {
  SessionStatus().m_charStatus.zizu = 1000;
  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  auto set = [&](const std::string& title, const std::string& body, const std::string& zizu, bool confirmed) {
    compose->m_titleBox->m_text = title;
    compose->m_body->SetText(body.c_str());
    compose->m_zizuBox->m_text = zizu;
    compose->m_receiverBox->m_text = confirmed ? "Rolf" : "";
    compose->m_nameBox->m_text = "Rolf";
    compose->m_code = confirmed ? "code" : "";
    compose->OnDraw();  // the fee is worked out while drawing
  };
  struct Case {
    std::string title, body, zizu;
    bool confirmed;
    int line;
  };
  const Case cases[] = {
      {"abc", "Body", "0", true, 2596},       {std::string(52, 't'), "Body", "0", true, 2596},
      {"Hello", "Body", "1,001", true, 2613}, {"Hello", "Body", "990", true, 2643},  // 990 + a fee of 19
      {"Hello", "Body", "0", false, 2611},
  };
  for (const Case& c : cases) {
    game.requests.clear();
    MarkChat();
    set(c.title, c.body, c.zizu, c.confirmed);
    compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSend);
    EXPECT_EQ(LineTexts(), std::vector<std::string>{GetMsgStr(c.line)}) << c.title << " " << c.zizu;
    EXPECT_TRUE(RequestsOf(kReqMailSend).empty());
  }
  // Two attached items cost 5000: more than the 1000 on hand.
  SessionRecords().AddPendingItem(Item(2, kPotion, 0, 1));
  SessionRecords().AddPendingItem(Item(3, kApple, 0, 1));
  compose->SendMsg(nullptr, kMailMsgRefresh);
  set("Hello", "Body", "0", true);
  EXPECT_EQ(compose->m_fee, 5000);
  MarkChat();
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSend);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{GetMsgStr(2643)});
  SessionRecords().ClearPendingItems();
  compose->SendMsg(nullptr, kMailMsgRefresh);

  // A link typed by hand empties the body and is refused in red.
  MarkChat();
  set("Hello", "see <ITEML>x</ITEML>", "0", true);
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSend);
  const std::vector<UIPendingChatLine> lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, GetMsgStr(3042));
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
  EXPECT_TRUE(compose->m_body->m_text.empty());

  set("Hello", "Body", "100", true);
  compose->m_receiverId = 150002;
  Request sent;
  game.route = [&](int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kReqMailSend) {
      const auto* record = reinterpret_cast<const MailSendRecord*>(a);
      sent.text = record->title + "|" + record->text + "|" + record->receiverName + "|" + std::to_string(record->zizu) +
                  "|" + std::to_string(record->receiverId);
    }
    return 0;
  };
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSend);
  EXPECT_EQ(sent.text, "Hello|Body|Rolf|100|150002");

  // However it closes, the mail being written is dropped.
  game.requests.clear();
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlClose);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqMailCancel});
}

// Inventory items dropped on the compose window are asked to be attached:
// one at once, several through the amount box; other drags only end.
// A right press on an item of a mail, received or being written, and a click
// on an item link of the body ask the item information window to show the
// item so that a second one closes it.
TEST_F(MailWindowsTest, MailItemsAskForInformationThatASecondRequestCloses) {
  RegisterStandIns({kWndItemInfo});
  AddMail(kMailBoxDefault, 77, kMailHasItems);
  Data().Find(0, 77)->itemCount = 1;
  Data().m_currentMailId = 77;
  SessionRecords().AddPendingItem(Item(0, kPotion, 0, 3));
  auto* read = Make<UITqdexContentsWnd>(kWndMailRead);
  ASSERT_NE(read, nullptr);
  read->SendMsg(nullptr, kMailMsgRefresh);
  EXPECT_EQ(RightPressKeepFlag(read, 40, 320), 0);
  mgr->DeleteWindow(kWndMailRead);

  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  ASSERT_NE(compose, nullptr);
  compose->SendMsg(nullptr, kMailMsgRefresh);
  ASSERT_EQ(compose->GetItemAt(40, 320).m_count, 3);
  EXPECT_EQ(RightPressKeepFlag(compose, 40, 320), 0);
  mgr->DeleteWindow(kWndItemInfo);
  Frame(0, 0);
  const CItemData linked = Item(0, kKnife, 4, 1);
  compose->SendMsg(nullptr, kMsgItemLinkClicked, 0, 0, reinterpret_cast<intptr_t>(&linked), 0);
  EXPECT_EQ(ItemInfoKeepFlag(), 0);
}

TEST_F(MailWindowsTest, ComposeAttachesInventoryItemsDroppedOnIt) {
  AddInventory(3, kApple, 0, 1);
  AddInventory(4, kPotion, 0, 6);
  auto* inventory = Make<UIItemWnd>(kWndItem);
  inventory->Move(0, 40);
  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  ASSERT_NE(compose, nullptr);
  compose->Move(300, 40);

  DragBetween(inventory, CellX(0), CellY(0), compose, 120, 290);
  ASSERT_EQ(RequestsOf(kReqMailAttachItem).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqMailAttachItem)[0].a, 3);
  EXPECT_EQ(RequestsOf(kReqMailAttachItem)[0].b, 1);

  DragBetween(inventory, CellX(1), CellY(1), compose, 120, 290);
  auto* amount = dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt));
  ASSERT_NE(amount, nullptr);
  EXPECT_TRUE(amount->m_show);
  EXPECT_EQ(amount->GetPurpose(), kAmountToMail);
  TypeAmount("4");
  ASSERT_EQ(RequestsOf(kReqMailAttachItem).size(), 2u);
  EXPECT_EQ(RequestsOf(kReqMailAttachItem)[1].a, 4);
  EXPECT_EQ(RequestsOf(kReqMailAttachItem)[1].b, 4);

  // A drag that did not come from the inventory attaches nothing.
  DragState other;
  other.sourceKind = kDragFromStorage;
  other.count = 1;
  game.requests.clear();
  compose->OnDrop(10, 10, &other);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqEndDrag});
}

// An item Shift-clicked while the body has the keyboard goes into the body
// by name and its link goes out with the text; the amount box formats the
// amount as it is typed.
TEST_F(MailWindowsTest, ComposeTakesItemLinksIntoTheBodyAndSendsThem) {
  const UIControlsHost saved = GetUIControlsHost();
  ctest::FakeItemTable table;
  table.entries[1201] = {"Knife", 0};
  ctest::InstallFakeItemHost(&table);
  const CItemData knife = ctest::MakeItem(1201, "Knife", 2);
  SessionStatus().m_charStatus.zizu = 100000;
  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  ASSERT_NE(compose, nullptr);
  ASSERT_EQ(mgr->GetFocus(), compose->m_body);
  compose->m_body->SetText("see ");
  ASSERT_TRUE(LinkItemIntoFocusedEdit(&knife));
  ASSERT_NE(compose->m_tags, nullptr);
  EXPECT_EQ(std::string(compose->m_body->GetText()), "see <Knife>");
  for (int i = 0; i < 3; ++i) LinkItemIntoFocusedEdit(&knife);
  EXPECT_EQ(compose->m_tags->GetTags().size(), 3u);  // the fourth is refused
  Frame(0, 0);
  ASSERT_NE(compose->m_tags, nullptr);
  const std::string links = compose->m_tags->GetTagSendText();
  EXPECT_NE(links.find("<ITEML>"), std::string::npos);

  compose->m_titleBox->m_text = "Hello";
  compose->m_zizuBox->m_text = "0";
  compose->m_receiverBox->m_text = "Rolf";
  compose->m_code = "code";
  std::string sent;
  game.route = [&](int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kReqMailSend) sent = reinterpret_cast<const MailSendRecord*>(a)->text;
    return 0;
  };
  compose->SendMsg(nullptr, kMsgButtonClick, kMailCtrlSend);
  EXPECT_EQ(sent, std::string(compose->m_body->GetText()) + links);
  game.route = nullptr;

  mgr->SetFocus(compose->m_zizuBox);
  compose->m_zizuBox->SetText("10000");
  Frame(0, 0);
  EXPECT_EQ(compose->m_zizuBox->m_text, "10,000");
  // The link buttons free their items through the fake host: close first.
  mgr->DeleteWindow(kWndMailCompose);
  Frame(0, 0);
  ASSERT_FALSE(IsOpen(kWndMailCompose));
  SetUIControlsHost(saved);
}

// Only the name and receiver boxes move their text in by a pixel and draw
// the grey frame; the title box draws its text where a plain box does.
TEST_F(MailWindowsTest, ComposeTitleBoxKeepsThePlainTextPlacement) {
  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  ASSERT_NE(compose, nullptr);
  const UIEditCtrl_Custom plain;
  struct Case {
    const UIEditCtrl_Custom* box;
    int offset;
    int frame;
    int noFrame;
  };
  for (const Case& c : {Case{compose->m_nameBox, 1, 166, 0}, Case{compose->m_receiverBox, 1, 166, 0},
                        Case{compose->m_titleBox, plain.m_offsetX, plain.m_frameRed, plain.m_noFrame}}) {
    ASSERT_NE(c.box, nullptr);
    EXPECT_EQ(c.box->m_offsetX, c.offset);
    EXPECT_EQ(c.box->m_offsetY, c.offset);
    EXPECT_EQ(c.box->m_frameRed, c.frame);
    EXPECT_EQ(c.box->m_noFrame, c.noFrame);
  }
  EXPECT_EQ(PlaceIn(compose->m_titleBox), std::make_pair(6, 50));
  EXPECT_EQ(compose->m_titleBox->m_text, "TITLE");
}

TEST_F(MailWindowsTest, ComposeShowsTheAttachedItemsWeightBeforeItsLabel) {
  auto* compose = Make<UITqdexComposeWnd>(kWndMailCompose);
  ASSERT_NE(compose, nullptr);
  // The server's answers store the weight as a signed 16-bit value.
  for (const auto& [stored, shown] : {std::pair<uint16_t, std::string>{300, "300"}, {0xFFF6, "-10"}}) {
    SessionRecords().PendingItemWord() = stored;
    engine.log.clear();
    compose->Invalidate();
    Frame(0, 0);
    const auto* drawn = FindDrawn(shown);
    ASSERT_NE(drawn, nullptr) << shown;
    const auto* label = FindDrawn(GetMsgStr(3035));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(drawn->x + 6 * static_cast<int>(shown.size()), label->x - 1) << shown;  // ends at 244, the label at 245
    EXPECT_EQ(drawn->y, label->y);
    EXPECT_EQ(drawn->colour, label->colour);
  }
  SessionRecords().ClearPendingItems();
}

}  // namespace
}  // namespace wtest
