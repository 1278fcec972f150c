// The Esc menu (155), the escape choice box (129), the memorial dungeon
// window (137) and the navigation help (229) through the window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "session/item_data.h"
#include "session/quest_records.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/text_viewer.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/chat/esc_option_wnd.h"
#include "windows/chat/memorial_dun_wnd.h"
#include "windows/chat/navigation_help_wnd.h"
#include "windows/chat/rebirth_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_entry_state.h"

namespace wtest {
namespace {

class EscapeWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndRoulette, kWndSeekParty, kWndGraphicSetting, kWndHotKey, kWndMacroDetector});
  }
  // The shown buttons' ids from top to bottom, with their y.
  static std::vector<std::pair<int, int>> Shown(const UIEscOptionWnd* menu) {
    std::vector<std::pair<int, int>> shown;
    for (const UIBitmapButton* b : menu->m_buttons)
      if (b->m_x >= 0) shown.emplace_back(b->m_y, b->m_id);
    std::sort(shown.begin(), shown.end());
    return shown;
  }
  void GiveItem(int id) {
    CItemData item;
    item.SetItemId(id);
    item.m_index = 2;
    item.m_count = 1;
    item.m_identified = 1;
    SessionInventory().AddInventoryItem(item, false);
  }
};

TEST_F(EscapeWindows, TheMenuShowsFiveButtonsWhileAliveAndTheRevivalsWhenDead) {
  struct Case {
    const char* what;
    bool dead, mapAllows;
    int item, icon;
    std::vector<std::pair<int, int>> shown;
    int height;
  };
  const Case cases[] = {
      {"alive", false, true, 6316, 0, {{22, 348}, {45, 435}, {68, 347}, {91, 228}, {114, 162}}, 139},
      {"dead, no revival item", true, true, 0, 0, {{22, 349}, {45, 162}}, 70},
      {"dead with item 6316", true, true, 6316, 0, {{22, 330}, {45, 349}, {68, 162}}, 93},
      {"dead with the item on a map that forbids it", true, false, 6316, 0, {{22, 349}, {45, 162}}, 70},
      {"dead with status 580 anywhere", true, false, 0, 580, {{22, 330}, {45, 349}, {68, 162}}, 93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.EntryState().m_bPlayerDead = c.dead ? 1 : 0;
    itemRevivalMap = c.mapAllows;
    SessionInventory().ClearInventory();
    if (c.item) GiveItem(c.item);
    statusIcons.clear();
    if (c.icon) statusIcons.insert(c.icon);
    auto* menu = Make<UIEscOptionWnd>(kWndEscOption);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Shown(menu), c.shown);
    EXPECT_EQ(menu->m_h, c.height);
    mgr->DeleteWindow(kWndEscOption);
    Frame(790, 590);
  }
  // The choice stays with the menu once built.
  game.EntryState().m_bPlayerDead = 0;
  auto* menu = Make<UIEscOptionWnd>(kWndEscOption);
  game.EntryState().m_bPlayerDead = 1;
  Frame(790, 590);
  EXPECT_EQ(Shown(menu).size(), 5u);
  // Not while the macro detector is open.
  mgr->DeleteWindow(kWndEscOption);
  mgr->MakeWindow(kWndMacroDetector);
  EXPECT_EQ(mgr->MakeWindow(kWndEscOption), nullptr);
}

TEST_F(EscapeWindows, MenuChoicesSendTheirRequests) {
  auto* menu = Make<UIEscOptionWnd>(kWndEscOption);
  Frame(790, 590);
  EXPECT_NE(FindDrawn(std::string(GetMsgStr(1483)) + " (" + CSessionIds::MakeCharCodeText(0) + ")"), nullptr);
  // Quit: the menu closes, then the request.
  ClickOn(menu->m_buttons[3]);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqLeaveGame});
  EXPECT_FALSE(game.requests[0].openWindows.count(kWndEscOption));

  game.requests.clear();
  mgr->MakeWindow(kWndSeekParty);
  mgr->MakeWindow(kWndRoulette);
  menu = Make<UIEscOptionWnd>(kWndEscOption);
  menu->SendMsg(nullptr, kMsgButtonClick, 348);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqRestart});
  EXPECT_EQ(game.requests[0].a, 1);
  EXPECT_EQ(OpenIds({kWndEscOption, kWndSeekParty, kWndRoulette}), std::set<int>{});

  // Revival at the save point asks first; Cancel sends nothing and keeps the menu.
  game.requests.clear();
  game.EntryState().m_bPlayerDead = 1;
  menu = Make<UIEscOptionWnd>(kWndEscOption);
  boxAnswer = 165;
  menu->SendMsg(nullptr, kMsgButtonClick, 349);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].okCancel);
  EXPECT_EQ(boxes[0].text, GetMsgStr(1548));
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(IsOpen(kWndEscOption));
  boxAnswer = 164;
  menu->SendMsg(nullptr, kMsgButtonClick, 349);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqRestart});
  EXPECT_EQ(game.requests[0].a, 0);
  EXPECT_FALSE(IsOpen(kWndEscOption));

  // The option windows toggle.
  menu = Make<UIEscOptionWnd>(kWndEscOption);
  menu->SendMsg(nullptr, kMsgButtonClick, 435);
  menu->SendMsg(nullptr, kMsgButtonClick, 347);
  EXPECT_EQ(OpenIds({kWndGraphicSetting, kWndHotKey}), (std::set<int>{kWndGraphicSetting, kWndHotKey}));
  menu->SendMsg(nullptr, kMsgButtonClick, 435);
  EXPECT_FALSE(IsOpen(kWndGraphicSetting));
}

