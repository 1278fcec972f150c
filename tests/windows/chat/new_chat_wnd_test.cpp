// The chat window (1) through the window manager: its size levels, the chat
// lines it routes to its tabs, the typed line and the requests it makes, its
// tabs and pop-up lists, its saved position and its screen backdrop.
#include "windows/chat/new_chat_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "support/ui_fakes.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"
#include "ui/controls/resizer.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr uint32_t kRed = 0x0000FF;

SubChatTab Tab(const std::string& name, std::initializer_list<int> kinds) {
  SubChatTab tab;
  tab.name = name;
  for (const int kind : kinds) tab.options[static_cast<size_t>(kind)] = true;
  return tab;
}

// Window 26: records the list it is given.
class ListStandIn : public ctest::Host {
 public:
  std::vector<std::string> entries;
  intptr_t selected = -1;
  intptr_t owner = -1;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgComboAdd) entries.emplace_back(reinterpret_cast<const char*>(a));
    if (message == kMsgListSelect) selected = a;
    if (message == kMsgComboNotifyWnd) owner = a;
    return 0;
  }
};

class ChatWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    GetChatTabs().attached = {{0, Tab("All", {0, 1, 3})}, {1, Tab("Battle", {14})}};
    SessionOptions().m_bCanSetChatMode = 0;  // the input line is always on
    SessionOptions().m_canDragWnd = 1;
    SetChatInputActive(false);  // a process-wide flag
    UIWindowClass list;
    list.construct = [this] {
      auto made = std::make_unique<ListStandIn>();
      lastList = made.get();
      return made;
    };
    list.width = 10;
    list.height = 10;
    mgr->RegisterWindowClass(kWndComboDrop, std::move(list));
  }
  UINewChatWnd* Open() {
    auto* chat = Make<UINewChatWnd>(kWndChat);
    Frame(790, 10);
    return chat;
  }
  // The messages a tab's box recorded.
  static std::vector<std::string> History(const UINewChatWnd* chat, size_t tab) {
    return chat->m_boxes.at(tab)->m_historyTexts;
  }
  void Type(UINewChatWnd* chat, const std::string& text) {
    mgr->SetFocus(chat->m_chatInput);
    chat->m_chatInput->SetText(text.c_str());
    Key(13);  // Enter
  }
  ListStandIn* lastList = nullptr;
};

TEST(ChatWindowLevels, CreateHeightGivesTheFirstLevel) {
  const std::pair<int, int> cases[] = {{10, 0},  {24, 0},  {25, 0},  {48, 0},  {49, 1},  {131, 1},
                                       {132, 2}, {173, 2}, {174, 3}, {215, 3}, {216, 4}, {500, 4}};
  for (const auto& [height, level] : cases) EXPECT_EQ(UINewChatWnd::LevelForCreateHeight(height), level) << height;
}

TEST(ChatWindowLevels, SizeStepsGoByThreeFromOneAndWrap) {
  struct Case {
    int level, step, next;
  };
  const Case cases[] = {{0, 1, 1},   {1, 1, 4},  {4, 1, 7},  {13, 1, 16}, {2, 1, 4},
                        {0, -1, -1}, {4, -1, 1}, {1, -1, 0}, {15, 1, 19}, {15, -1, 13}};
  for (const Case& c : cases) EXPECT_EQ(UINewChatWnd::NextSizeStep(c.level, c.step), c.next) << c.level << c.step;
}

