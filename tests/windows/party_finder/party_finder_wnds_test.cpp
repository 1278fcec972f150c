// The party finder's windows through the window manager: the board (169)
// with its search request, its choice boxes and summary, scrolling, row
// picking, the next part of an answer and direct chat; the registration
// (168) with its job boxes and refusals; the own entry (164) and the job
// list (170); the help (173); and bad input (letters and huge levels,
// scripts answering with the wrong types, job codes outside the table).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "platform/clock.h"
#include "session/party_booking_data.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/party_finder/party_finder_ids.h"
#include "windows/party_finder/seek_party_list_wnd.h"
#include "windows/party_finder/seek_party_wnds.h"

namespace wtest {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kRegionScript = R"(
  function queryRegionInfo(id)
    local names = { [1] = 'Any', [2] = 'North', [3] = 'South' }
    return id, names[id]
  end
  function queryMapInfo(region, n)
    if n > 3 then return 0, 0, nil, 0, 0, 0 end
    return region, n, 'map' .. region .. n, 1, 2, 3
  end
  function GetPartyBookingHelp(n) return 'first line\nsecond line' end)";

class PartyFinderTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    std::string table;
    for (int id = 0; id < 2700; ++id) {
      if (id == 1769) {
        table += "%d jobs chosen#";
      } else if (id == 2601) {
        table += "level 1 to %d#";
      } else {
        table += "m" + std::to_string(id) + "#";
      }
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    ASSERT_TRUE(GiveSessionLua(SessionScripts(), script));
    SessionScripts().LevelLimits()[1] = 99;
    board = SessionSocial().PartyBooking();
    ASSERT_NE(board, nullptr);
    board->LoadMapList();
    mgr->SetWhisperWndOpener([this](std::string_view name, const char*, const char*) -> UIWindow* {
      whispers.emplace_back(name);
      return nullptr;
    });
    PartyJobSet().clear();
  }
  void TearDown() override {
    PartyJobSet().clear();
    ItemWindowsTest::TearDown();
  }

  UISeekPartyListWnd* OpenBoard() { return Make<UISeekPartyListWnd>(kWndPartyFinder); }
  // The player opens the box and picks the line.
  static void Choose(UIComboBoxDefWnd* combo, int index) {
    combo->SendMsg(nullptr, kMsgButtonClick, kComboButtonId);
    combo->SendMsg(nullptr, kMsgComboChoice, index);
  }
  void TypeLevel(UIEditCtrl* edit, const char* text) { edit->SetText(text); }
  void Find(UISeekPartyListWnd* wnd) { wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfFind); }
  // Board entries 1 .. n, shown as they came.
  void FillBoard(int n, int more = 0) {
    std::vector<CPartyBookingRecord> records;
    for (int i = 1; i <= n; ++i) records.push_back(Record(i, "Lead" + std::to_string(i), 30, 0x0100));
    board->SetSearchResults(records, static_cast<uint8_t>(more));
  }
  static CPartyBookingRecord Record(int id, const std::string& name, int level, int place,
                                    std::array<int16_t, 6> jobs = {5, -1, -1, -1, -1, -1}) {
    CPartyBookingRecord record;
    record.m_id = id;
    record.m_leaderName = name;
    record.m_level = static_cast<int16_t>(level);
    record.m_place = static_cast<int16_t>(place);
    std::copy(jobs.begin(), jobs.end(), record.m_jobs);
    return record;
  }

  const char* script = kRegionScript;
  CPartyBookingData* board = nullptr;
  std::vector<std::string> whispers;
};

TEST_F(PartyFinderTest, FindSendsTheChoicesOnceAndSummarisesThem) {
  UISeekPartyListWnd* wnd = OpenBoard();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_regionCombo->m_list->GetItemCount(), 3);  // "Any", "North", "South"
  EXPECT_EQ(wnd->m_classCombo->m_list->GetItemCount(), 9);
  EXPECT_EQ(wnd->m_mapCombo->GetText(), "map11");

  // An empty level searches level 0; region 0 is any map; class 0 any job.
  Find(wnd);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x04, 0x08, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}));
  EXPECT_EQ(wnd->m_title->m_fullText, "m1765");

  // The same choices again send nothing; each change sends again.
  Find(wnd);
  EXPECT_EQ(packets.size(), 1u);
  TypeLevel(wnd->m_levelEdit, "30");
  Find(wnd);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], (Bytes{0x04, 0x08, 30, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}));
  Choose(wnd->m_regionCombo, 2);  // "South"
  Choose(wnd->m_mapCombo, 1);
  Find(wnd);
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[2], (Bytes{0x04, 0x08, 30, 0, 0x01, 0x02, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}));
  Choose(wnd->m_classCombo, 2);  // class 2: codes 5 to 10
  Choose(wnd->m_jobCombo, 1);
  Find(wnd);
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[3], (Bytes{0x04, 0x08, 30, 0, 0x01, 0x02, 6, 0, 0, 0, 0, 0, 10, 0}));
  EXPECT_EQ(wnd->m_title->m_fullText, "m1765 Level: 30 Map: South map32 Job: m1630");
  EXPECT_EQ(board->m_levelFilter, 30);
  EXPECT_EQ(board->m_placeFilter, 0x0201);
  EXPECT_EQ(board->m_jobFilter, 6);
}

