// A tour of the real program's windows: in a virtual X server the program
// goes the login road against the scripted servers into the default meadow,
// and the player opens window after window by the keys of the hot-key table,
// the icons of the menu icon bar and the windows' own buttons, one window a
// screenshot. The scripted map server answers what the windows ask as a
// server would: an NPC's talk with its menu, its shop and the storage, a
// trade another player asks for, a chat room, a link to a page. The tour
// goes in four runs of the program, each a test of its own.
//
// Each screenshot must show the text the window draws at its head (its
// title; for windows without one, the first text they show), found where the
// program's own font draws it: the test draws the text with the program's
// font cache and looks for its pixels in the window's text colour. No
// screenshot may show a red line in the chat window (a missing picture or a
// refusal is reported there) or "NO MSG" (a text missing from the message
// table), and the program must put up no message box.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mode/login_windows.h"
#include "mode/replay_control_wnd.h"
#include "support/drawn_text.h"
#include "support/fake_servers.h"
#include "support/http_test_server.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/meadow_writer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::Rgb;
using testsupport::ScreenShot;
using testsupport::VarPkt;

constexpr int kScreenW = 1024, kScreenH = 768;
// Only guards against a hang: a run takes a minute or two on two busy cores.
// Below the test's own limit (ctest's five minutes), so that a hung run is
// reported with what the program wrote.
constexpr auto kRunLimit = std::chrono::seconds(270);
constexpr int32_t kNpcId = 110050;
constexpr int32_t kGuildId = 77;
constexpr int kRedItem = 501;  // the red potion of the default item table

std::string Step(int frame, const std::string& what) { return std::to_string(frame) + " " + what + "; "; }
std::string Click(int frame, int x, int y) { return testsupport::ClickStep(frame, x, y); }
// A key of the hot-key table's window keys: Alt with the letter.
std::string AltKey(int frame, char key) { return Step(frame, "altkey " + std::to_string(static_cast<int>(key))); }

// The menu icon bar hangs under the basic information window (55 high at
// the top left) with its pictures 4 pixels into it: icons in a grid of five
// 42 x 43 cells from (9, 23), in the bar's order.
enum MenuIcon {
  kStatus,
  kEquip,
  kItem,
  kSkill,
  kParty,
  kGuild,
  kBattle,
  kQuest,
  kMap,
  kNavigation,
  kOption,
  kBank,
  kRec,
  kMail,
  kAchievement,
  kTip,
  kShop,
  kKeyboard,
  kSns
};
std::string IconClick(int frame, MenuIcon icon) {
  const int n = static_cast<int>(icon);
  return Click(frame, 9 + (n % 5) * 42 + 20, 55 - 4 + 23 + (n / 5) * 43 + 20);
}

// The basic information window's minimise button (top right of its title
// row); in the full layout (134 high) the button row's 27 x 20 buttons stand
// below it, the booking button fifth (after status, info, skills, items).
constexpr int kBasicMinimiseX = 220 - 14 + 5, kBasicMinimiseY = 3 + 5;
constexpr int kBookingX = 4 * 27 + 13, kBookingY = 134 + 10;

// A character standing on (x, y) facing south, in the newest entry form.
Bytes StandEntry(uint8_t type, int32_t id, uint16_t job, uint16_t head, int x, int y, const std::string& name) {
  return VarPkt(0x09FF)
      .U8(type)
      .I32(id)
      .U32(0)
      .U16(200)
      .U16(0)
      .U16(0)
      .U32(0)
      .U16(job)
      .U16(head)
      .U32(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U32(0)
      .U16(0)
      .U16(0)
      .U32(0)
      .U8(0)
      .U8(0)
      .U8(static_cast<uint8_t>(x >> 2))
      .U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)))
      .U8(static_cast<uint8_t>((y << 4) | 4))
      .U8(5)
      .U8(5)
      .U8(0)
      .U16(1)
      .U16(0)
      .U32(100)
      .U32(100)
      .U8(0)
      .U16(0)
      .Text(name)
      .Finish();
}

// The windows' heads are written in black (on a white shadow).
bool Dark(Rgb p) { return p.r < 80 && p.g < 80 && p.b < 90; }
// Text on the chat window's dark band: anything bright.
bool Bright(Rgb p) { return std::max({p.r, p.g, p.b}) > 170 && p.r + p.g + p.b > 360; }
// Red chat text, smeared by the JPEG's halved colour resolution.
bool Red(Rgb p) { return p.r > 90 && p.r > p.g + 45 && p.r > p.b + 40; }
// The hot-key guide's key texts, blue (57, 81, 165) on its pale face: the
// JPEG's halved colour resolution leaves thin strokes greyer.
bool GuideBlue(Rgb p) { return p.r < 140 && p.b > p.r + 25 && p.b > p.g + 20; }

using testsupport::DrawnText;