TEST_F(ChatWindow, TheSizeButtonCyclesTheLevelsAndKeepsTheBottomEdge) {
  UINewChatWnd* chat = Open();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->GetSizeLevel(), 1);  // the saved layout's default level
  EXPECT_EQ(chat->m_h, 96);
  EXPECT_EQ(chat->m_y + chat->m_h, 600);
  std::vector<int> levels;
  for (int i = 0; i < 6; ++i) {
    ClickOn(chat->m_sizeButton);
    levels.push_back(chat->GetSizeLevel());
    EXPECT_EQ(chat->m_h, chat->GetSizeLevel() == 0 ? 24 : 82 + 14 * chat->GetSizeLevel());
    EXPECT_EQ(chat->m_y + chat->m_h, 600);
  }
  EXPECT_EQ(levels, (std::vector<int>{4, 7, 10, 13, 0, 1}));
  // At level 0 the tab strip, the boxes and the top buttons leave the window.
  chat->SetSizeLevel(0);
  EXPECT_LT(chat->m_tabControl->m_x, 0);
  EXPECT_LT(chat->m_addTabButton->m_x, 0);
  EXPECT_LT(chat->m_boxes[0]->m_x, 0);
  chat->SendMsg(nullptr, kMsgChatSizeStep, 1);  // one step down from 0: 15
  EXPECT_EQ(chat->GetSizeLevel(), 15);
  chat->SendMsg(nullptr, kMsgChatSetSizeLevel, 2);
  chat->SendMsg(nullptr, kMsgChatSizeStep, 0);
  EXPECT_EQ(chat->GetSizeLevel(), 4);
  // The boxes follow the window: the current one under the tab strip.
  EXPECT_EQ(std::make_pair(chat->m_boxes[0]->m_x, chat->m_boxes[0]->m_y), std::make_pair(5, 18));
  EXPECT_EQ(chat->m_boxes[0]->m_h, chat->m_h - 44);
  EXPECT_LT(chat->m_boxes[1]->m_x, 0);
  chat->SetSizeLevel(0);
  chat->SendMsg(nullptr, kMsgChatOpenHistory);
  EXPECT_EQ(chat->GetSizeLevel(), 1);
}

// The manager's raise message, sent before a warning line, shows the window
// and opens the history of a window folded to its input line, so the line
// that follows is seen; a window already showing its history keeps its level.
TEST_F(ChatWindow, RaisingTheWindowOpensAFoldedHistory) {
  UINewChatWnd* chat = Open();
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {7, 7}};
  for (const auto& [level, raised] : cases) {
    chat->SetSizeLevel(level);
    chat->SetShow(false);
    mgr->SendMsg(kMgrMsgRaiseChat);
    EXPECT_TRUE(chat->m_show) << level;
    EXPECT_EQ(chat->GetSizeLevel(), raised) << level;
  }
}

TEST_F(ChatWindow, DraggingTheTopGripPicksTheLevel) {
  UINewChatWnd* chat = Open();
  const std::pair<int, int> cases[] = {{71, 0}, {72, 1}, {85, 1}, {86, 2}, {267, 14}, {268, 15}, {500, 15}};
  for (const auto& [height, level] : cases) {
    chat->SetSizeLevel(3);
    chat->SendMsg(chat->m_topGrip, kMsgResize, 2, 600, height);
    EXPECT_EQ(chat->GetSizeLevel(), level) << height;
  }
  chat->SendMsg(chat->m_topGrip, kMsgResize, 0, 300, 400);  // the left grip does not size the level
  EXPECT_EQ(chat->GetSizeLevel(), 15);
  // A real drag: 42 pixels up from level 1 (96 high) asks for 138, level (138 - 72) / 14 + 1.
  chat->SetSizeLevel(1);
  Frame(300, 600 - 96 + 18);
  Frame(300, 600 - 96 + 18, true);
  Frame(300, 600 - 96 + 18 - 42);
  Frame(300, 600 - 96 + 18 - 42, false, true);
  EXPECT_EQ(chat->GetSizeLevel(), 5);
}

