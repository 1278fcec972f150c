// The NPC conversation's windows (16 dialogue, 17 menu, 39 warp list, 56
// number input, 100 text input) through the window manager.
#include "windows/npc/npc_windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/globals.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "support/fake_web_view.h"
#include "support/item_host_fake.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_viewer.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/npc/choose_warp_wnd.h"
#include "windows/npc/choose_wnd.h"
#include "windows/npc/npc_common.h"
#include "windows/npc/npc_edit_dialog_wnd.h"
#include "windows/npc/npc_text_edit_dialog_wnd.h"
#include "windows/npc/say_dialog_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr int kNpc = 110000123;
constexpr int kEnter = 13, kUp = 38, kDown = 40;

class NpcWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ResetNpcPressGuard();
    RegisterStandIns({kWndMailCompose});
  }
  void TearDown() override {
    ClearMsgStringTable();
    ClearItemTables();
    g_serviceType = 0;
    WindowsTest::TearDown();
  }
  UISayDialogWnd* Say() { return Make<UISayDialogWnd>(kWndSayDialog); }
  void SayText(const std::string& text, int npc = kNpc) {
    Say()->SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>(text.c_str()), npc, 0);
  }
  std::vector<std::string> Lines() { return Say()->m_viewer->m_items; }
  UIBitmapButton* SayButton() { return Say()->m_buttons.empty() ? nullptr : Say()->m_buttons.back(); }
  UIChooseWnd* Menu(std::initializer_list<const char*> entries, int npc = kNpc) {
    auto* menu = Make<UIChooseWnd>(kWndNpcMenu);
    for (const char* entry : entries) menu->SendMsg(nullptr, kMsgChoiceAddLine, reinterpret_cast<intptr_t>(entry));
    menu->SendMsg(nullptr, kMsgNpcId, npc);
    return menu;
  }
  // The texts of ids, the rest empty (the table is '#'-ended texts in id order).
  static void LoadMessages(std::initializer_list<std::pair<int, const char*>> texts) {
    std::vector<std::string> table(3100);
    for (const auto& [id, text] : texts) table[id] = text;
    std::string image;
    for (const std::string& t : table) image += t + "#";
    LoadMsgStringTableFromBuffer(image.data(), image.size());
  }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const auto& line : mgr->GetPendingChatLines()) lines.push_back(line.text);
    return lines;
  }
};

// --- The dialogue ---

TEST_F(NpcWindows, TextsPileUpUntilNextIsPressedAndTheNextTextStartsANewPage) {
  SayText("Hello there.");
  SayText("Welcome to the town.");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Hello there.", "Welcome to the town."}));
  EXPECT_EQ(std::make_pair(Say()->m_x, Say()->m_y), std::make_pair(200, 100));
  EXPECT_TRUE(game.requests.empty());

  Say()->SendMsg(nullptr, kMsgSayNextButton);
  UIBitmapButton* next = SayButton();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->m_id, kCtrlSayNext);
  EXPECT_NE(next->m_normalName.find("btn_next.bmp"), std::string::npos);
  EXPECT_EQ(std::make_pair(next->m_x, next->m_y), std::make_pair(280 - 4 - 42, 180 - 24));
  ClickOn(next);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcNext}));
  EXPECT_EQ(game.requests[0].a, kNpc);
  EXPECT_EQ(game.requests[0].b, kCtrlSayNext);
  EXPECT_EQ(SayButton(), nullptr);
  EXPECT_EQ(Say()->m_defPushId, kDefaultControlId);
  Key(kEnter);  // no button: Enter does nothing
  EXPECT_EQ(game.requests.size(), 1u);

  SayText("Page two.");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Page two."}));
  // Wrapped at 35 bytes by default, at the given width otherwise.
  SayText(std::string(40, 'x'));
  EXPECT_EQ(Lines().back(), std::string(5, 'x'));
  Say()->SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>("abcdefghij"), kNpc, 4);
  EXPECT_EQ(Lines().back(), "ij");
  // Message 75 empties the page; a null text only takes the NPC id.
  Say()->SendMsg(nullptr, kMsgClearList);
  Say()->SendMsg(nullptr, kMsgSayDialogText, 0, 77);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Say()->m_npcId, 77);
}