// What one screenshot must show: the window's head text, in the windows'
// dark ink, near the top left of its cell (within 30 pixels across and 20
// down or up), with at least kSeenShare of its pixels seen.
constexpr double kSeenShare = 0.8;
struct Seen {
  const char* window = nullptr;
  std::string text;
  int x, y;
};

struct Shot {
  int frame;
  std::vector<Seen> seen;
};

// The text where the screenshot should show it, in the windows' dark ink.
bool Shows(const ScreenShot& shot, const Seen& seen) {
  return testsupport::FindText(shot, DrawnText(seen.text, 12, false), Dark, kSeenShare, seen.x - 30, seen.y - 20,
                               seen.x + 30, seen.y + 20)
      .has_value();
}

// The enlarged minimap shows the meadow's own picture in the upper right
// corner under its frame (the whole map at the first zoom): grass over most
// of the square and the pond's water where the map has its pond (cells 8 to
// 15 across, 30 to 35 up from the bottom row).
bool ShowsEnlargedMinimap(const ScreenShot& shot) {
  const int left = kScreenW - 144, top = 16, side = 128, cells = 48;
  const int pondLeft = left + 8 * side / cells, pondRight = left + 16 * side / cells;
  const int pondTop = top + (cells - 36) * side / cells, pondBottom = top + (cells - 30) * side / cells;
  const int water = shot.Count(pondLeft + 2, pondTop + 2, pondRight - 2, pondBottom - 2,
                               testsupport::NearColour(tools::kMeadowPictureWater, 30))
                        .count;
  const auto grass = [](Rgb p) { return p.g > p.r + 30 && p.g > p.b + 30; };
  const int grassCount = shot.Count(left + 2, top + 2, left + side - 2, top + side - 2, grass).count;
  return water > (pondRight - pondLeft - 4) * (pondBottom - pondTop - 4) * 70 / 100 &&
         grassCount > (side - 4) * (side - 4) * 60 / 100;
}

// A text the chat window shows (bright on its dark band).
bool ChatShows(const ScreenShot& shot, const std::string& text) {
  return testsupport::FindText(shot, DrawnText(text, 12, false), Bright, 0.8, 0, 560, 620, kScreenH).has_value();
}

// "NO MSG" (a text missing from the message table) in the chat window.
bool ChatShowsMissingText(const ScreenShot& shot) {
  const testsupport::TextInk noMsg = DrawnText("NO MSG", 12, false);
  return testsupport::FindText(shot, noMsg, Bright, 0.8, 0, 660, 620, kScreenH).has_value();
}

// Loads every screenshot the run wrote, one for each shot asked for, and
// checks that each shows its windows' head texts and no missing text; check
// looks at each for the rest. A shot is any record of the frame's expected
// head texts (seen).
template <class AnyShot>
void CheckShots(const fs::path& program, const std::vector<AnyShot>& shots, const std::string& errors,
                const std::function<void(size_t index, const ScreenShot& shot)>& check) {
  const std::vector<std::string> files = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(files.size(), shots.size()) << errors;
  for (size_t i = 0; i < shots.size(); ++i) {
    std::optional<ScreenShot> shot = ScreenShot::Load(files[i]);
    ASSERT_TRUE(shot) << files[i];
    for (const Seen& seen : shots[i].seen)
      EXPECT_TRUE(Shows(*shot, seen)) << seen.window << ": \"" << seen.text << "\" is not on screenshot " << i;
    EXPECT_FALSE(ChatShowsMissingText(*shot)) << "NO MSG on screenshot " << i;
    check(i, *shot);
  }
}

// The tour's runs: the real program on the login road into the meadow, the
// player's script from the map on (the tip box of the first map entry closes
// first) and the map server answering what the windows ask, until the
// program closes itself after the script's last frame. Each part of the tour
// is a run of its own, so that each ends well within a test's time on a
// machine of two busy cores.
class MeadowTour : public ::testing::Test {
 protected:
  // Whatever waits for the scripted server's answer waits kAnswer frames: the
  // answer comes from this process, which a machine loaded by a parallel test
  // run may not run for a second or more, while the program's frames go on.
  static constexpr int kAnswer = 60;
  // The first frame on the map after the tip box closed: its screenshot
  // tells the test that the program is there.
  static constexpr int kOnTheMap = 245;

