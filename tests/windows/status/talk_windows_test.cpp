// The pop-up menu (18), the chat-room settings windows (27, 30), the room
// password box (29) and the chat-prohibition list (103) as the game
// registers them, driven through the real window manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mode.h"
#include "session/login_records.h"
#include "session/session_prohibitions.h"
#include "session/session_status.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/chat_room_setting_wnds.h"
#include "windows/status/cnt_wnd.h"
#include "windows/status/combo_box_wnd.h"
#include "windows/status/menu_wnd.h"
#include "windows/status/prohibit_list_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_social.h"

namespace wtest {
namespace {

constexpr int kOwnerId = 250;
constexpr int kVkReturn = 13, kVkEscape = 27;

// The mode that hears a choice of a menu without an owner window.
class RecordingMode : public CMode {
 public:
  int SendMsg(int message, intptr_t p1, intptr_t, intptr_t, intptr_t) override {
    heard.emplace_back(message, p1);
    return 0;
  }
  std::vector<std::pair<int, intptr_t>> heard;
};
RecordingMode* g_mode = nullptr;

class PopupMenuWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kOwnerId});
    saved = GetUIWindowHost();
    UIWindowHost host = saved;
    g_mode = &mode;
    host.getCurrentMode = [] { return static_cast<CMode*>(g_mode); };
    SetUIWindowHost(host);
  }
  void TearDown() override {
    SetUIWindowHost(saved);
    g_mode = nullptr;
    WindowsTest::TearDown();
  }
  // A menu of A, a separator and B at (100, 100).
  UIMenuWnd* MakeABMenu(int owner) {
    auto* menu = Make<UIMenuWnd>(kWndMenu);
    menu->SendMsg(nullptr, kMsgMenuAddLine, reinterpret_cast<intptr_t>("A"));
    menu->SendMsg(nullptr, kMsgMenuSeparator);
    menu->SendMsg(nullptr, kMsgMenuAddLine, reinterpret_cast<intptr_t>("B"));
    menu->SendMsg(nullptr, kMsgMenuSetOwner, owner, 0);
    menu->SendMsg(nullptr, kMsgMenuLayout);
    menu->Move(100, 100);
    return menu;
  }
  RecordingMode mode;
  UIWindowHost saved;
};

TEST_F(PopupMenuWindow, EachRowReportsItsEntryToTheOwnerAndSeparatorsKeepTheMenuOpen) {
  auto* menu = MakeABMenu(kOwnerId);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_h, 35);
  EXPECT_EQ(menu->m_w, 26);  // 6 + the least text width, 20
  EXPECT_EQ(std::make_pair(menu->m_x, menu->m_y), std::make_pair(100, 100));
  struct Case {
    int row;
    int entry;  // -1: the separator
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, -1}, Case{3, 1}, Case{4, 1}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(menu->RowAt(5, 7 * c.row + 3), c.row);
    EXPECT_EQ(menu->IsSeparatorRow(c.row), c.entry < 0);
    if (c.entry >= 0) {
      EXPECT_EQ(menu->EntryOfRow(c.row), c.entry);
    }
  }
  auto* owner = dynamic_cast<ctest::Host*>(mgr->MakeWindow(kOwnerId));
  ASSERT_NE(owner, nullptr);

  Click(110, 100 + 7 * 2 + 3);  // the separator
  Frame(0, 0);
  EXPECT_TRUE(mgr->IsWindowAlive(menu));
  EXPECT_TRUE(owner->msgs.empty());

  Click(110, 100 + 7 * 3 + 5);  // the second half of entry 1
  ASSERT_EQ(owner->msgs.size(), 1u);
  EXPECT_EQ(owner->msgs[0].message, kMsgMenuChoice);
  EXPECT_EQ(owner->msgs[0].a, 1);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndMenu));
  EXPECT_TRUE(mode.heard.empty());
}