TEST_F(NpcWindows, AnAddressLinkInTheDialogueOpensTheEmbeddedBrowserAtItsSize) {
  testsupport::FakeWebViews views;
  const auto click = [&](const std::string& text) {
    SayText(text);
    UITextButton* link = Say()->m_viewer->GetLinks().back();
    Say()->m_viewer->SendMsg(link, kMsgTextButtonClick, link->m_id);
  };
  click("<URL>news<INFO>http://news.example/today,400,300,1</INFO></URL>");
  ASSERT_EQ(views.made, 1);
  EXPECT_EQ(std::make_pair(views.last->width, views.last->height), std::make_pair(400, 300));
  EXPECT_EQ(views.last->loads, std::vector<std::string>{"http://news.example/today"});
  EXPECT_TRUE(views.last->state.shown);
  EXPECT_TRUE(views.last->state.addressBarShown);
  // The same browser for the next link, whose bar field asks nothing; a
  // local file's address loads nothing.
  click("<URL>more<INFO>https://news.example/more,800,600,0</INFO></URL>");
  click("<URL>local<INFO>file:///etc/passwd,400,300,1</INFO></URL>");
  EXPECT_EQ(views.made, 1);
  EXPECT_EQ(views.last->loads, (std::vector<std::string>{"http://news.example/today", "https://news.example/more"}));
  EXPECT_TRUE(views.last->state.addressBarShown);
  // Without a display the link opens nothing.
  mgr->DeleteWebBrowser(mgr->PeekWebBrowser());
  views.noDisplay = true;
  click("<URL>news<INFO>http://news.example/today,400,300,1</INFO></URL>");
  EXPECT_EQ(mgr->PeekWebBrowser(), nullptr);
}

TEST_F(NpcWindows, NextAndTheMenuShareOneGuardOf300Milliseconds) {
  SayText("Hi");
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  Key(kEnter);
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  clock->Advance(299);
  Key(kEnter);  // a double press: dropped
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqNpcNext}));
  EXPECT_NE(SayButton(), nullptr);  // the dropped press leaves the button
  clock->Advance(1);
  Key(kEnter);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqNpcNext, kReqNpcNext}));

  // The menu's OK right after a next press is dropped too.
  UIChooseWnd* menu = Menu({"Yes", "No"});
  menu->m_list->SendMsg(nullptr, kMsgListSelect, 1);
  clock->Advance(100);
  menu->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  EXPECT_EQ(game.requests.size(), 2u);
  clock->Advance(200);
  Key(kEnter);  // Enter goes to the menu before the dialogue
  ASSERT_EQ(game.requests.size(), 3u);
  EXPECT_EQ(game.requests[2].message, kReqNpcChoice);
  EXPECT_EQ(game.requests[2].a, 2);
}

TEST_F(NpcWindows, TheCloseButtonEndsTheConversationThroughEnterAndThroughItsOwnPress) {
  SayText("Farewell.");
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  Say()->SendMsg(nullptr, kMsgSayRemoveNext);
  Say()->SendMsg(nullptr, kMsgSayCloseButton);
  ASSERT_EQ(Say()->m_buttons.size(), 1u);
  EXPECT_NE(SayButton()->m_normalName.find("btn_close.bmp"), std::string::npos);
  EXPECT_EQ(SayButton()->m_id, kCtrlSayNext);
  Key(kEnter);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcEnd}));
  EXPECT_EQ(game.requests[0].a, kNpc);
  EXPECT_EQ(game.requests[0].b, 178);
  ClickOn(SayButton());
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcEnd, kReqNpcEnd}));
  EXPECT_EQ(game.requests[1].b, kCtrlSayNext);
  // A repeated button packet replaces the button instead of adding one.
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  EXPECT_EQ(Say()->m_buttons.size(), 1u);
}

TEST_F(NpcWindows, ArrowKeysScrollTheDialogueUnlessAMenuIsOpen) {
  for (int i = 0; i < 12; ++i) SayText("line " + std::to_string(i));
  UITextViewer* viewer = Say()->m_viewer;
  ASSERT_EQ(viewer->m_vBarNeeded, 1);
  Key(kDown);
  Key(kDown);
  EXPECT_EQ(viewer->m_topLine, 2);
  Key(kUp);
  EXPECT_EQ(viewer->m_topLine, 1);
  UIChooseWnd* menu = Menu({"a", "b", "c"});
  Key(kDown);
  Key(kDown);
  EXPECT_EQ(viewer->m_topLine, 1);
  EXPECT_EQ(menu->m_list->m_curSel, 1);
}