TEST_F(ChatWindow, ChatLinesGoToTheTabsTheirKindAndColourSelect) {
  UINewChatWnd* chat = Open();
  struct Case {
    const char* text;
    uint32_t colour;
    int kind;
    const char* sender;
    std::vector<bool> tabs;  // All, Battle
    const char* name;        // the name recorded with the line
  };
  const Case cases[] = {
      {"plain", 0xFFFFFF, 0, "sender", {true, false}, "sender"},
      {"everybody", 0xFFFFFF, 22, nullptr, {true, true}, ""},
      {"red notice", kRed, 0, nullptr, {true, true}, ""},
      {"almost red", 0x0000FE, 0, nullptr, {true, false}, ""},
      {"Alice : hello", 0xFFFFFF, 1, "other", {true, false}, "Alice"},
      {"Alice : hello", 0xFFFFFF, 0, "other", {true, false}, "other"},                      // kind 0 keeps the sender
      {"abcdefghijklmnopqrstuvwxyz : late", 0xFFFFFF, 3, "given", {true, false}, "given"},  // " :" past 24
      {"Alberta : it is me", 0xFFFFFF, 1, nullptr, {true, false}, ""},                      // the own name is cleared
      {"battle", 0xFFFFFF, 14, nullptr, {false, true}, ""},
      {"unknown kind", 0xFFFFFF, 23, nullptr, {false, false}, ""},
      {"negative kind", 0xFFFFFF, -5, nullptr, {false, false}, ""},
  };
  for (const Case& c : cases) {
    const size_t before[2] = {History(chat, 0).size(), History(chat, 1).size()};
    mgr->SendMsg(1, reinterpret_cast<intptr_t>(c.text), c.colour, c.kind, reinterpret_cast<intptr_t>(c.sender));
    for (size_t tab = 0; tab < 2; ++tab) {
      const bool got = History(chat, tab).size() > before[tab];
      EXPECT_EQ(got, c.tabs[tab]) << c.text << " kind " << c.kind << " tab " << tab;
      if (got) {
        EXPECT_EQ(chat->m_boxes[tab]->m_historyNames.back(), c.name) << c.text;
      }
    }
  }
  // A line sent again for the broadcast display is not shown twice.
  const size_t once = History(chat, 0).size();
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("twice"), 0x00FFFF, 22);
  mgr->SendMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>("twice"), 0x00FFFF, 22);
  EXPECT_EQ(History(chat, 0).size(), once + 1);
  // Colour codes are kept in the history but not shown; long lines break at 94 bytes.
  const std::string longLine = "^FF0000" + std::string(200, 'x');
  const int shownBefore = chat->m_boxes[1]->GetItemCount();
  mgr->SendMsg(1, reinterpret_cast<intptr_t>(longLine.c_str()), 0xFFFFFF, 22);
  EXPECT_EQ(History(chat, 1).back(), longLine);
  EXPECT_EQ(chat->m_boxes[1]->GetItemCount() - shownBefore, 3);
  // Service types 10 and 15 drop a line whose name is too long; others cut it.
  const std::string longName(30, 'n');
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("named"), 0xFFFFFF, 0, reinterpret_cast<intptr_t>(longName.c_str()));
  EXPECT_EQ(chat->m_boxes[0]->m_historyNames.back(), std::string(24, 'n'));
  g_serviceType = 10;
  const size_t kept = History(chat, 0).size();
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("dropped"), 0xFFFFFF, 0, reinterpret_cast<intptr_t>(longName.c_str()));
  EXPECT_EQ(History(chat, 0).size(), kept);
  g_serviceType = 0;
}

TEST_F(ChatWindow, DuringAReplayWithoutChatLinesAreRefused) {
  UINewChatWnd* chat = Open();
  replay.playing = true;
  EXPECT_EQ(chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("x"), 0xFFFFFF, 22, 0), 1);
  EXPECT_TRUE(History(chat, 0).empty());
  replay.options[6] = 1;
  EXPECT_EQ(chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("x"), 0xFFFFFF, 22, 0), 0);
  EXPECT_EQ(History(chat, 0).size(), 1u);
  replay.playing = false;
}

TEST_F(ChatWindow, TypedLinesBecomeChatWhisperAndCommandRequests) {
  UINewChatWnd* chat = Open();
  Type(chat, "hello there");
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqChatLine});
  EXPECT_EQ(game.requests[0].a, 0);  // no command
  EXPECT_EQ(game.requests[0].chatMsg, "hello there");
  EXPECT_STREQ(chat->m_chatInput->GetText(), "");
  EXPECT_EQ(chat->m_chatInput->m_history.back(), "hello there");

  // With a whisper target the line is stored and whispered.
  chat->m_whisperInput->SetText("Bob");
  Type(chat, "psst");
  ASSERT_EQ(game.requests.size(), 2u);
  EXPECT_EQ(game.requests[1].message, kReqWhisper);
  EXPECT_EQ(game.requests[1].text, "Bob");
  EXPECT_EQ(game.requests[1].chatMsg, "psst");
  // ... but a slash command still goes as a command.
  for (int i = 0; i < 2; ++i) Type(chat, "/ex Mallory");
  EXPECT_EQ(std::count(SessionSocial().GetWhisperBlockList()->begin(), SessionSocial().GetWhisperBlockList()->end(),
                       "Mallory"),
            1);
  Type(chat, "/in Mallory");
  EXPECT_TRUE(SessionSocial().GetWhisperBlockList()->empty());
  ASSERT_EQ(game.requests.size(), 5u);
  EXPECT_EQ(game.requests[2].a, 18);
  EXPECT_EQ(game.requests[2].text, "Mallory");
  EXPECT_EQ(game.requests[4].a, 19);
}