TEST_F(EscapeWindows, TheRebirthBoxChoosesHowToReturnAndEnterGoesBackToSelection) {
  struct Case {
    int control;
    std::vector<int> codes;
    intptr_t a;
    bool rouletteClosed;
    bool sentWhileOpen;
  };
  const Case cases[] = {
      {330, {kReqReviveWithItem}, 0, false, true},
      {197, {kReqRestart}, 0, false, true},
      {229, {kReqRestart}, 1, true, true},
      {228, {kReqLeaveGame}, 0, false, false},  // closed first
      {162, {}, 0, false, true},
      {0, {kReqRestart}, 1, true, true},  // Enter: message 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    game.requests.clear();
    mgr->MakeWindow(kWndRoulette);
    auto* box = Make<UIRebirthWnd>(kWndRebirth);
    ASSERT_NE(box, nullptr);
    if (c.control == 0) {
      box->SendMsg(nullptr, 0);
    } else {
      box->SendMsg(nullptr, kMsgButtonClick, c.control);
    }
    EXPECT_EQ(game.Codes(), c.codes);
    if (!c.codes.empty()) {
      EXPECT_EQ(game.requests[0].a, c.a);
      EXPECT_EQ(game.requests[0].openWindows.count(kWndRebirth) != 0, c.sentWhileOpen);
    }
    EXPECT_FALSE(IsOpen(kWndRebirth));
    EXPECT_EQ(!IsOpen(kWndRoulette), c.rouletteClosed);
    Frame(790, 590);
  }
  // The fifth button stands 28 below the fourth, the others 23 apart.
  auto* box = Make<UIRebirthWnd>(kWndRebirth);
  std::vector<int> ys;
  for (const UIWindow* child : box->m_children) ys.push_back(child->m_y);
  EXPECT_EQ(ys, (std::vector<int>{22, 45, 68, 91, 119}));
  box->SendMsg(nullptr, kMsgButtonClick, 4242);
  EXPECT_TRUE(IsOpen(kWndRebirth));
}

TEST_F(EscapeWindows, MemorialDungeonWindowHidesOnCloseAndOnlyTheLeaderAsks) {
  SessionQuestData().dungeonName = "Hollow Keep";
  SessionQuestData().dungeonState = 1;
  auto* wnd = Make<UIMemorialDunWnd>(kWndMemorialDun);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(IsMemorialDungeonMarked());
  EXPECT_LT(wnd->m_actionButton->m_x, 0);  // not the leader
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMemorialDunWnd::kLeaderButtonId);
  EXPECT_TRUE(game.requests.empty());
  wnd->SendMsg(nullptr, 0);  // Enter does nothing
  EXPECT_TRUE(game.requests.empty());
  partyLeader = true;
  wnd->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(std::make_pair(wnd->m_actionButton->m_x, wnd->m_actionButton->m_y), std::make_pair(41, 115));
  ClickOn(wnd->m_actionButton);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqMemorialCommand});
  EXPECT_EQ(game.requests[0].a, 3);
  // Closing hides it; in state 1 the mark stays, in state 2 it goes.
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_TRUE(IsOpen(kWndMemorialDun));
  EXPECT_FALSE(wnd->m_show);
  EXPECT_TRUE(IsMemorialDungeonMarked());
  SessionQuestData().dungeonState = 2;
  wnd->SendMsg(nullptr, kMsgRefresh);
  EXPECT_LT(wnd->m_actionButton->m_x, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_FALSE(IsMemorialDungeonMarked());
  mgr->DeleteWindow(kWndMemorialDun);
  EXPECT_FALSE(IsMemorialDungeonMarked());
}