TEST_F(NpcWindows, TheSavedPlaceIsKeptOnlyForTheWindowsOwnSizeOnTheScreen) {
  struct Case {
    WindowLayoutRecord saved;
    WindowLayoutRecord expected;
  };
  const WindowLayoutRecord reset{200, 100, 280, 180};
  const Case cases[] = {
      {{300, 250, 280, 180}, {300, 250, 280, 180}},
      {{800 - 280, 600 - 180, 280, 180}, {800 - 280, 600 - 180, 280, 180}},
      {{300, 250, 400, 300}, reset},  // the agreement's size
      {{801 - 280, 250, 280, 180}, reset},
      {{-1, 250, 280, 180}, reset},
      {{300, 600 - 179, 280, 180}, reset},
  };
  UILayoutRecord* record = mgr->FindLayoutRecord("SAYDIALOGWNDINFO");
  ASSERT_NE(record, nullptr);
  for (const Case& c : cases) {
    record->rect = c.saved;
    UISayDialogWnd* say = Say();
    EXPECT_EQ(std::make_pair(say->m_x, say->m_y), std::make_pair(c.expected.x, c.expected.y)) << c.saved.x;
    EXPECT_EQ(record->rect.w, c.expected.w);
    say->Move(150, 160);
    mgr->DeleteWindow(kWndSayDialog);
    Frame(0, 0);
    EXPECT_EQ(std::make_pair(record->rect.x, record->rect.y), std::make_pair(150, 160));
  }
}

TEST_F(NpcWindows, WhileTheMailComposerIsOpenTheConversationWindowsRefuseWithText2730) {
  SayText("Before.");
  mgr->MakeWindow(kWndMailCompose);
  SayText("Lost.");
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  UIChooseWnd* menu = Menu({"Yes"});
  auto* number = Make<UINpcEditDialogWnd>(kWndNpcNumberInput);
  number->SendMsg(nullptr, kMsgNpcId, 5);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Before."}));
  EXPECT_TRUE(Say()->m_buttons.empty());
  EXPECT_TRUE(menu->m_list->m_items.empty());
  EXPECT_EQ(number->m_npcId, -1);
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(kMsgMailComposeBlocks));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x64FFFFu);
  // The text input still takes its OK press; the warp list knows nothing of it.
  auto* text = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  text->m_edit->SetText("hello");
  text->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqNpcText}));
  auto* warp = Make<UIChooseWarpWnd>(kWndChooseWarp);
  warp->SendMsg(nullptr, kMsgChoiceAddLine, reinterpret_cast<intptr_t>("cancel"));
  EXPECT_EQ(warp->m_destinations.size(), 1u);
}

TEST_F(NpcWindows, APageStaysBoundedWhateverTheServerSends) {
  // One text of thousands of lines is cut at 2,050 bytes; texts without a next
  // press start a new page once one holds 500 lines.
  std::string huge;
  for (int i = 0; i < 5000; ++i) huge += "a\n";
  SayText(huge);
  EXPECT_LE(Lines().size(), UISayDialogWnd::kMaxTextBytes / 2 + 1);
  size_t most = 0;
  for (int i = 0; i < 200; ++i) {
    SayText(std::string(2000, static_cast<char>('a' + i % 26)));
    most = std::max(most, Lines().size());
  }
  EXPECT_LE(most, static_cast<size_t>(UISayDialogWnd::kMaxPageLines) + 2000 / 35 + 1);
  EXPECT_EQ(Lines().back()[0], static_cast<char>('a' + 199 % 26));
  // Mark-up in NPC text is shown as text, never used as a format.
  Say()->SendMsg(nullptr, kMsgClearList);
  SayText("%s%n%d 100%");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"%s%n%d 100%"}));
}