TEST_F(ChatWindow, LinesCarryingLinkMarkUpOrForbiddenBytesAreRefused) {
  UINewChatWnd* chat = Open();
  const std::string refused = GetMsgStr(3042);
  for (const char* typed : {"look <ITEML>0a1b</ITEML>", "see </ITEML>", "map <NAVIL>prt</NAVIL>"}) {
    Type(chat, typed);
    EXPECT_TRUE(game.requests.empty()) << typed;
    EXPECT_EQ(History(chat, 0).back(), refused);
    EXPECT_EQ(chat->m_boxes[0]->m_historyColors.back(), kRed);
    EXPECT_STREQ(chat->m_chatInput->GetText(), "");
  }
  g_serviceType = 1;
  Type(chat, "caf\xE9");
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(History(chat, 0).back(), GetMsgStr(190));
  g_serviceType = 0;
  // Nothing is sent while the input line is closed and Enter opens it.
  SessionOptions().m_bCanSetChatMode = 1;
  SetChatInputActive(false);
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kSendId);
  EXPECT_TRUE(game.requests.empty());
}

// A link reaches a command's argument only through the expanded send text;
// the commands that take a name or a party title refuse it with their own
// notice and change nothing.
TEST_F(ChatWindow, ItemLinksInNameCommandsAreRefusedWithTheirOwnNotice) {
  UINewChatWnd* chat = Open();
  for (const char* typed : {"/ex <Sword>", "/guild <Sword>", "/organize <Sword>"}) {
    mgr->SetFocus(chat->m_chatInput);
    chat->m_chatInput->SetText(typed);
    const std::string shown = typed;
    chat->m_chatInput->m_sendText = shown.substr(0, shown.find('<')) + "<ITEML>0a1b</ITEML>";
    chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kSendId);
    EXPECT_TRUE(game.requests.empty()) << typed;
    EXPECT_TRUE(SessionSocial().GetWhisperBlockList()->empty()) << typed;
    EXPECT_EQ(History(chat, 0).back(), GetMsgStr(2812)) << typed;
    EXPECT_EQ(chat->m_boxes[0]->m_historyColors.back(), 0x0064FFFFu) << typed;
  }
}

TEST_F(ChatWindow, TabsAreAddedUpToTenDeletedAndRenamed) {
  UINewChatWnd* chat = Open();
  chat->SetSizeLevel(4);
  ClickOn(chat->m_addTabButton);
  ASSERT_EQ(GetChatTabs().attached.size(), 3u);
  EXPECT_EQ(GetChatTabs().attached.at(2).name, "NewTab_3");
  EXPECT_EQ(chat->m_boxes.size(), 3u);
  EXPECT_EQ(chat->m_currentTab, 2);
  EXPECT_EQ(chat->m_tabControl->GetTabCount(), 3);
  // A new tab takes only the lines meant for every tab.
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("plain"), 0xFFFFFF, 0);
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("all"), 0xFFFFFF, 22);
  EXPECT_EQ(History(chat, 2), std::vector<std::string>{"all"});

  while (TotalChatTabs() < 10) chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kAddTabId);
  EXPECT_TRUE(boxes.empty());
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kAddTabId);
  EXPECT_EQ(TotalChatTabs(), 10);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(1578));

  // Deleting tab 0 keeps tab 0 current, now the former tab 1.
  chat->SendMsg(nullptr, kMsgTabChanged, 0);
  const int docked = static_cast<int>(GetChatTabs().attached.size());
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kRemoveTabId);
  EXPECT_EQ(static_cast<int>(GetChatTabs().attached.size()), docked - 1);
  EXPECT_EQ(chat->m_currentTab, 0);
  EXPECT_EQ(GetChatTabs().attached.at(0).name, "Battle");
  EXPECT_EQ(GetChatTabs().attached.rbegin()->first, docked - 2);  // keys stay dense
  EXPECT_EQ(static_cast<int>(chat->m_boxes.size()), docked - 1);
  EXPECT_EQ(std::make_pair(chat->m_boxes[0]->m_x, chat->m_boxes[0]->m_y), std::make_pair(5, 18));

  // A rename from the tab strip names the record.
  chat->SendMsg(chat->m_tabControl, kMsgTabDrawn, reinterpret_cast<intptr_t>("Trade"), 1, 0);
  EXPECT_EQ(GetChatTabs().attached.at(1).name, "Trade");
  // The last docked tab is never deleted.
  while (GetChatTabs().attached.size() > 1) chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kRemoveTabId);
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kRemoveTabId);
  EXPECT_EQ(GetChatTabs().attached.size(), 1u);
}