TEST_F(PopupMenuWindow, WithoutOwnerWindowTheModeHearsRequest24AndAnEmptyMenuHasNoRows) {
  auto* menu = MakeABMenu(UIMenuWnd::kNoOwner);
  Click(110, 101);
  EXPECT_EQ(mode.heard, (std::vector<std::pair<int, intptr_t>>{{24, 0}}));

  auto* empty = Make<UIMenuWnd>(kWndMenu);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(empty, menu);
  empty->SendMsg(nullptr, kMsgMenuLayout);
  empty->Move(100, 100);
  EXPECT_EQ(empty->RowAt(2, 2), -1);
  Frame(101, 101);
  EXPECT_EQ(empty->GetHighlightedRow(), -1);
  Click(101, 101);
  EXPECT_EQ(mode.heard.size(), 1u);
  Frame(0, 0);
  EXPECT_TRUE(IsOpen(kWndMenu));
}

TEST_F(PopupMenuWindow, HoverHighlightsAndAPointNearTheEdgeOpensToTheOtherSide) {
  auto* menu = MakeABMenu(kOwnerId);
  Frame(105, 100 + 7 * 4 + 1);
  EXPECT_EQ(menu->GetHighlightedRow(), 4);
  const int sw = mgr->GetScreenWidth(), sh = mgr->GetScreenHeight();
  menu->Move(sw - 5, sh - 5);
  EXPECT_EQ(menu->m_x, sw - 5 - menu->m_w - 2);
  EXPECT_EQ(menu->m_y, sh - 5 - menu->m_h - 2);
}

// --- Chat-room settings --------------------------------------------------------

class ChatRoomSettingWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    game.route = [this](int message, intptr_t p1, intptr_t p2, intptr_t, intptr_t) {
      if (message == kReqMakeChatRoom || message == kReqChangeChatRoom) {
        sent.push_back(*reinterpret_cast<const ChatRoomSettings*>(p1));
        sentAs.push_back(message);
      }
      if (message == kReqJoinChatRoom) joins.emplace_back(p1, p2 ? reinterpret_cast<const char*>(p2) : "(null)");
      return 0;
    };
  }
  void TearDown() override {
    g_serviceType = 0;
    WindowsTest::TearDown();
  }
  std::vector<ChatRoomSettings> sent;
  std::vector<int> sentAs;
  std::vector<std::pair<intptr_t, std::string>> joins;
};

TEST_F(ChatRoomSettingWindows, OkChecksTitleAndPasswordBeforeTheRoomIsAskedFor) {
  struct Case {
    const char* title;
    bool privateRoom;
    const char* password;
    int service;
    int refusal;  // 0: sent
  };
  const Case cases[] = {
      {"", false, "", 0, 13},
      {"Trade", true, "", 0, 15},
      {"Trade", true, "abc", 0, 16},
      {"Trade", true, "abcd", 0, 0},
      {"Trade", false, "", 0, 0},
      {"\xB0\xA1 room", false, "", 1, 190},
      {"\xB0\xA1 room", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string("/") + c.password);
    g_serviceType = c.service;
    boxes.clear();
    sent.clear();
    mgr->DeleteWindow(kWndChatRoomMake);
    auto* make = Make<UIChatRoomMakeWnd>(kWndChatRoomMake);
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->m_private, 0);
    EXPECT_EQ(make->m_radios[0]->m_state, 1);
    make->m_titleEdit->SetText(c.title);
    make->m_passwordEdit->SetText(c.password);
    if (c.privateRoom) ClickOn(make->m_radios[1]);
    make->SendMsg(nullptr, kMsgButtonClick, UIChatRoomMakeWnd::kOkId);
    if (c.refusal != 0) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, GetMsgStr(c.refusal));
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(IsOpen(kWndChatRoomMake));
      continue;
    }
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].title, c.title);
    EXPECT_EQ(sent[0].password, c.password);
    EXPECT_EQ(sent[0].values, (std::array<int32_t, 4>{c.privateRoom ? 0 : 1, 0, 20, -1}));
    EXPECT_FALSE(IsOpen(kWndChatRoomMake));
  }
}