TEST_F(NpcWindows, TheAgreementButtonsStandFromTheRightAndAnswerTheLoginMode) {
  SetGameModeState(nullptr);  // the login mode: no map
  UISayDialogWnd* say = Say();
  say->Resize(400, 300);
  say->SendMsg(nullptr, kMsgLoginButtonBitmap, 178, reinterpret_cast<intptr_t>("btn_next"));
  say->SendMsg(nullptr, kMsgLoginButtonBitmap, 195, reinterpret_cast<intptr_t>("btn_close"));
  say->SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>("Terms."), 0, 58);
  say->SendMsg(nullptr, kMsgLoginRequest, 10018);
  ASSERT_EQ(say->m_buttons.size(), 2u);
  EXPECT_EQ(say->m_buttons[0]->m_x, 400 - 4 - 42);
  EXPECT_EQ(say->m_buttons[1]->m_x, 400 - 4 - 42 - 4 - 42);
  EXPECT_EQ(say->m_viewer->m_w, 380);
  ClickOn(say->m_buttons[0]);
  ClickOn(say->m_buttons[1]);
  ASSERT_EQ(mode.messages.size(), 2u);
  EXPECT_EQ(mode.messages[0].message, 10018);
  EXPECT_EQ(mode.messages[0].b, 178);
  EXPECT_EQ(mode.messages[1].b, 195);
  SetGameModeState(&game);
}

TEST_F(NpcWindows, ThePageAndItsFlagComeBackFromASnapshot) {
  SayText("First line.");
  SayText(std::string(300, 'z'));  // wrapped into lines the restore buffer holds
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  Key(kEnter);  // arms the page replacement
  std::vector<char> snapshot;
  Say()->GetStateSnapshot(&snapshot);
  const std::vector<std::string> lines = Lines();
  mgr->DeleteWindow(kWndSayDialog);
  Frame(0, 0);
  Say()->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                 static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(Lines(), lines);
  EXPECT_EQ(Say()->m_clearPending, 1);

  // A line over 259 bytes is cut; a stream without the begin record restores nothing.
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, UISayDialogWnd::kSnapBegin, nullptr, 0);
  const std::string longLine(400, 'q');
  MakeWindowStateRecord(&bytes, UISayDialogWnd::kSnapLine, longLine.data(), longLine.size());
  MakeWindowStateRecord(&bytes, UISayDialogWnd::kSnapEnd, nullptr, 0);
  MakeWindowStateRecord(&bytes, UISayDialogWnd::kSnapLine, "after", 5);
  mgr->DeleteWindow(kWndSayDialog);
  Frame(0, 0);
  Say()->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(bytes.data()),
                 static_cast<intptr_t>(bytes.size()));
  size_t restored = 0;
  for (const std::string& line : Lines()) restored += line.size();
  EXPECT_EQ(restored, 259u);
  const std::vector<uint8_t> headless(bytes.begin() + 6, bytes.end());
  Say()->SendMsg(nullptr, kMsgClearList);
  Say()->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(headless.data()),
                 static_cast<intptr_t>(headless.size()));
  EXPECT_TRUE(Lines().empty());
}

// --- The menu ---

TEST_F(NpcWindows, MenuRowsAnswerTheirPlaceAmongTheServersPiecesHiddenOnesIncluded) {
  LoadMessages({{666, "(hidden)"}});
  GetOrAddItemTableEntry(501).m_identifiedName = "Red Potion";
  struct Case {
    std::vector<const char*> entries;
    std::vector<std::string> rows;
    int pick;
    int answer;
  };
  const Case cases[] = {
      {{"Buy", "Sell"}, {"Buy", "Sell"}, 1, 2},
      {{"Buy", "Rest (hidden)", "Leave"}, {"Buy", "Leave"}, 1, 3},
      {{"^nItemID^501", "^nItemID^0", "Other"}, {"Red Potion", "", "Other"}, 2, 3},
      {{"^nItemID^501xyz", ""}, {"Red Potion", ""}, 0, 1},
  };
  for (const Case& c : cases) {
    mgr->DeleteWindow(kWndNpcMenu);
    Frame(0, 0);
    auto* menu = Make<UIChooseWnd>(kWndNpcMenu);
    for (const char* entry : c.entries) menu->SendMsg(nullptr, kMsgChoiceAddLine, reinterpret_cast<intptr_t>(entry));
    menu->SendMsg(nullptr, kMsgNpcId, kNpc);
    EXPECT_EQ(menu->m_list->m_items, c.rows);
    menu->m_list->SendMsg(nullptr, kMsgListSelect, c.pick);
    clock->Advance(1000);
    menu->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
    ASSERT_FALSE(game.requests.empty());
    EXPECT_EQ(game.requests.back().message, kReqNpcChoice);
    EXPECT_EQ(game.requests.back().a, c.answer);
    EXPECT_EQ(game.requests.back().b, kNpc);
    Frame(0, 0);
    EXPECT_FALSE(IsOpen(kWndNpcMenu));
  }
}