TEST_F(PartyFinderTest, BadLevelsAreRefusedWithTheirTexts) {
  UISeekPartyListWnd* wnd = OpenBoard();
  const struct {
    const char* typed;
    const char* box;
  } kCases[] = {{"3a", "m1770"}, {"-1", "m1770"}, {"100", "level 1 to 99"}, {"99999999999", "level 1 to 99"}};
  for (const auto& c : kCases) {
    boxes.clear();
    TypeLevel(wnd->m_levelEdit, c.typed);
    Find(wnd);
    ASSERT_EQ(boxes.size(), 1u) << c.typed;
    EXPECT_EQ(boxes[0].text, c.box) << c.typed;
  }
  EXPECT_TRUE(packets.empty());
}

TEST_F(PartyFinderTest, ScrollBarFollowsTheEntriesAndRowsArePickedBelowTheHeader) {
  UISeekPartyListWnd* wnd = OpenBoard();
  FillBoard(5);
  wnd->UpdateScrollBar();
  EXPECT_FALSE(wnd->m_canScroll);
  EXPECT_EQ(wnd->m_firstRow, 0);

  board->ClearEntries();
  FillBoard(7);
  wnd->m_firstRow = 4;
  wnd->UpdateScrollBar();
  EXPECT_TRUE(wnd->m_canScroll);
  EXPECT_EQ(wnd->m_scrollBar->m_max, 2);
  EXPECT_EQ(wnd->m_scrollBar->m_page, 5);
  EXPECT_EQ(wnd->m_scrollBar->m_total, 7);
  EXPECT_EQ(wnd->m_firstRow, 2);
  // Message 9 from row 2 goes to -2, which the refresh holds at 0.
  EXPECT_EQ(wnd->SendMsg(nullptr, kMsgPageUp), -2);
  EXPECT_EQ(wnd->m_firstRow, 0);

  // Rows: 40 pixels from y 120, a sixth one answered at the bottom edge.
  EXPECT_EQ(wnd->RowAt(100, 119), -1);
  EXPECT_EQ(wnd->RowAt(100, 165), 1);
  EXPECT_EQ(wnd->RowAt(100, wnd->m_h - 30), 5);
  EXPECT_EQ(wnd->RowAt(10, 165), -1);

  // A press in the header drags and never selects; below it selects.
  const int oldX = wnd->m_x;
  PressAt(wnd, 300, 10);
  const auto [sx, sy] = ScreenOf(wnd, 300, 10);
  Frame(sx - 15, sy);
  Frame(sx - 15, sy, false, true);
  EXPECT_EQ(wnd->m_selected, -1);
  EXPECT_EQ(wnd->m_x, oldX - 15);
  Click(ScreenOf(wnd, 100, 205).first, ScreenOf(wnd, 100, 205).second);
  EXPECT_EQ(wnd->m_selected, 2);
}

TEST_F(PartyFinderTest, MoreAfterALastPageMergesTheAnnouncedEntries) {
  UISeekPartyListWnd* wnd = OpenBoard();
  Find(wnd);
  packets.clear();
  FillBoard(3, 1);  // more on the server: a marker row follows
  ASSERT_EQ(board->m_entries.size(), 4u);
  EXPECT_EQ(board->m_entries.rbegin()->second.m_isMoreMarker, 1);

  // The marker row, selected and "whispered", asks for the next part.
  wnd->m_selected = 3;
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfWhisper);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x04, 0x08, 0, 0, 0, 0, 0xFF, 0xFF, 3, 0, 0, 0, 10, 0}));
  EXPECT_EQ(board->m_entries.size(), 3u);

  // The last part: nothing more waits, so 357 sends nothing and shows the
  // entries announced meanwhile.
  board->SetSearchResults(std::vector<CPartyBookingRecord>{Record(4, "Four", 30, 0x0100)}, 0);
  board->m_newEntries[9] = CPartyBookingInfo{};
  packets.clear();
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfMore);
  EXPECT_TRUE(packets.empty());
  EXPECT_TRUE(board->m_newEntries.empty());
  EXPECT_EQ(board->m_entries.count(9), 1u);
}