TEST_F(ChatRoomSettingWindows, TheTitleTakesTheKeyboardWhenTheMakeWindowOpens) {
  auto* make = Make<UIChatRoomMakeWnd>(kWndChatRoomMake);
  ASSERT_NE(make, nullptr);
  EXPECT_EQ(mgr->GetFocus(), make->m_titleEdit);
  Chars("Tea");
  EXPECT_EQ(std::string(make->m_titleEdit->GetText()), "Tea");
}

TEST_F(ChatRoomSettingWindows, TheLimitListOpensUnderTheWindowAndItsChoiceIsTheLimitSent) {
  auto* make = Make<UIChatRoomMakeWnd>(kWndChatRoomMake);
  ASSERT_NE(make, nullptr);
  EXPECT_EQ(std::make_pair(make->m_x, make->m_y), std::make_pair(CenterToScreenWidth(185), ScaleToScreenHeight(300)));
  make->SendMsg(nullptr, kMsgButtonClick, UIChatRoomMakeWnd::kKindListId);
  auto* kinds = dynamic_cast<UIComboBoxWnd*>(mgr->GetWindow(kWndComboDrop));
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(std::make_pair(kinds->m_w, kinds->m_h), std::make_pair(74, 16));

  make->SendMsg(nullptr, kMsgButtonClick, UIChatRoomMakeWnd::kLimitListId);
  Frame(0, 0);
  auto* limits = dynamic_cast<UIComboBoxWnd*>(mgr->GetWindow(kWndComboDrop));
  ASSERT_NE(limits, nullptr);
  EXPECT_FALSE(mgr->IsWindowAlive(kinds));
  EXPECT_EQ(std::make_pair(limits->m_w, limits->m_h), std::make_pair(74, 48));
  EXPECT_EQ(limits->m_list->m_items.size(), 6u);
  EXPECT_EQ(limits->m_list->m_items[3], "10 " + std::string(GetMsgStr(131)));
  EXPECT_EQ(std::make_pair(limits->m_x, limits->m_y), std::make_pair(make->m_x + 45, make->m_y + 64));
  // A click in the list answers the window it was told of with the index.
  Click(limits->m_x + 20, limits->m_y + 16 + 5);
  EXPECT_EQ(make->m_memberLimit, 3);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndComboDrop));
  // The fourth entry lies below the three rows shown; the list names it the same way.
  make->SendMsg(nullptr, kMsgComboChoice, 3);
  EXPECT_EQ(make->m_memberLimit, 10);
  EXPECT_EQ(make->m_limitLabel->m_text, "10 " + std::string(GetMsgStr(131)));

  make->m_titleEdit->SetText("Ten");
  mgr->SetFocus(make->m_titleEdit);
  Key(kVkReturn);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].values[2], 10);
}

TEST_F(ChatRoomSettingWindows, StatusTwentyNineClosesTheMakeWindowWithLine661) {
  statusIcons = {29};
  mgr->MakeWindow(kWndChatRoomMake);
  EXPECT_FALSE(IsOpen(kWndChatRoomMake));
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(661));

  // The change window says the same and stays, closing an open make window.
  statusIcons = {};
  mgr->MakeWindow(kWndChatRoomMake);
  ASSERT_TRUE(IsOpen(kWndChatRoomMake));
  statusIcons = {29};
  mgr->MakeWindow(kWndChatRoomChange);
  EXPECT_TRUE(IsOpen(kWndChatRoomChange));
  EXPECT_FALSE(IsOpen(kWndChatRoomMake));
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(661));
}