TEST_F(NpcWindows, MenuCancelAnswers255AndClosesTheConversationAndOkNeedsARow) {
  UIChooseWnd* menu = Menu({"Yes", "No"});
  EXPECT_EQ(std::make_pair(menu->m_x, menu->m_y), std::make_pair(200, 300));
  menu->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);  // nothing chosen
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(IsOpen(kWndNpcMenu));
  Key(27);  // Escape does nothing
  EXPECT_TRUE(game.requests.empty());
  menu->SendMsg(nullptr, kMsgButtonClick, kCtrlCancel);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcChoice, kReqCloseNpcWindows}));
  EXPECT_EQ(game.requests[0].a, -1);
  // A menu without a shown entry answers OK as a Cancel.
  mgr->DeleteWindow(kWndNpcMenu);
  Frame(0, 0);
  LoadMessages({{666, "(hidden)"}});
  menu = Menu({"(hidden)"});
  clock->Advance(1000);
  Key(kEnter);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqNpcChoice, kReqCloseNpcWindows, kReqNpcChoice, kReqCloseNpcWindows}));
  // A double click on a row answers at once.
  mgr->DeleteWindow(kWndNpcMenu);
  Frame(0, 0);
  menu = Menu({"One", "Two"});
  clock->Advance(1000);
  int x = 20, y = 16 + 4;
  menu->m_list->LocalToScreen(&x, &y);
  Frame(x, y);
  Frame(x, y, true);
  Frame(x, y, false, true);
  UIMouseInput dbl;
  dbl.x = x;
  dbl.y = y;
  dbl.lDblClk = true;
  mgr->OnProcess(dbl);
  EXPECT_EQ(game.requests.back().message, kReqNpcChoice);
  EXPECT_EQ(game.requests.back().a, 2);
}

TEST_F(NpcWindows, AMenuOfMoreEntriesThanAByteCanAnswerShowsOnlyTheAnswerableOnes) {
  auto* menu = Make<UIChooseWnd>(kWndNpcMenu);
  for (int i = 1; i <= 300; ++i) {
    const std::string entry = "entry " + std::to_string(i);
    menu->SendMsg(nullptr, kMsgChoiceAddLine, reinterpret_cast<intptr_t>(entry.c_str()));
  }
  ASSERT_EQ(menu->m_list->m_items.size(), 254u);
  EXPECT_EQ(menu->m_list->m_items.back(), "entry 254");
  menu->m_list->SendMsg(nullptr, kMsgListSelect, 253);
  menu->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  ASSERT_EQ(game.requests.size(), 1u);
  EXPECT_EQ(game.requests[0].a, 254);  // never 255, which is Cancel
}

TEST_F(NpcWindows, TheMenuComesBackFromASnapshotAndTakesTheNextButtonAway) {
  UIChooseWnd* menu = Menu({"Left", "Right"});
  std::vector<char> snapshot;
  menu->GetStateSnapshot(&snapshot);
  mgr->DeleteWindow(kWndNpcMenu);
  SayText("Choose.");
  Say()->SendMsg(nullptr, kMsgSayNextButton);
  Frame(0, 0);
  menu = Make<UIChooseWnd>(kWndNpcMenu);
  menu->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(menu->m_list->m_items, (std::vector<std::string>{"Left", "Right"}));
  EXPECT_EQ(menu->m_indexMap, (std::vector<int>{0, 1}));
  EXPECT_TRUE(Say()->m_buttons.empty());
}

// --- The warp destinations ---