TEST_F(PartyFinderTest, AnnouncedEntriesPassTheLastSearchAndRingWhenAsked) {
  UISeekPartyListWnd* wnd = OpenBoard();
  const CPartyBookingRecord level20 = Record(50, "New", 20, 0x0100, {12, -1, -1, -1, -1, -1});
  EXPECT_TRUE(wnd->MatchesFilter(level20));  // no search yet
  TypeLevel(wnd->m_levelEdit, "10");
  Find(wnd);
  EXPECT_TRUE(wnd->MatchesFilter(level20));  // 10 <= 20 <= 25
  TypeLevel(wnd->m_levelEdit, "4");
  Find(wnd);
  EXPECT_FALSE(wnd->MatchesFilter(level20));

  // Through the session's data: a fitting entry while the board is open.
  TypeLevel(wnd->m_levelEdit, "15");
  Find(wnd);
  board->SetSearchResults({}, 0);
  int rings = 0;
  static int* ringCount = nullptr;
  ringCount = &rings;
  CPartyBookingHost host = CPartyBookingData::GetHost();
  host.listWindowOpen = [] { return GetWnd(kWndPartyFinder) != nullptr; };
  host.closedWindowAlarm = [] { ++*ringCount; };
  CPartyBookingData::SetHost(host);
  board->OnNewEntry(level20);
  EXPECT_EQ(board->m_entries.count(50), 1u);
  EXPECT_EQ(rings, 0);  // the notification box is not checked
  // The find button covers the box's right half: its left edge is clicked.
  const auto [cx, cy] = ScreenOf(wnd->m_alarmCheck, 4, 6);
  Click(cx, cy);
  board->OnNewEntry(Record(51, "Other", 20, 0x0100));
  EXPECT_EQ(rings, 1);
  board->OnNewEntry(Record(52, "Low", 3, 0x0100));
  EXPECT_EQ(board->m_entries.count(52), 0u);

  // Closing keeps the box's state as the data's notification flag.
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfClose);
  EXPECT_EQ(board->m_alarmOn, 1);
  ringCount = nullptr;
}

TEST_F(PartyFinderTest, DirectChatWhispersOthersOnly) {
  UISeekPartyListWnd* wnd = OpenBoard();
  board->SetSearchResults(
      std::vector<CPartyBookingRecord>{Record(1, "Alberta", 30, 0x0100), Record(2, "Bruno", 30, 0x0100)}, 0);
  wnd->m_selected = 0;  // the player's own entry
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfWhisper);
  EXPECT_TRUE(whispers.empty());
  DoubleClickAt(wnd, 100, 165);
  EXPECT_EQ(wnd->m_selected, 1);
  EXPECT_EQ(whispers, (std::vector<std::string>{"Bruno"}));
  wnd->m_selected = 5;  // beyond the end
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfWhisper);
  EXPECT_EQ(whispers.size(), 1u);
}

TEST_F(PartyFinderTest, EntriesNameEveryJobAndTheJobListMarksUnknownOnes) {
  // An entry's wanted jobs are named by their message texts however high
  // the server's numbers go.
  EXPECT_EQ(board->MakeJobText({12, 99, -1, 700, -1, -1}), "m1636,m1723,m2324");
  UISeekPartyWnd::SetJobs(std::array<int16_t, 3>{200, 12, -1}.data(), 3);
  UISeekPartyWnd* own = Make<UISeekPartyWnd>(kWndSeekParty);
  own->SendMsg(nullptr, kMsgButtonClick, kCtrlPfRewrite);
  auto* list = dynamic_cast<UIJobListWnd*>(mgr->GetWindow(kWndPartyJobList));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->m_boxes[1], nullptr);
  EXPECT_EQ(list->m_boxes[0]->m_label, "m1636");
  EXPECT_EQ(list->m_boxes[1]->m_label, "?");
}