  void SetUp() override {
    ASSERT_TRUE(m_display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(m_screen.Connected());
    m_screen.ShownWindows();  // a round trip: the watch on mapped windows is on from here
    m_program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, m_work.Path(), {"data", "System"});
    testsupport::ScriptMeadowRoad(m_servers);
    std::ofstream(m_program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(m_servers);
  }

  int At(int offset) const { return m_f + offset; }
  // One window a screenshot: opened at f, seen at f + 5, closed at f + 6
  // (by its key or icon again, or by its close button where it covers its
  // icon).
  void Stop(const std::string& open, Seen seen, const std::string& close) {
    m_input += open + close;
    m_shots.push_back({m_f + 5, {std::move(seen)}});
    m_f += 9;
  }
  // A screenshot of the map as it stands, which tells the test that the
  // program got there.
  void ShotOnTheMap() {
    m_shots.push_back({kOnTheMap, {}});
    m_f = kOnTheMap + 5;
  }
  bool ShotsWritten(size_t count) const { return testsupport::ListScreenShots(m_program.string()).size() >= count; }

  // Runs the program until it ends (it closes itself after frame last),
  // pumping the servers and answering the windows; eachTurn runs with them.
  void Play(int last, const std::function<void()>& eachTurn = {}) {
    std::string frames;
    for (const Shot& s : m_shots) frames += (frames.empty() ? "" : ",") + std::to_string(s.frame);
    std::map<std::string, std::string> environment =
        testsupport::ProgramOnDisplay(m_display, m_work.Path() + "/config");
    environment["TOLV_INPUT_SCRIPT"] = m_input;
    environment["TOLV_SCREENSHOT_AT_FRAME"] = frames;
    environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(last);
    testsupport::ChildProcess client;
    const std::string stderrFile = m_work.Path() + "/stderr.txt";
    ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                             m_program.string(), environment, stderrFile));
    const bool ended = client.WaitForEnd(kRunLimit, [&] {
      m_servers.Pump();
      AnswerTheWindows();
      if (eachTurn) eachTurn();
    });
    m_errors = testsupport::ReadHostFile(stderrFile);
    ASSERT_TRUE(ended) << "the client did not end\n" << m_errors;
    EXPECT_EQ(client.ExitCode(), 0) << m_errors;
    EXPECT_EQ(m_errors.find("[message box]"), std::string::npos) << m_errors;
    // A file the program asked for and did not find is a red report in the
    // chat whenever it was asked for, between screenshots too.
    for (const std::string& name : testsupport::MissingResources(m_errors)) ADD_FAILURE() << "missing: " << name;
  }

  // The map server's part: what the windows ask, answered as a server would.
  void AnswerTheWindows() {
    auto& map = m_servers.map;
    if (!m_entered && !map.ReceivedOf(0x007D).empty()) {
      // On the map: the NPC beside the player, and the player's guild.
      m_entered = true;
      map.Push(StandEntry(1, kNpcId, 0, 2, 26, 24, "Keeper"));
      map.Push(Pkt(0x016C).I32(kGuildId).I32(0).U32(0x11).U8(1).U32(0).Fixed("Meadow Keepers", 24).Finish());
    }
    if (map.ReceivedOf(0x0090).size() > m_talks) {
      ++m_talks;
      map.Push(VarPkt(0x00B4).I32(kNpcId).Text("[Keeper] Goods or your storage?").U8(0).Finish());
      map.Push(VarPkt(0x00B7).I32(kNpcId).Text("Shop:Storage").U8(0).Finish());
    }
    const std::vector<testsupport::PeerPacket> chosen = map.ReceivedOf(0x00B8);
    if (chosen.size() > m_choices) {
      const Bytes& choice = chosen[m_choices++].bytes;
      // The talk ends (the dialogue offers Close) and the choice opens.
      map.Push(Pkt(0x00B6).I32(kNpcId).Finish());
      if (choice.size() >= 7 && choice[6] == 1) {
        map.Push(Pkt(0x00C4).I32(kNpcId).Finish());
      } else {
        map.Push(Pkt(0x00F2).U16(0).U16(600).Finish());
      }
    }
    if (!m_bought && !map.ReceivedOf(0x00C5).empty()) {
      m_bought = true;
      map.Push(VarPkt(0x00C6).U32(50).U32(50).U8(0).U16(kRedItem).Finish());
    }
    if (!m_stored && !map.ReceivedOf(0x0193).empty()) {
      m_stored = true;
      map.Push(Pkt(0x00F8).Finish());
    }
    if (!m_accepted && !map.ReceivedOf(0x00E6).empty()) {
      m_accepted = true;
      map.Push(Pkt(0x00E7).U8(3).Finish());
    }
    if (!m_made && !map.ReceivedOf(0x00D5).empty()) {
      m_made = true;
      map.Push(Pkt(0x00D6).U8(0).Finish());
    }
  }

  // Every screenshot shows its windows' head texts, no red line in the chat
  // window (bottom left) and no missing text.
  void CheckTheShots() {
    CheckShots(m_program, m_shots, m_errors, [](size_t i, const ScreenShot& shot) {
      EXPECT_LT(shot.Count(0, 660, 620, kScreenH, Red).count, 20) << "a red line in the chat on screenshot " << i;
    });
  }
  // Only the game's window was put on the screen: no message box.
  void CheckOnlyTheGamesWindowWasMapped() { EXPECT_EQ(m_screen.MappedWindows().size(), 1u) << m_errors; }

  testsupport::XvfbServer m_display{kScreenW, kScreenH};
  testsupport::XClient m_screen{m_display};
  testsupport::TempDir m_work;
  fs::path m_program;
  testsupport::FakeServers m_servers;
  std::string m_input = testsupport::MeadowRoadClicks(kScreenW, kScreenH, 30, 55, 85, 120) + Click(225, 782, 200);
  std::vector<Shot> m_shots;
  int m_f = 240;
  std::string m_errors;  // the program's standard error once it ended
  bool m_entered = false, m_bought = false, m_stored = false, m_accepted = false, m_made = false;
  size_t m_talks = 0, m_choices = 0;
};