TEST_F(ChatWindow, PopUpListsChooseTheChatModeAndTheWhisperTarget) {
  UINewChatWnd* chat = Open();
  ClickOn(chat->m_chatModeButton);
  ASSERT_NE(lastList, nullptr);
  EXPECT_EQ(lastList->entries,
            (std::vector<std::string>{GetMsgStr(85), GetMsgStr(86), GetMsgStr(437), GetMsgStr(2361)}));
  EXPECT_EQ(lastList->selected, 0);
  EXPECT_EQ(lastList->owner, kWndChat);
  EXPECT_EQ(std::make_pair(lastList->m_w, lastList->m_h), std::make_pair(112, 48));
  EXPECT_EQ(std::make_pair(lastList->m_x, lastList->m_y), std::make_pair(600 - 115 + 1, 600 - 24 - 47));
  chat->SendMsg(nullptr, kMsgComboChoice, 1);
  EXPECT_EQ(g_chatMode, 1);
  EXPECT_EQ(chat->m_chatInput->m_textColour, 128u | 128u << 16);
  chat->SendMsg(nullptr, kMsgComboChoice, 7);  // no such mode
  EXPECT_EQ(g_chatMode, 1);

  // No whisper names yet: message 192 instead of a list.
  ClickOn(chat->m_whisperListButton);
  EXPECT_FALSE(IsOpen(kWndComboDrop));
  EXPECT_EQ(History(chat, 0).back(), GetMsgStr(192));
  // A double click on a line with a sender names the target.
  chat->SendMsg(nullptr, kMsgButtonClick, kMsgChatNameClicked, reinterpret_cast<intptr_t>("Carol"));
  chat->SendMsg(nullptr, kMsgButtonClick, kMsgChatNameClicked, reinterpret_cast<intptr_t>("Dave"));
  EXPECT_STREQ(chat->m_whisperInput->GetText(), "Dave");
  ClickOn(chat->m_whisperListButton);
  ASSERT_TRUE(IsOpen(kWndComboDrop));
  EXPECT_EQ(lastList->entries, (std::vector<std::string>{"Carol", "Dave", ""}));
  EXPECT_EQ(lastList->selected, 1);
  EXPECT_EQ(lastList->m_h, 48);
  chat->SendMsg(nullptr, kMsgComboChoice, 0);
  EXPECT_STREQ(chat->m_whisperInput->GetText(), "Carol");
  chat->SendMsg(nullptr, kMsgComboChoice, 2);  // the empty entry clears the target
  EXPECT_STREQ(chat->m_whisperInput->GetText(), "");
  // Removing the selected name selects the empty entry; a later one moves up.
  chat->SendMsg(nullptr, kMsgComboChoice, 1);
  chat->SendMsg(nullptr, kMsgRemoveWhisperName, reinterpret_cast<intptr_t>("Dave"));
  EXPECT_EQ(chat->m_whisperInput->m_names, std::vector<std::string>{"Carol"});
  EXPECT_EQ(chat->m_whisperInput->m_historyCursor, 1);
  // A size change closes an open list.
  ClickOn(chat->m_chatModeButton);
  chat->SetSizeLevel(2);
  EXPECT_FALSE(IsOpen(kWndComboDrop));
}

TEST_F(ChatWindow, SavedPlaceAndLevelComeBackAndAnOffScreenPlaceIsReplaced) {
  auto* record = static_cast<ChatLayoutRecord*>(mgr->FindLayoutRecord("M_CHATWND"));
  ASSERT_NE(record, nullptr);
  record->rect = WindowLayoutRecord{100, 200, 600, 138};
  record->level = 4;
  UINewChatWnd* chat = Open();
  EXPECT_EQ(std::make_pair(chat->m_x, chat->m_y), std::make_pair(100, 200));
  EXPECT_EQ(chat->GetSizeLevel(), 4);
  chat->SetSizeLevel(1);
  chat->StoreInfo();
  EXPECT_EQ(record->level, 1);
  EXPECT_EQ(record->rect.h, 96);
  EXPECT_EQ(record->rect.y, 200 + 138 - 96);

  mgr->DeleteWindow(kWndChat);
  Frame(790, 10);
  record->rect = WindowLayoutRecord{700, 10, 600, 96};  // would stick out on the right
  chat = Open();
  EXPECT_EQ(std::make_pair(chat->m_x, chat->m_y), std::make_pair(0, 600 - 96));
  EXPECT_EQ(std::make_pair(record->rect.x, record->rect.y), std::make_pair(0, 600 - 96));
}