TEST_F(ChatRoomSettingWindows, TheChangeWindowShowsTheKeptRoomAndSendsRequest44) {
  ChatRoomSettings kept;
  kept.title = "Quiet";
  kept.password = "s3cret";
  kept.values = {0, 0, 5, -1};
  auto* change = Make<UIChatRoomChangeWnd>(kWndChatRoomChange);
  ASSERT_NE(change, nullptr);
  change->SendMsg(nullptr, kMsgRoomSettings, reinterpret_cast<intptr_t>(&kept));
  EXPECT_EQ(change->m_private, 1);
  EXPECT_EQ(change->m_radios[0]->m_state, 0);
  EXPECT_EQ(change->m_radios[1]->m_state, 1);
  EXPECT_STREQ(change->m_passwordEdit->GetText(), "s3cret");
  EXPECT_EQ(change->m_passwordEdit->m_maskChar, '*');
  EXPECT_EQ(mgr->GetFocus(), change->m_titleEdit);
  EXPECT_EQ(change->m_limitLabel->m_text, "5 " + std::string(GetMsgStr(131)));

  kept.values[0] = 1;
  change->SendMsg(nullptr, kMsgRoomSettings, reinterpret_cast<intptr_t>(&kept));
  EXPECT_EQ(change->m_radios[0]->m_state, 1);
  change->SendMsg(nullptr, kMsgButtonClick, UIChatRoomMakeWnd::kOkId);
  ASSERT_EQ(sentAs, (std::vector<int>{kReqChangeChatRoom}));
  EXPECT_EQ(sent[0].values, (std::array<int32_t, 4>{1, 0, 5, -1}));
  EXPECT_FALSE(IsOpen(kWndChatRoomChange));
}

TEST_F(ChatRoomSettingWindows, ThePasswordBoxJoinsWithWhatWasTypedAndIgnoresEscape) {
  auto* box = Make<UIPasswordWnd>(kWndRoomPassword);
  ASSERT_NE(box, nullptr);
  box->SendMsg(nullptr, kMsgRoomPassword, 4242);
  Key(kVkEscape);
  Frame(0, 0);
  EXPECT_TRUE(IsOpen(kWndRoomPassword));
  EXPECT_TRUE(joins.empty());
  Chars("abcdefghij");
  EXPECT_STREQ(box->m_countEdit->GetText(), "abcdefgh");
  Key(kVkReturn);
  EXPECT_EQ(joins, (std::vector<std::pair<intptr_t, std::string>>{{4242, "abcdefgh"}}));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndRoomPassword));

  // Nothing typed: the join goes with an empty password.
  box = Make<UIPasswordWnd>(kWndRoomPassword);
  box->SendMsg(nullptr, kMsgRoomPassword, 7);
  box->SendMsg(nullptr, kMsgButtonClick, 161);
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(joins[1], (std::pair<intptr_t, std::string>{7, ""}));
}

// --- Prohibition list ----------------------------------------------------------

class ProhibitListWindow : public WindowsTest {
 protected:
  void TearDown() override {
    g_adminAIDs.clear();
    g_yellowAIDs.clear();
    WindowsTest::TearDown();
  }
  // Chooses the command of the index in the list's drop-down.
  void Choose(UIProhibitListWnd* list, int index) {
    list->SendMsg(nullptr, kMsgButtonClick, UIProhibitListWnd::kCommandId);
    auto* commands = dynamic_cast<UIComboBoxWnd*>(mgr->GetWindow(kWndComboDrop));
    ASSERT_NE(commands, nullptr);
    Click(commands->m_x + 20, commands->m_y + 16 * index + 5);
    Frame(0, 0);
  }
  std::vector<UICntWnd*> CountWindows() const {
    std::vector<UICntWnd*> found;
    for (const auto& window : mgr->GetTopWindows())
      if (auto* box = dynamic_cast<UICntWnd*>(window.get())) found.push_back(box);
    return found;
  }
  static CProhibitionRecord Record(int account, const char* server, int minutes, int day) {
    CProhibitionRecord r;
    r.targetId = account;
    r.minutes = minutes;
    r.date = 2026u << 16 | 12u << 8 | static_cast<uint32_t>(day);
    r.time = 13u << 16 | 5u << 8 | 9u;
    std::snprintf(r.targetName, sizeof r.targetName, "Bob");
    std::snprintf(r.serverName, sizeof r.serverName, "%s", server);
    return r;
  }
  std::vector<int> LineYs() const {
    std::vector<int> ys;
    for (const auto& call : engine.log)
      if (call.text.rfind("ProhibitTime", 0) == 0) ys.push_back(call.y);
    return ys;
  }
};