TEST_F(MeadowTour, ThePlayerOpensEveryWindowOfTheTourByKeysAndIcons) {
  Stop(AltKey(At(0), 'A'), {"status", "Status", 393, 483}, AltKey(At(6), 'A'));
  Stop(AltKey(At(0), 'Q'), {"equipment", "Equipment", 393, 483}, AltKey(At(6), 'Q'));
  Stop(AltKey(At(0), 'E'), {"inventory", "Inventory", 18, 123}, AltKey(At(6), 'E'));
  Stop(AltKey(At(0), 'S'), {"skills", "Skills", 400, 205}, AltKey(At(6), 'S'));
  Stop(IconClick(At(0), kOption), {"options", "Options", 395, 483}, IconClick(At(6), kOption));
  Stop(AltKey(At(0), 'U'), {"quest journal", "Now", 40, 125}, AltKey(At(6), 'U'));
  Stop(IconClick(At(0), kAchievement), {"achievements", "Achievements", 155, 153}, Click(At(6), 880, 158));
  Stop(IconClick(At(0), kMap), {"world map", "Tolvaren", 19, 3}, Click(At(6), 1014, 8));
  Stop(IconClick(At(0), kNavigation), {"navigation", "Navigation", 770, 3}, IconClick(At(6), kNavigation));
  Stop(IconClick(At(0), kParty), {"party and friends", "Party", 316, 203}, IconClick(At(6), kParty));
  Stop(IconClick(At(0), kMail), {"mail", "The mailbox is empty.", 226, 349}, Click(At(6), 420, 129));
  Stop(AltKey(At(0), 'G'), {"guild", "Guild", 8, 83}, AltKey(At(6), 'G'));
  // The party finder: the basic information window's minimise button brings
  // its full layout with the button row below it, whose booking button opens
  // the board; the same button closes it, and the minimise button brings the
  // compact layout back (the icon bar returns to where the clicks above find it).
  m_input += Click(At(0), kBasicMinimiseX, kBasicMinimiseY) + Click(At(2), kBookingX, kBookingY);
  m_shots.push_back({At(7), {{"party finder", "Party Finder", 490, 362}}});
  m_input += Click(At(8), kBookingX, kBookingY) + Click(At(10), kBasicMinimiseX, kBasicMinimiseY);
  m_f += 13;

  ASSERT_NO_FATAL_FAILURE(Play(At(5)));
  CheckTheShots();
  CheckOnlyTheGamesWindowWasMapped();
}

// The NPC: a click on it; its line and menu; "Shop" and OK; the deal
// choice's Buy; the goods and the basket. The basket's Cancel and the
// dialogue's Close end the talk. Again for the storage, whose close button
// asks the server to close it.
TEST_F(MeadowTour, TheKeepersTalkOpensHisShopAndTheStorage) {
  m_input += Click(At(0), 610, 345);
  m_shots.push_back(
      {At(kAnswer), {{"NPC talk", "[Keeper] Goods or your storage?", 213, 114}, {"NPC menu", "Storage", 215, 342}}});
  m_input += Click(At(kAnswer + 2), 230, 333) + Click(At(kAnswer + 4), 408, 405);
  m_shots.push_back({At(2 * kAnswer + 4), {{"deal choice", "Welcome! How can I help you?", 390, 506}}});
  m_input += Click(At(2 * kAnswer + 6), 541, 585);
  m_shots.push_back({At(3 * kAnswer + 6), {{"shop", "Buy", 17, 126}}});
  m_input += Click(At(3 * kAnswer + 8), 518, 418) + Click(At(3 * kAnswer + 10), 450, 265);
  m_f += 3 * kAnswer + 14;
  m_input += Click(At(0), 610, 345) + Click(At(kAnswer), 230, 349) + Click(At(kAnswer + 2), 408, 405);
  m_shots.push_back({At(2 * kAnswer + 2), {{"storage", "Storage", 376, 202}}});
  m_input += Click(At(2 * kAnswer + 4), 631, 210) + Click(At(2 * kAnswer + 6), 450, 265);
  m_f += 2 * kAnswer + 10;

  ASSERT_NO_FATAL_FAILURE(Play(At(0)));
  EXPECT_TRUE(m_bought) << "the deal choice's Buy did not ask for the goods";
  EXPECT_EQ(m_choices, 2u) << "the NPC's menu was not answered twice";
  EXPECT_FALSE(m_servers.map.ReceivedOf(0x0146).empty()) << "the dialogue's Close did not end the talk";
  EXPECT_TRUE(m_stored) << "the storage's close button did not ask to close it";
  CheckTheShots();
  CheckOnlyTheGamesWindowWasMapped();
}