// The memorial dungeon window with message texts whose formats show.
class MemorialDungeonWindow : public EscapeWindows {
 protected:
  static constexpr const char* kPattern = "%Y-%m-%d %H:%M";
  // 70 bytes before the time: three lines of 30 bytes (180 pixels) at most.
  static constexpr const char* kLongDeadline = "Enter the dungeon with your party before the time below passes: %s";
  void SetUp() override {
    EscapeWindows::SetUp();
    LoadTexts("Enter by %s");
  }
  void TearDown() override {
    ClearMsgStringTable();
    EscapeWindows::TearDown();
  }
  static void LoadTexts(const std::string& deadline) {
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) {
      switch (id) {
        case 1260:
          table += kPattern;
          break;
        case 1336:
          table += "Dungeon";
          break;
        case 1337:
          table += "%s forming";
          break;
        case 1338:
          table += "%s ready";
          break;
        case 1339:
          table += "%s open";
          break;
        case 1342:
          table += "Place %d";
          break;
        case 1343:
          table += deadline;
          break;
        case 1344:
          table += "Closes at";
          break;
        default:
          table += "m" + std::to_string(id);
          break;
      }
      table += "#\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
  }
  struct Drawn {
    std::string text;
    int x, y;
    uint32_t colour;
    bool operator==(const Drawn&) const = default;
  };
  // What the window drew below its title bar (the title is drawn twice; the
  // leader's button, off the window, keeps its caption), all at height 12.
  std::vector<Drawn> BodyTexts() const {
    std::vector<Drawn> drawn;
    for (const auto& call : engine.log) {
      if (call.text == "Dungeon" || call.text == "m3270") continue;
      EXPECT_EQ(call.font.height, 12) << call.text;
      drawn.push_back({call.text, call.x, call.y, call.colour});
    }
    return drawn;
  }
  std::vector<Drawn> DrawnFor(int state, int32_t queuePlace, int32_t closing, int32_t deadline) {
    CSessionQuestData& record = SessionQuestData();
    record.dungeonName = "Hollow Keep";
    record.dungeonState = state;
    record.dungeonQueuePlace = static_cast<int16_t>(queuePlace);
    record.dungeonTimeA = closing;
    record.dungeonTimeB = deadline;
    auto* wnd = Make<UIMemorialDunWnd>(kWndMemorialDun);
    EXPECT_NE(wnd, nullptr);
    if (!wnd) return {};
    wnd->SendMsg(nullptr, kMsgRefresh);
    engine.log.clear();
    Frame(0, 0);
    return BodyTexts();
  }
  static std::string Time(int32_t t) { return plat::FormatLocalTime(kPattern, t, 128); }
  static constexpr uint32_t kBlue = 0xE16941;  // 65, 105, 225 in window order
  static constexpr uint32_t kRed = 0x0000FF;
};

TEST_F(MemorialDungeonWindow, DrawsTheNameLineAndTheLineOfItsState) {
  const int32_t closing = 1'800'000'000, deadline = 1'800'003'600;
  // "^4169E1[Hollow Keep]^000000 <state word>" measured less one colour
  // code (7 bytes), 6 pixels a byte: centred in 200 pixels.
  const auto nameLine = [](const std::string& word) {
    const int x = (200 - 6 * static_cast<int>(13 + 7 + word.size())) / 2;
    return std::vector<Drawn>{{"[Hollow Keep]", x, 30, kBlue}, {word, x + 6 * 13, 30, 0}};
  };
  const auto centred = [](const std::string& text, int y, uint32_t colour) {
    return Drawn{text, (200 - 6 * static_cast<int>(text.size())) / 2, y, colour};
  };
  struct Case {
    const char* what;
    int state;
    int32_t place, closing, deadline;
    std::vector<Drawn> body;
  };
  std::vector<Case> cases = {
      {"queued: the place, centred in the body", 0, 4, 0, 0, nameLine(" forming")},
      {"entry deadline on one line at y 55", 1, 0, closing, deadline, nameLine(" ready")},
      {"open: the closing time in red under its label", 2, 0, closing, 0, nameLine(" open")},
      {"open without a closing time: the name line only", 2, 0, 0, 0, nameLine(" open")},
      {"deadline state without a deadline: the name line only", 1, 0, closing, 0, nameLine(" ready")},
  };
  cases[0].body.push_back(centred("Place 4", (150 - 17) / 2, 0));
  cases[1].body.push_back(centred("Enter by " + Time(deadline), 55, 0));
  cases[2].body.push_back({"Closes at", 10, 55, 0});
  cases[2].body.push_back(centred(Time(closing), 75, kRed));
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnFor(c.state, c.place, c.closing, c.deadline), c.body) << c.what;
    mgr->DeleteWindow(kWndMemorialDun);
  }
}