TEST_F(ChatWindow, TabAndHistoryBackdropsArePaintedOnTheScreen) {
  testsupport::FakeCompositor compositor;
  mgr->SetCompositor(&compositor);
  UINewChatWnd* chat = Open();
  chat->SendMsg(nullptr, kMsgTabChanged, 1);
  compositor.log.clear();
  Frame(790, 10);
  const int y = 600 - 96;
  const int w = chat->m_tabWidth;
  auto rect = [](int l, int t, int r, int b, const char* argb) {
    return "backdrop " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
           std::to_string(b) + " " + argb;
  };
  // The other tab one pixel lower and darker, the current tab, then the history area.
  EXPECT_EQ(compositor.Count(rect(4, y + 2, 4 + w - 1, y + 17, "99000000")), 1);
  EXPECT_EQ(compositor.Count(rect(4 + w, y + 1, 4 + 2 * w - 1, y + 17, "66000000")), 1);
  EXPECT_EQ(compositor.Count(rect(4, y + 17, 4 + 592, 600, "66000000")), 1);
  chat->SetSizeLevel(0);
  compositor.log.clear();
  Frame(790, 10);
  EXPECT_EQ(compositor.Count("backdrop"), 0);
  mgr->SetCompositor(nullptr);
}

TEST_F(ChatWindow, TitleRowIconsLockDraggingAndSwitchTheInputLine) {
  SessionOptions().m_bCanSetChatMode = 1;
  UINewChatWnd* chat = Open();
  chat->ToggleInput();
  EXPECT_TRUE(IsChatInputActive());
  EXPECT_EQ(chat->m_chatInput->m_x, 110);
  EXPECT_TRUE(chat->m_chatInput->m_show);
  const int top = chat->m_y;
  Click(chat->m_lockIconX + 4, top + 8);
  EXPECT_EQ(SessionOptions().m_canDragWnd, 0);
  Click(chat->m_lockIconX + 4, top + 8);
  EXPECT_EQ(SessionOptions().m_canDragWnd, 1);
  Click(chat->m_chatModeIconX + 6, top + 8);
  EXPECT_FALSE(IsChatInputActive());
  EXPECT_LT(chat->m_chatInput->m_x, 0);  // the input row leaves the window
  // ... and is hidden: parked left of a window at the screen's edge it would still show.
  EXPECT_FALSE(chat->m_chatInput->m_show);
  // The input line closes with Enter only when empty.
  chat->ToggleInput();
  chat->m_chatInput->SetText("half typed");
  chat->ToggleInput();
  EXPECT_TRUE(IsChatInputActive());
  chat->m_chatInput->SetText("");
  chat->ToggleInput();
  EXPECT_FALSE(IsChatInputActive());
  // Without the chat-mode option the icon is not there to click.
  SessionOptions().m_bCanSetChatMode = 0;
  SetChatInputActive(true);
  Click(chat->m_chatModeIconX + 6, top + 8);
  EXPECT_TRUE(IsChatInputActive());
}

// Texts shown outside the chat window (balloons, text viewers) show item
// links as its tabs do, and navigation links expanded; without the window
// they stay as they are.
TEST_F(ChatWindow, TextsShownElsewhereShowItemLinksAsTheTabsDo) {
  class Names : public UIChatItemLinks {
   public:
    bool Decode(std::string_view body, std::string* name) override {
      if (body != "sword") return false;
      *name = "Sword";
      return true;
    }
    UIWindow* MakeButton(std::string_view, const std::string&) override { return nullptr; }
    void RequestCreatorName(UIWindow*) override {}
  } names;
  UIChatItemLinks* const before = GetUIChatItemLinks();
  SetUIChatItemLinks(&names);
  const std::string text = "take <ITEML>sword</ITEML> or <ITEML>junk</ITEML> at <NAVIL>meadow" + EncodeBase62(10) +
                           EncodeBase62(20) + "</NAVIL>";
  EXPECT_EQ(ConvertChatText(text), text);
  Open();
  EXPECT_EQ(ConvertChatText(text), "take <Sword> or <ITEML>junk</ITEML> at <meadow 10,20>");
  SetUIChatItemLinks(before);
}

}  // namespace
}  // namespace wtest