// Another player asks to trade, and the box's OK accepts; then a chat room:
// the making window (its key), a title and Enter.
TEST_F(MeadowTour, ATradeAskedForAndAChatRoomMadeShowTheirWindows) {
  ShotOnTheMap();
  m_shots.push_back({At(kAnswer), {{"trade request", "(Trader)", 213, 226}}});
  m_input += Click(At(kAnswer + 2), 200 + 189 + 20, 200 + 96 + 9);
  m_shots.push_back({At(2 * kAnswer + 2), {{"trade", "Exchange", 304, 162}}});
  m_f += 2 * kAnswer + 6;
  m_input += AltKey(At(0), 'C');
  m_shots.push_back({At(5), {{"chat room making", "Make a Chat Room", 385, 483}}});
  m_input += Step(At(7), "text Tea") + Step(At(9), "key 13");
  m_shots.push_back({At(kAnswer + 9), {{"chat room", "Tea (1/20)", 350, 147}}});
  m_f += kAnswer + 12;

  // Once the program is on the map, the other player asks.
  bool asked = false;
  ASSERT_NO_FATAL_FAILURE(Play(At(0), [&] {
    if (!asked && ShotsWritten(1)) {
      asked = true;
      m_servers.map.Push(Pkt(0x00E5).Fixed("Trader", 24).Finish());
    }
  }));
  EXPECT_TRUE(m_accepted) << "the trade request's OK did not answer";
  EXPECT_TRUE(m_made) << "the chat room was not asked for";
  CheckTheShots();
  CheckOnlyTheGamesWindowWasMapped();
}

// Once the program is on the map the NPC says a line that is a link (a text
// viewer's link of kind 414, with the address bar asked for), and the player
// clicks it where the NPC's first line stands: the embedded browser opens
// over the game with the page, which the screen must show (the program's
// screenshots hold only the game's own window). The page loads beside the
// program's frames (WebKit runs on threads and processes of its own); once
// the screen shows it, the test closes the game's window.
TEST_F(MeadowTour, ALinkTheKeeperSaysOpensTheBrowserOverTheGame) {
  ShotOnTheMap();
  m_input += Click(At(kAnswer), 213 + 20, 114 + 6);
  // Only if the page never shows: the program then closes itself.
  const int last = At(kAnswer) + 3000;

  // The page the link opens: a plain colour that the screen must show.
  constexpr uint32_t kPageColour = 0x2060C0;
  testsupport::TinyHttpServer site(
      {{"/news", 200, "text/html", "<html><body style=\"background:#2060C0;height:100vh\"></body></html>", ""}},
      "127.0.0.1", 0, std::chrono::seconds(300));
  ASSERT_FALSE(site.BaseUrl().empty());
  const std::string linkLine = "<URL>Meadow news<INFO>" + site.BaseUrl() + "news,400,300,1</INFO></URL>";
  bool linked = false, closed = false;
  std::optional<testsupport::XClient::Window> browserWindow;
  ASSERT_NO_FATAL_FAILURE(Play(last, [&] {
    if (!linked && m_entered && ShotsWritten(1)) {
      linked = true;
      m_servers.map.Push(VarPkt(0x00B4).I32(kNpcId).Text(linkLine).U8(0).Finish());
    }
    // The browser's window: beside the game's, showing the page.
    if (linked && !browserWindow) {
      for (const testsupport::XClient::Window& window : m_screen.ShownWindows()) {
        const std::vector<uint32_t> pixels = m_screen.ScreenPixels(window.x, window.y, window.width, window.height);
        const auto page = std::count(pixels.begin(), pixels.end(), kPageColour);
        if (window.width < kScreenW && !pixels.empty() && page * 10 > static_cast<std::ptrdiff_t>(pixels.size()) * 7)
          browserWindow = window;
      }
    }
    if (browserWindow && !closed) {
      for (const testsupport::XClient::Window& window : m_screen.ShownWindows())
        if (window.name == "Tolvaren") closed = m_screen.Close(window.id);
    }
  }));
  EXPECT_NE(m_errors.find("ended: the window was closed"), std::string::npos) << m_errors;
  // Beside the game's window only the browser's connection mapped windows
  // (no message box): GTK may replace its window once while it sets it up.
  // A connection's windows share the id bits above the server's resource
  // mask (Xvfb's: 0x1FFFFF).
  ASSERT_TRUE(browserWindow) << "the link's page is not on the screen\n" << m_errors;
  const std::vector<unsigned long> mapped = m_screen.MappedWindows();
  ASSERT_FALSE(mapped.empty());
  constexpr unsigned long kConnectionBits = ~0x1FFFFFul;
  for (size_t i = 1; i < mapped.size(); ++i)
    EXPECT_EQ(mapped[i] & kConnectionBits, browserWindow->id & kConnectionBits)
        << "a window beside the game's and the browser's (a message box)\n"
        << m_errors;
  EXPECT_GE(browserWindow->width, 400);
  EXPECT_GE(browserWindow->height, 300);
  const std::vector<testsupport::SeenRequest> pageRequests = site.Requests();
  EXPECT_EQ(std::count_if(pageRequests.begin(), pageRequests.end(), [](const auto& r) { return r.path == "/news"; }),
            1);
  CheckTheShots();
}