TEST_F(ProhibitListWindow, ShowsTheAccountsRecordsOfThisServerAndFollowsTheLog) {
  SessionLoginData().serverName = "Aria";
  auto& log = SessionProhibitions().ProhibitionLog();
  log = {Record(77, "Aria", 10, 1), Record(77, "Elsewhere", 20, 2), Record(12, "Aria", 30, 3),
         Record(77, "Aria", 40, 4), Record(77, "Aria", 50, 5)};
  auto* list = Make<UIProhibitListWnd>(kWndProhibitList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::make_pair(list->m_x, list->m_y), std::make_pair(CenterToScreenWidth(100), ScaleToScreenHeight(100)));
  list->SendMsg(nullptr, kMsgProhibitAccount, 77);
  engine.log.clear();
  Frame(0, 0);
  const std::vector<std::string> texts = DrawnTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "AID : 77        CharacterName : Bob"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "ServerName : Aria"), 1);
  EXPECT_EQ(LineYs(), (std::vector<int>{65, 83, 101}));
  EXPECT_NE(
      FindDrawn(
          "ProhibitTime : 40\xBA\xD0   LogTime : 2026\xB3\xE2 12\xBF\xF9 4\xC0\xCF   13\xBD\xC3 5\xBA\xD0 9\xC3\xCA"),
      nullptr);

  // A record added while the window is open shows at the next frame.
  log.push_back(Record(77, "Aria", 60, 6));
  engine.log.clear();
  Frame(0, 0);
  EXPECT_EQ(LineYs(), (std::vector<int>{65, 83, 101, 119}));
}

TEST_F(ProhibitListWindow, TheSecondCommandLiftsThirtyThousandMinutesOnlyForAnAdmin) {
  auto* list = Make<UIProhibitListWnd>(kWndProhibitList);
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, kMsgButtonClick, UIProhibitListWnd::kCommandId);
  auto* commands = dynamic_cast<UIComboBoxWnd*>(mgr->GetWindow(kWndComboDrop));
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(commands->m_list->m_items, (std::vector<std::string>{GetMsgStr(719), GetMsgStr(720), GetMsgStr(721)}));
  EXPECT_EQ(std::make_pair(commands->m_w, commands->m_h), std::make_pair(130, 48));

  SessionStatus().m_accountId = 5;
  Click(commands->m_x + 20, commands->m_y + 16 + 5);  // the second command
  EXPECT_TRUE(game.requests.empty());
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndComboDrop));
  g_adminAIDs = {5};
  list->SendMsg(nullptr, kMsgButtonClick, UIProhibitListWnd::kCommandId);
  commands = dynamic_cast<UIComboBoxWnd*>(mgr->GetWindow(kWndComboDrop));
  ASSERT_NE(commands, nullptr);
  Click(commands->m_x + 20, commands->m_y + 16 + 5);
  ASSERT_EQ(game.requests.size(), 1u);
  EXPECT_EQ(game.requests[0].message, kReqMuteReduce);
  EXPECT_EQ(game.requests[0].a, 30000);
}