class PartyFinderBadScriptTest : public PartyFinderTest {
 protected:
  void SetUp() override {
    script = R"(
      function queryRegionInfo(id) return {}, {} end
      function queryMapInfo(region, n) return 'x' end
      function GetPartyBookingHelp(n) return {} end)";
    PartyFinderTest::SetUp();
  }
};

TEST_F(PartyFinderBadScriptTest, WrongTypesLeaveEmptyListsAndAnEmptyHelp) {
  UISeekPartyListWnd* wnd = OpenBoard();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_regionCombo->m_list->GetItemCount(), 0);
  EXPECT_EQ(wnd->m_mapCombo->m_list->GetItemCount(), 0);
  Find(wnd);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0][4], 0);  // any map
  auto* form = Make<UISeekPartyMBWnd>(kWndSeekPartyMb);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->m_regionCombo->m_list->GetItemCount(), 0);
  auto* help = Make<UIPartyBookingHelpWnd>(kWndPartyBookingHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->m_viewer->GetItemCount(), 0);
}

// --- Registration, own entry, job list, help -------------------------------------

class PartyRegistrationTest : public PartyFinderTest {
 protected:
  UISeekPartyMBWnd* OpenForm() { return Make<UISeekPartyMBWnd>(kWndSeekPartyMb); }
  void Check(UISeekPartyMBWnd* form, int code) {
    for (auto& group : form->m_groups)
      if (auto it = group.find(code); it != group.end()) ClickOn(it->second);
  }
  void Register(UISeekPartyMBWnd* form) { form->SendMsg(nullptr, kMsgButtonClick, kCtrlPfOk); }
};

TEST_F(PartyRegistrationTest, CheckedJobsOfEveryClassRegisterTogether) {
  UISeekPartyMBWnd* form = OpenForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->m_levelEdit->GetText(), std::string("m1949"));
  EXPECT_EQ(form->m_regionCombo->GetText(), "North");  // region 2 first
  // The ninth box of a class stands beside the first.
  EXPECT_EQ(form->m_groups[2].at(19)->m_x, 180);
  EXPECT_EQ(form->m_groups[2].at(19)->m_y, 99);

  Choose(form->m_classCombo, 1);  // class 2
  Check(form, 5);
  Check(form, 6);
  Choose(form->m_classCombo, 4);  // class 5
  EXPECT_FALSE(form->m_groups[1].at(5)->m_show);
  Check(form, 30);
  Choose(form->m_regionCombo, 1);  // "South"
  Choose(form->m_mapCombo, 2);
  form->m_levelEdit->SetText("45");
  Register(form);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x6A, 0x08, 45, 0, 2, 2, 5, 0, 6, 0, 30, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_TRUE(form->m_groups[1].at(5)->GetCheck());  // hidden boxes keep their state
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PartyRegistrationTest, FormRefusals) {
  UISeekPartyMBWnd* form = OpenForm();
  form->m_levelEdit->SetText("45");
  Register(form);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "m1768");

  for (const int code : {1, 2, 3, 4}) Check(form, code);
  Choose(form->m_classCombo, 7);  // class 8
  for (const int code : {56, 57, 58}) Check(form, code);
  boxes.clear();
  Register(form);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "7 jobs chosen");
  Check(form, 58);

  const struct {
    const char* level;
    const char* box;
  } kLevels[] = {{"", "level 1 to 99"}, {"0", "level 1 to 99"}, {"4x", "m1770"}, {"100", "level 1 to 99"}};
  for (const auto& c : kLevels) {
    boxes.clear();
    form->m_levelEdit->SetText(c.level);
    Register(form);
    ASSERT_EQ(boxes.size(), 1u) << c.level;
    EXPECT_EQ(boxes[0].text, c.box) << c.level;
  }
  EXPECT_TRUE(packets.empty());
}

TEST_F(PartyRegistrationTest, RegisteringWithTheOwnEntryOpenOnlyClosesIt) {
  UISeekPartyMBWnd* form = OpenForm();
  Check(form, 1);
  form->m_levelEdit->SetText("45");
  // The server's acceptance opens the own entry with the form's jobs.
  Register(form);
  ASSERT_EQ(packets.size(), 1u);
  ASSERT_NE(mgr->MakeWindow(kWndSeekParty), nullptr);
  EXPECT_EQ(PartyJobSet(), (std::map<int, bool>{{1, true}}));
  EXPECT_EQ(board->m_ownEntryWndOpen, 1);
  Register(form);
  EXPECT_EQ(packets.size(), 1u);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndSeekParty));
  EXPECT_EQ(board->m_ownEntryWndOpen, 0);
}