// The newcomer's road through the bundled recording: started with "Replay"
// (the notice's OK, the replay list's OK, play), on a manual clock so that
// a frame is the same moment of the recording on any machine. While it
// plays the guide's heal fills the visitor's hit points, a window key opens
// its window, and the control's buttons change the speed; stop takes the
// recording back to its start. Then every window key of the key script
// opens its window and closes it again (the hot-key guide's first row names
// the status window's key), the menu icons (while a recording is loaded
// only the windows marked for playback take clicks) open nothing, and the
// control window's close leaves for the replay list. No picture or
// sprite is missing on the way, no message box comes up and no missing text
// is in the chat; the cart's key, without a cart, says why in red.
TEST(WindowTourProgram, TheNewcomerPlaysTheBundledRecordingAndOpensItsWindows) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System", "Replay"});

  const int noticeX = 185 + (kScreenW - 640) / 2, noticeY = 300 * kScreenH / 480;
  const int listX = (kScreenW - UISelectServerWnd::kWidth) / 2, listY = (kScreenH - UISelectServerWnd::kHeight) / 2;
  const int controlX = UIReplayControlWnd::LeftEdge(kScreenW), controlY = UIReplayControlWnd::kTop;
  const auto control = [&](int frame, int buttonX) {
    return Click(frame, controlX + buttonX + UIReplayControlWnd::kButtonSize / 2,
                 controlY + UIReplayControlWnd::kButtonY + UIReplayControlWnd::kButtonSize / 2);
  };
  // The control's texts: the play clock against the length, and the speed.
  const int clockX = controlX + 10, clockY = controlY + 8, speedX = controlX + 210;
  std::string input =
      Click(30, noticeX + 189 + 20, noticeY + 96 + 10) +
      Click(60, listX + UISelectServerWnd::kWidth - 91 + 20, listY + UISelectServerWnd::kHeight - 28 + 10) +
      control(100, UIReplayControlWnd::kPlayX);
  std::vector<Shot> shots;
  std::map<int, Seen> absent;           // a frame's shot must not show the text
  std::map<int, bool> refused;          // a frame's shot shows a refusal (red) in the chat, or not
  std::map<int, bool> minimap;          // a frame's shot shows the enlarged minimap, or not
  std::map<int, std::string> chatLine;  // a frame's shot shows the line in the chat
  std::map<int, Seen> guideKey;         // a frame's shot shows the hot-key guide's key text
  // While it plays, the keys the tips and tooltips name: Ctrl+Tab shows the
  // enlarged minimap and hides it again; Esc opens the Esc menu and closes
  // it; Alt+H, with no whisper name in the recording, says so in red; Enter
  // opens the chat's input line, and the line typed there shows in the chat
  // as not sent (no server hears it).
  input += Step(120, "ctrlkey 9") + Step(128, "ctrlkey 9");
  shots.push_back({126, {}});
  minimap[126] = true;
  shots.push_back({134, {}});
  minimap[134] = false;
  input += Step(140, "key 27") + Step(148, "key 27");
  shots.push_back({146, {{"Esc menu", "Options", 395, 483}}});
  shots.push_back({154, {}});
  absent[154] = {"Esc menu", "Options", 395, 483};
  input += AltKey(158, 'H');
  shots.push_back({164, {}});
  refused[164] = true;
  input += Step(166, "key 13") + Step(168, "text hello") + Step(172, "key 13");
  shots.push_back({180, {}});
  chatLine[180] = "hello";
  // The heal (3 s into the recording) has filled her hit points.
  shots.push_back({330, {}});
  const int healShot = 330;
  input += AltKey(340, 'E') + AltKey(348, 'E');
  shots.push_back({345, {{"inventory", "Inventory", 18, 123}}});
  input += control(352, UIReplayControlWnd::kFasterX) + control(360, UIReplayControlWnd::kSlowerX);
  shots.push_back({357, {{"speed", "x2", speedX, clockY}}});
  input += control(365, UIReplayControlWnd::kStopX);
  shots.push_back({375, {{"stopped clock", "00:00:00 / 00:02:58", clockX, clockY}}});

  int f = 380;
  struct KeyStop {
    char key;
    Seen seen;
  };
  const KeyStop keys[] = {
      {'A', {"status", "Status", 393, 483}},
      {'E', {"inventory", "Inventory", 18, 123}},
      {'Q', {"equipment", "Equipment", 393, 483}},
      {'S', {"skills", "Skills", 400, 205}},
      {'W', {}},
      {'Z', {}},
      {'P', {}},
      {'G', {}},
      {'U', {}},
      {'C', {}},
      {'D', {}},
      {'L', {"emotions", "Emotions", 219, 203}},
      {'K', {"hot-key guide", "Hot Key Guide", 63, 141}},
      {'M', {}},
      {'Y', {}},
      {'B', {}},
      {'I', {}},
  };
  for (const KeyStop& k : keys) {
    input += AltKey(f, k.key) + AltKey(f + 8, k.key);
    shots.push_back({f + 5, k.seen.window ? std::vector<Seen>{k.seen} : std::vector<Seen>{}});
    // The guide (934 x 498 in the middle of the screen) shows the status
    // window's key in its first row, right of the caption.
    if (k.key == 'K')
      guideKey[f + 5] = {"status row of the hot-key guide", "Alt + A", (kScreenW - 934) / 2 + 171,
                         (kScreenH - 498) / 2 + 315};
    f += 12;
  }
  input += Step(f, "key 123") + Step(f + 8, "key 123");  // F12: the shortcut bar
  shots.push_back({f + 5, {}});
  f += 12;
  // Ctrl+G: the clan window, with the picture it shows without a clan (a
  // missing one would be a red report in the chat and a line on standard
  // error).
  input += Step(f, "ctrlkey 71") + Step(f + 8, "ctrlkey 71");
  shots.push_back({f + 5, {{"clan", "Relations", 3, 169}}});
  f += 12;
  input += IconClick(f, kStatus);
  shots.push_back({f + 5, {}});
  absent[f + 5] = {"status", "Status", 393, 483};
  f += 12;
  // Close, after the stop: back to the replay list.
  input += control(f, UIReplayControlWnd::kCloseX);
  shots.push_back({f + 25, {}});
  const int last = f + 30;

  std::string frames;
  for (const Shot& s : shots) frames += (frames.empty() ? "" : ",") + std::to_string(s.frame);
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_MANUAL_CLOCK"] = "17";
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = frames;
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(last);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"Replay"}, program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(kRunLimit);
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;
  for (const std::string& name : testsupport::MissingResources(errors)) ADD_FAILURE() << "missing: " << name;
  EXPECT_NE(errors.find("reached the replay list"), std::string::npos) << errors;

  CheckShots(program, shots, errors, [&](size_t i, const ScreenShot& shot) {
    if (const auto gone = absent.find(shots[i].frame); gone != absent.end()) {
      const Seen& seen = gone->second;
      EXPECT_FALSE(Shows(shot, seen)) << seen.window << ": \"" << seen.text << "\" is on screenshot " << i;
    }
    if (shots[i].frame == healShot) {
      // The basic information window's hit points, in its larger face.
      EXPECT_TRUE(testsupport::FindText(shot, DrawnText("HP. 75 / 75", 14, false, 1), Dark, kSeenShare, 0, 20, 60, 60))
          << "the heal did not fill the hit points";
    }
    if (refused[shots[i].frame]) {
      EXPECT_GT(shot.Count(0, 660, 620, kScreenH, Red).count, 20) << "no refusal in the chat on screenshot " << i;
    }
    if (const auto shown = minimap.find(shots[i].frame); shown != minimap.end()) {
      EXPECT_EQ(ShowsEnlargedMinimap(shot), shown->second) << "the enlarged minimap on screenshot " << i;
    }
    if (const auto line = chatLine.find(shots[i].frame); line != chatLine.end()) {
      EXPECT_TRUE(ChatShows(shot, line->second)) << "\"" << line->second << "\" is not in the chat on screenshot " << i;
    }
    if (const auto key = guideKey.find(shots[i].frame); key != guideKey.end()) {
      const Seen& seen = key->second;
      EXPECT_TRUE(testsupport::FindText(shot, DrawnText(seen.text, 12, true), GuideBlue, kSeenShare, seen.x - 30,
                                        seen.y - 20, seen.x + 30, seen.y + 20)
                      .has_value())
          << seen.window << ": \"" << seen.text << "\" is not on screenshot " << i;
    }
  });
}