TEST_F(NpcWindows, WarpRowsShowMapNamesAndAnswerTheRawDestination) {
  LoadMessages({{212, "Random spot"}, {218, "Cancel"}, {187, "Unknown map"}});
  auto* warp = Make<UIChooseWarpWnd>(kWndChooseWarp);
  EXPECT_EQ(std::make_pair(warp->m_x, warp->m_y), std::make_pair(200 + (800 - 640) / 2, 300 * 600 / 480));
  warp->SendMsg(nullptr, kMsgWarpSkillId, 27);
  for (const char* d : {"prontera.gat", "Random", "cancel"})
    warp->SendMsg(nullptr, kMsgChoiceAddLine, reinterpret_cast<intptr_t>(d));
  EXPECT_EQ(warp->m_list->m_items, (std::vector<std::string>{"Unknown map", "Random spot", "Cancel"}));
  warp->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);  // nothing chosen
  EXPECT_TRUE(game.requests.empty());
  warp->m_list->SendMsg(nullptr, kMsgListSelect, 0);
  Key(kEnter);  // no NPC window open: Enter reaches nothing without a focus
  warp->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqWarpChoice}));
  EXPECT_EQ(game.requests[0].text, "prontera.gat");
  EXPECT_EQ(game.requests[0].b, 27);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndChooseWarp));
  warp = Make<UIChooseWarpWnd>(kWndChooseWarp);
  warp->SendMsg(nullptr, kMsgButtonClick, kCtrlCancel);
  EXPECT_EQ(game.requests.back().text, "cancel");

  // A restored list shows one "cancel" row.
  warp = Make<UIChooseWarpWnd>(kWndChooseWarp);
  Frame(0, 0);
  warp = Make<UIChooseWarpWnd>(kWndChooseWarp);
  for (const char* d : {"izlude.gat", "cancel"})
    warp->SendMsg(nullptr, kMsgChoiceAddLine, reinterpret_cast<intptr_t>(d));
  std::vector<char> snapshot;
  warp->GetStateSnapshot(&snapshot);
  mgr->DeleteWindow(kWndChooseWarp);
  Frame(0, 0);
  warp = Make<UIChooseWarpWnd>(kWndChooseWarp);
  warp->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
                static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(warp->m_destinations, (std::vector<std::string>{"izlude.gat", "cancel"}));
}

// --- The number and text inputs ---

TEST_F(NpcWindows, TheNumberInputSendsTheLeadingNumberHeldTo32Bits) {
  struct Case {
    const char* typed;
    bool sent;
    int number;
  };
  const Case cases[] = {
      {"25", true, 25},
      {"12ab", true, 12},
      {"-7", true, -7},
      {"abc", true, 0},
      {"999999999999", true, INT_MAX},  // 12 bytes: the most the field takes
      {"-99999999999", true, INT_MIN},
      {"2147483648", true, INT_MAX},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    game.requests.clear();
    auto* input = Make<UINpcEditDialogWnd>(kWndNpcNumberInput);
    input->SendMsg(nullptr, kMsgNpcId, kNpc);
    EXPECT_EQ(std::make_pair(input->m_x, input->m_y), std::make_pair(200 + (800 - 640) / 2, 200 * 600 / 480));
    EXPECT_EQ(std::string(input->m_edit->GetText()), "0");
    EXPECT_EQ(mgr->GetFocus(), input->m_edit);
    if (*c.typed) {
      Chars(c.typed);  // replaces the selected "0"
    } else {
      Backspace();
    }
    Key(kEnter);
    if (!c.sent) {
      EXPECT_TRUE(game.requests.empty());
      EXPECT_TRUE(IsOpen(kWndNpcNumberInput));
      mgr->DeleteWindow(kWndNpcNumberInput);
      Frame(0, 0);
      continue;
    }
    ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcNumber})) << c.typed;
    EXPECT_EQ(game.requests[0].a, kNpc);
    EXPECT_EQ(game.requests[0].b, c.number) << c.typed;
    EXPECT_FALSE(IsOpen(kWndNpcNumberInput));
  }
  // More than 12 bytes cannot be typed.
  auto* input = Make<UINpcEditDialogWnd>(kWndNpcNumberInput);
  Chars("12345678901234");
  EXPECT_EQ(std::string(input->m_edit->GetText()), "123456789012");
}

TEST_F(NpcWindows, TheNumberCaptionFollowsTheService) {
  LoadMessages({{928, "Nhap so"}});
  const std::pair<int, std::string> cases[] = {
      {12, "Insira o Numero"}, {15, "Nhap so"}, {0, "Input number "}, {1, "Input number "}};
  for (const auto& [service, caption] : cases) {
    g_serviceType = service;
    mgr->DeleteWindow(kWndNpcNumberInput);
    Frame(0, 0);
    engine.log.clear();
    mgr->MakeWindow(kWndNpcNumberInput);
    Frame(0, 0);
    const auto* drawn = FindDrawn(caption);
    ASSERT_NE(drawn, nullptr) << service;
  }
}