TEST_F(MemorialDungeonWindow, ALongDeadlineWrapsIntoLinesFromTheLeft) {
  LoadTexts(kLongDeadline);
  const int32_t deadline = 1'800'003'600;
  const std::string text = std::string(kLongDeadline).replace(std::string(kLongDeadline).find("%s"), 2, Time(deadline));
  ASSERT_GT(text.size(), 60u);
  ASSERT_LE(text.size(), 90u);
  const std::vector<Drawn> drawn = DrawnFor(1, 0, 0, deadline);
  ASSERT_EQ(drawn.size(), 5u);  // the name line's two pieces and three lines
  // ((150 - 3 x 17 - 72) / 2) + 40 = 53, then 17 apart, wrapped at 180 pixels.
  const std::vector<Drawn> lines(drawn.begin() + 2, drawn.end());
  EXPECT_EQ(lines,
            (std::vector<Drawn>{
                {text.substr(0, 30), 10, 53, 0}, {text.substr(30, 30), 10, 70, 0}, {text.substr(60), 10, 87, 0}}));
}

TEST_F(MemorialDungeonWindow, OpensOnlyWithANameAtItsSavedPlaceAndDeletingEmptiesTheRecord) {
  CSessionQuestData& record = SessionQuestData();
  EXPECT_EQ(mgr->MakeWindow(kWndMemorialDun), nullptr) << "no dungeon name";
  EXPECT_FALSE(IsMemorialDungeonMarked());
  record.dungeonName = "Hollow Keep";
  auto* wnd = Make<UIMemorialDunWnd>(kWndMemorialDun);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(0, 310)) << "no saved place yet";

  // Dragged by its title bar: the new place is the saved one.
  Frame(50, 320);
  Frame(50, 320, true);
  Frame(90, 270);
  Frame(90, 270, false, true);
  ASSERT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(40, 260));

  // Deleting it empties the dungeon record, and no window is made without it.
  record.dungeonState = 1;
  record.dungeonQueuePlace = 3;
  record.dungeonTimeA = 10;
  record.dungeonTimeB = 20;
  mgr->DeleteWindow(kWndMemorialDun);
  EXPECT_EQ(record.dungeonName, "");
  EXPECT_EQ(
      std::vector<int32_t>({record.dungeonState, record.dungeonQueuePlace, record.dungeonTimeA, record.dungeonTimeB}),
      std::vector<int32_t>({0, 0, 0, 0}));
  EXPECT_FALSE(IsMemorialDungeonMarked());
  Frame(0, 0);
  EXPECT_EQ(mgr->MakeWindow(kWndMemorialDun), nullptr);

  // The next dungeon opens where the last window stood, and so does the next
  // run of the program.
  record.dungeonName = "Sunken Ship";
  wnd = Make<UIMemorialDunWnd>(kWndMemorialDun);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(40, 260));
  mgr->SaveUIRectInfo();
  UILayoutRecord* saved = mgr->FindLayoutRecord("MEMORIALDUNWNDINFO");
  ASSERT_NE(saved, nullptr);
  saved->rect.x = saved->rect.y = -1;
  mgr->LoadUIRectInfo();
  EXPECT_EQ(std::make_pair(saved->rect.x, saved->rect.y), std::make_pair(40, 260));

  // A saved place off a smaller screen: x past 800 - 200 goes to 0, y past
  // 600 - 150 to 310.
  struct Case {
    int x, y, toX, toY;
  };
  for (const Case& c :
       {Case{601, 60, 0, 60}, Case{600, 451, 600, 310}, Case{700, 500, 0, 310}, Case{600, 450, 600, 450}}) {
    mgr->DeleteWindow(kWndMemorialDun);
    Frame(0, 0);
    record.dungeonName = "Sunken Ship";
    saved->rect.x = c.x;
    saved->rect.y = c.y;
    wnd = Make<UIMemorialDunWnd>(kWndMemorialDun);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(c.toX, c.toY)) << c.x << "," << c.y;
    EXPECT_EQ(std::make_pair(saved->rect.x, saved->rect.y), std::make_pair(c.toX, c.toY)) << c.x << "," << c.y;
  }
}

TEST_F(EscapeWindows, NavigationHelpClosesOnlyByItsButton) {
  auto* help = Make<UINavigationHelpWnd>(kWndNaviHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(std::make_pair(help->m_x, help->m_y), std::make_pair(100, 100));
  EXPECT_EQ(mgr->MakeWindow(kWndNaviHelp), help);  // one window, where it was
  EXPECT_GT(help->m_viewer->GetItemCount(), 10);
  help->SendMsg(nullptr, 0);  // Enter
  help->SendMsg(nullptr, 1);  // Escape
  EXPECT_TRUE(IsOpen(kWndNaviHelp));
  help->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_FALSE(IsOpen(kWndNaviHelp));
}

}  // namespace
}  // namespace wtest