// The bundled recording played to its end, fast: each frame moves the
// manual clock 100 ms, and at four times the speed the three minutes pass in
// some 450 frames. At the end the control's clock stands at the length, play
// is offered again and a line says that stop plays the recording again;
// play then changes nothing, stop takes it back to its start (the line
// goes) and play runs it again. The keys still work after the end: Ctrl+Tab
// the enlarged minimap, Esc the Esc menu. The control's close leaves for the
// replay list, where Cancel ends the program without asking for a login.
TEST(WindowTourProgram, TheNewcomerPlaysTheBundledRecordingToItsEnd) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System", "Replay"});

  const int noticeX = 185 + (kScreenW - 640) / 2, noticeY = 300 * kScreenH / 480;
  const int listX = (kScreenW - UISelectServerWnd::kWidth) / 2, listY = (kScreenH - UISelectServerWnd::kHeight) / 2;
  const int controlX = UIReplayControlWnd::LeftEdge(kScreenW), controlY = UIReplayControlWnd::kTop;
  const auto control = [&](int frame, int buttonX) {
    return Click(frame, controlX + buttonX + UIReplayControlWnd::kButtonSize / 2,
                 controlY + UIReplayControlWnd::kButtonY + UIReplayControlWnd::kButtonSize / 2);
  };
  const int clockX = controlX + 10, clockY = controlY + 8;
  const int noticeLineX = controlX + 10, noticeLineY = controlY + UIReplayControlWnd::kNoticeY;
  // Play, then twice faster: four times the speed.
  std::string input =
      Click(30, noticeX + 189 + 20, noticeY + 96 + 10) +
      Click(60, listX + UISelectServerWnd::kWidth - 91 + 20, listY + UISelectServerWnd::kHeight - 28 + 10) +
      control(100, UIReplayControlWnd::kPlayX) + control(104, UIReplayControlWnd::kFasterX) +
      control(108, UIReplayControlWnd::kFasterX);
  struct EndShot {
    int frame;
    std::vector<Seen> seen;  // in the windows' dark ink
    bool notice;             // the end's line under the buttons
    bool playOffered;        // the play button (not pause) in its place
  };
  std::vector<EndShot> shots;
  shots.push_back({300, {{"speed", "x4", controlX + 210, clockY}}, false, false});
  const int end = 600;  // well after the end (about frame 555)
  shots.push_back({end, {{"clock at the end", "00:02:58 / 00:02:58", clockX, clockY}}, true, true});
  // Play at the end: it stops there again at once.
  // (Each press on play is followed by a click on the control's empty face:
  // the cursor, drawn where it stands, would hide the button's picture.)
  const auto park = [&](int frame) { return Click(frame, controlX + 160, controlY + 44); };
  input += control(end + 5, UIReplayControlWnd::kPlayX) + park(end + 7);
  shots.push_back({end + 12, {{"clock at the end", "00:02:58 / 00:02:58", clockX, clockY}}, true, true});
  // Stop: back to the start, without the line; play runs it again.
  input += control(end + 15, UIReplayControlWnd::kStopX);
  shots.push_back({end + 30, {{"stopped clock", "00:00:00 / 00:02:58", clockX, clockY}}, false, true});
  input += control(end + 32, UIReplayControlWnd::kPlayX) + park(end + 34);
  shots.push_back({end + 50, {{"playing again", "00:00:01 / 00:02:58", clockX, clockY}}, false, false});
  // The keys after the end: the enlarged minimap and the Esc menu.
  input += Step(end + 52, "ctrlkey 9") + Step(end + 60, "ctrlkey 9");
  const int minimapShot = end + 57;
  shots.push_back({minimapShot, {}, false, false});
  input += Step(end + 62, "key 27") + Step(end + 70, "key 27");
  shots.push_back({end + 67, {{"Esc menu", "Options", 395, 483}}, false, false});
  input += control(end + 75, UIReplayControlWnd::kCloseX);
  // Cancel on the replay list ends the program (no login is asked for).
  input += Click(end + 90, listX + UISelectServerWnd::kWidth - 46 + 20, listY + UISelectServerWnd::kHeight - 28 + 10);
  const int last = end + 120;

  std::string frames;
  for (const EndShot& shot : shots) frames += (frames.empty() ? "" : ",") + std::to_string(shot.frame);
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_MANUAL_CLOCK"] = "100";
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = frames;
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(last);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"Replay"}, program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(kRunLimit);
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;
  EXPECT_NE(errors.find("reached the replay list; ended: the replay list was left"), std::string::npos) << errors;

  // The end's line in the window's dark ink, as its clock (the end is no
  // error: no red); the play button's white triangle.
  const testsupport::TextInk noticeInk = DrawnText(UIReplayControlWnd::kEndNotice, 12, false);
  const auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const int playLeft = controlX + UIReplayControlWnd::kPlayX, buttonTop = controlY + UIReplayControlWnd::kButtonY;
  CheckShots(program, shots, errors, [&](size_t i, const ScreenShot& shot) {
    const bool notice = testsupport::FindText(shot, noticeInk, Dark, kSeenShare, noticeLineX - 10, noticeLineY - 10,
                                              noticeLineX + noticeInk.width + 10, noticeLineY + noticeInk.height + 10)
                            .has_value();
    EXPECT_EQ(notice, shots[i].notice) << "the end's line on screenshot " << i;
    // Play's triangle is white in the button's middle at x 11 and 12, where
    // pause shows the face between its two bars (x 7 to 10 and 13 to 16).
    const bool play = shot.Count(playLeft + 11, buttonTop + 11, playLeft + 13, buttonTop + 13, white).count >= 3;
    EXPECT_EQ(play, shots[i].playOffered) << "play (not pause) offered on screenshot " << i;
    if (shots[i].frame == minimapShot) {
      EXPECT_TRUE(ShowsEnlargedMinimap(shot)) << "no enlarged minimap";
    }
  });
}

}  // namespace