TEST_F(NpcWindows, TheTextInputSendsItsFirstLineAndRefusesForbiddenWordsAndRawLinks) {
  LoadMessages({{14, "Forbidden."}, {3042, "No links."}});
  g_forbiddenWordFilter.LoadFromBuffer("badword#", 8);
  auto* input = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  input->SendMsg(nullptr, kMsgNpcId, kNpc);
  input->SendMsg(nullptr, kMsgNpcId, kNpc);  // a second question keeps the typed text
  EXPECT_EQ(input->m_edit->m_id, kMegaphoneEditId);
  Key(kEnter);  // empty: nothing
  EXPECT_TRUE(game.requests.empty());

  Chars("a badword here");
  Key(kEnter);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(std::string(input->m_edit->GetText()), "a badword here");
  EXPECT_EQ(input->m_edit->m_textColour, 0x0000FFu);
  ASSERT_FALSE(ChatLines().empty());
  EXPECT_EQ(ChatLines().back(), "Forbidden.");

  input->m_edit->SetText("<ITEML>abc</ITEML>");
  Key(kEnter);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(std::string(input->m_edit->GetText()), "");
  EXPECT_EQ(ChatLines().back(), "No links.");

  // A pasted text of two lines: the field shows and sends its first line.
  input->m_edit->SetText("");
  Paste("pasted first\r\npasted second");
  EXPECT_EQ(std::string(input->m_edit->GetText()), "pasted first");
  Key(kEnter);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcText}));
  EXPECT_EQ(game.requests[0].text, "pasted first");
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndNpcTextInput));
  game.requests.clear();

  // A line break that gets in some other way still cuts the answer.
  input = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  input->SendMsg(nullptr, kMsgNpcId, kNpc);
  input->m_edit->SetText("first line\nsecond line");
  Key(kEnter);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcText}));
  EXPECT_EQ(game.requests[0].a, kNpc);
  EXPECT_EQ(game.requests[0].text, "first line");
  EXPECT_TRUE(game.requests[0].cIsNull);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndNpcTextInput));
  g_forbiddenWordFilter.Clear();

  // More than 70 bytes cannot be typed.
  input = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  Chars(std::string(80, 'k'));
  EXPECT_EQ(std::string(input->m_edit->GetText()), std::string(70, 'k'));
}

TEST_F(NpcWindows, ItemLinksGoIntoTheTextInputUpToThreeAndLeaveWithTheirNames) {
  ctest::FakeItemTable table;
  table.entries[1201] = {"Knife", 0};
  ctest::InstallFakeItemHost(&table);
  const CItemData knife = ctest::MakeItem(1201, "Knife", 2);
  auto* input = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  input->SendMsg(nullptr, kMsgNpcId, kNpc);
  Chars("take ");
  // What the item windows do on a Shift-click with the field focused.
  ASSERT_TRUE(LinkItemIntoFocusedEdit(&knife));
  ASSERT_NE(input->m_tags, nullptr);
  EXPECT_EQ(std::string(input->m_edit->GetText()), "take <Knife>");
  for (int i = 0; i < 3; ++i) LinkItemIntoFocusedEdit(&knife);
  EXPECT_EQ(input->m_tags->GetTags().size(), 3u);  // the fourth is refused
  Frame(0, 0);
  const std::string send = input->m_tags->GetTagSendText();
  EXPECT_NE(send.find("<ITEML>"), std::string::npos);
  Key(kEnter);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcText}));
  EXPECT_EQ(game.requests[0].text2, send);

  // Deleting the names drops the link control at the next draw; OK sends the plain text.
  game.requests.clear();
  input = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  Frame(0, 0);
  input = Make<UINpcTextEditDialogWnd>(kWndNpcTextInput);
  LinkItemIntoFocusedEdit(&knife);
  ASSERT_NE(input->m_tags, nullptr);
  input->m_edit->SetText("plain");
  input->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(input->m_tags, nullptr);
  Key(kEnter);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcText}));
  EXPECT_EQ(game.requests[0].text, "plain");
  EXPECT_TRUE(game.requests[0].cIsNull);
}

}  // namespace
}  // namespace wtest