// Giving (yellow accounts) and shortening (admin accounts) ask for the
// minutes in a count box, which sends its request once and closes.
TEST_F(ProhibitListWindow, GivingAndShorteningAskForTheMinutesInACountBox) {
  auto* list = Make<UIProhibitListWnd>(kWndProhibitList);
  ASSERT_NE(list, nullptr);
  SessionStatus().m_accountId = 5;
  for (const int index : {0, 2}) Choose(list, index);  // listed for neither
  EXPECT_TRUE(CountWindows().empty());
  EXPECT_TRUE(game.requests.empty());

  struct Case {
    std::vector<uint32_t> yellow, admin;
    int index, request, label;
    const char* typed;
    int sent;
  };
  for (const Case& c :
       {Case{{5}, {}, 0, kReqMuteGive, 390, "45", 45}, Case{{}, {5}, 2, kReqMuteReduce, 389, "120abc", 120},
        Case{{5}, {}, 2, 0, 0, "", 0}, Case{{}, {5}, 0, 0, 0, "", 0}}) {
    SCOPED_TRACE(c.index);
    g_yellowAIDs = c.yellow;
    g_adminAIDs = c.admin;
    game.requests.clear();
    Choose(list, c.index);
    const std::vector<UICntWnd*> boxes = CountWindows();
    if (c.request == 0) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    UICntWnd* box = boxes[0];
    EXPECT_EQ(std::make_pair(box->m_w, box->m_h), std::make_pair(182, 46));
    EXPECT_EQ(std::make_pair(box->m_x, box->m_y), std::make_pair(CenterToScreenWidth(200), ScaleToScreenHeight(200)));
    EXPECT_EQ(box->GetRequest(), c.request);
    EXPECT_EQ(box->m_label->m_text, GetMsgStr(c.label));
    EXPECT_EQ(std::string(box->m_countEdit->GetText()), "1");
    box->m_countEdit->SetText(c.typed);
    mgr->SetFocus(box->m_countEdit);
    mgr->OnKeyDown(kVkReturn, 0, true);  // Enter presses OK
    mgr->OnKeyUp(kVkReturn);
    box->SendMsg(nullptr, kMsgButtonClick, UICntWnd::kOkId);  // a second OK before it is gone
    ASSERT_EQ(game.requests.size(), 1u);
    EXPECT_EQ(game.requests[0].message, c.request);
    EXPECT_EQ(game.requests[0].a, c.sent);
    Frame(0, 0);
    EXPECT_TRUE(CountWindows().empty());
  }
}

// A count window's label is the text of the name menu's line, which formats
// it with the account's records on this server: the same text, formatted
// the same way here.
TEST_F(ProhibitListWindow, TheCountWindowsLabelIsFormattedWithTheAccountsRecords) {
  std::string table;
  for (int id = 0; id <= 390; ++id)
    table += std::string(id == 389 ? "Shorten (%d on record)" : id == 390 ? "Give (%d on record)" : "") + "#";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  SessionLoginData().serverName = "Aria";
  SessionProhibitions().ProhibitionLog() = {Record(77, "Aria", 10, 1), Record(77, "Elsewhere", 20, 2),
                                            Record(12, "Aria", 30, 3), Record(77, "Aria", 40, 4)};
  auto* list = Make<UIProhibitListWnd>(kWndProhibitList);
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, kMsgProhibitAccount, 77);
  SessionStatus().m_accountId = 5;
  g_yellowAIDs = {5};
  g_adminAIDs = {5};
  std::vector<std::string> labels;
  for (const int index : {0, 2}) {
    Choose(list, index);
    const std::vector<UICntWnd*> boxes = CountWindows();
    ASSERT_EQ(boxes.size(), 1u);
    labels.push_back(boxes[0]->m_label->m_text);
    boxes[0]->SendMsg(nullptr, kMsgButtonClick, UICntWnd::kOkId);
    Frame(0, 0);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Give (2 on record)", "Shorten (2 on record)"}));
  ClearMsgStringTable();
}

TEST(CountWindow, TakesTheLeadingDigitsOfTheField) {
  struct Case {
    const char* text;
    int count;
  };
  for (const Case c : {Case{"30", 30}, Case{"007", 7}, Case{"12x4", 12}, Case{"", -1}, Case{"-5", -1}, Case{"abc", -1},
                       Case{"9999999999", 999999}}) {
    EXPECT_EQ(UICntWnd::ParseCount(c.text), c.count) << c.text;
  }
}

}  // namespace
}  // namespace wtest