TEST_F(PartyRegistrationTest, OwnEntryTitleClockCancelAndJobChange) {
  const struct {
    int level;
    const char* title;
  } kTitles[] = {{95, "m1754 - 95~99"}, {10, "m1754 - 10~25"}};
  for (const auto& c : kTitles) {
    PartyLastRegisteredLevel() = c.level;
    UISeekPartyWnd* own = Make<UISeekPartyWnd>(kWndSeekParty);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->m_title->m_fullText, c.title);
    mgr->DeleteWindow(kWndSeekParty);
    Frame(0, 0);
  }

  // The clock counts from the board's registration time, which outlives
  // the map the registration was made on.
  board->m_registerTick = plat::GetTickMs() - 5000;
  UISeekPartyWnd* own = Make<UISeekPartyWnd>(kWndSeekParty);
  EXPECT_EQ(own->m_elapsed, 5000u);
  own->m_elapsed = (61 * 3600 + 2 * 60 + 3) * 1000;
  engine.log.clear();
  own->OnDraw();
  EXPECT_NE(FindDrawn("01:02:03"), nullptr);

  // Picture 2 runs through 18 frames, one a second.
  own->m_picture = 2;
  own->m_frame = 17;
  own->m_lastTick = plat::GetTickMs();
  clock->Advance(1001);
  own->OnProcess();
  EXPECT_EQ(own->m_frame, 0);

  const int16_t codes[] = {12, 15, -1, 40};
  UISeekPartyWnd::SetJobs(codes, 4);
  EXPECT_EQ(PartyJobSet(), (std::map<int, bool>{{12, true}, {15, true}}));

  own->SendMsg(nullptr, kMsgButtonClick, kCtrlPfRewrite);
  auto* list = dynamic_cast<UIJobListWnd*>(mgr->GetWindow(kWndPartyJobList));
  ASSERT_NE(list, nullptr);
  ClickOn(list->m_boxes[0]);  // 12 off
  list->SendMsg(nullptr, kMsgButtonClick, kCtrlPfOk);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x08, 0x08, 0xFF, 0xFF, 15, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(PartyJobSet(), (std::map<int, bool>{{12, false}, {15, true}}));
  Frame(0, 0);

  own->SendMsg(nullptr, kMsgButtonClick, kCtrlPfRewrite);
  list = dynamic_cast<UIJobListWnd*>(mgr->GetWindow(kWndPartyJobList));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_boxes[0]->GetCheck(), 0);
  ClickOn(list->m_boxes[1]);  // 15 off: none left
  list->SendMsg(nullptr, kMsgButtonClick, kCtrlPfOk);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "m1767");
  EXPECT_EQ(PartyJobSet(), (std::map<int, bool>{{12, false}, {15, false}}));
  EXPECT_TRUE(IsOpen(kWndPartyJobList));

  // Cancel asks the server and closes the job list; the entry stays.
  own->SendMsg(nullptr, kMsgButtonClick, kCtrlPfClose);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], (Bytes{0x06, 0x08}));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndPartyJobList));
  EXPECT_TRUE(IsOpen(kWndSeekParty));
}

TEST_F(PartyRegistrationTest, HelpShowsTheScriptTextOnceWithItsLineBreaks) {
  UISeekPartyListWnd* wnd = OpenBoard();
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfHelp);
  auto* help = dynamic_cast<UIPartyBookingHelpWnd*>(mgr->GetWindow(kWndPartyBookingHelp));
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(help->m_viewer->m_items.size(), 2u);
  EXPECT_NE(help->m_viewer->m_items[0].find("first line"), std::string::npos);
  EXPECT_EQ(help->m_viewer->m_items[1], "second line");
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlPfHelp);
  EXPECT_EQ(mgr->GetWindow(kWndPartyBookingHelp), help);
  EXPECT_EQ(mgr->MakeWindow(kWndPartyBookingHelp), help);
}

TEST_F(PartyRegistrationTest, RegisterButtonTogglesTheForm) {
  UISeekPartyListWnd* wnd = OpenBoard();
  wnd->SendMsg(nullptr, kMsgTextButtonClick, kCtrlPfRegister);
  EXPECT_TRUE(IsOpen(kWndSeekPartyMb));
  wnd->SendMsg(nullptr, kMsgTextButtonClick, kCtrlPfRegister);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndSeekPartyMb));
}

}  // namespace
}  // namespace wtest
