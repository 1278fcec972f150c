// The game mode the game harnesses' inputs meet, and what puts it back after
// each input.
//
// A game mode on a small generated map, with three actors around the player
// and the common windows open. It is built once and kept; after each input
// what the input changed is put back the way the program itself puts it back
// (see Fixture::Reset). An input that leaves the map (another map, another
// server, the login screen, a quit) is put back the same way: the handlers
// only ask for the leave (the mode stops its loop, the mode manager notes the
// next mode), and the manager's loop, which would take the mode down after
// the frame, does not run here. So the map stays as it was built, and the
// player enters it again as after any other input. Every kRebuildEvery-th
// input meets a new fixture, so that what inputs grow and no reset empties
// (the names the mode has learnt, the windows' contents) stays bounded, and
// so does an input after which the mode has lost its map. Nothing leaves the
// process (Init blocks every connect): a map-server change connects to
// whatever address its packet names.

#include "game_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "3dlib/world.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "comparison_gate.h"
#include "mode/game_mode.h"
#include "net/frame_timer.h"
#include "packet_streams.h"
#include "platform/clock.h"
#include "session/session.h"
#include "session/session_current_map.h"
#include "session/session_instance.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "tools/actor_sprite_writer.h"
#include "tools/data_writer.h"
#include "tools/picture_writer.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/player.h"

// The edge counters the fuzzer reads after each input (clang's inline 8-bit
// counters); absent outside a fuzzer build. The linker gives them these names.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" __attribute__((weak)) uint8_t __start___sancov_cntrs[];
extern "C" __attribute__((weak)) uint8_t __stop___sancov_cntrs[];
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace fuzz {
namespace {

// Every input starts at this time.
constexpr uint32_t kStartMs = 100000;
// One frame takes every whole packet; the time that passes before it lets
// the frame run a few logic steps over what the packets left, then it draws.
constexpr uint32_t kFrameTimeMs = 100;
// A rebuild takes about 50 ms (the map, its windows, the actors): every
// thousandth input it was 3 % of the harness's time. What it bounds
// (the names learnt, the windows' contents) grows by little an input.
constexpr int kRebuildEvery = 5000;
constexpr const char* kWorld = "fuzzmap.rsw";

// The windows a playing character has open.
constexpr int kOpenWindows[] = {kWndBasicInfo, kWndChat,  kWndItem,  kWndEquip,    kWndStatus,
                                kWndSkillList, kWndParty, kWndGuild, kWndShortcut, kWndCart};

// The loading window of each new fixture copies its picture into a wallpaper
// the size of the picture; the default one is a full 1024x768 screen, and
// filling and copying it was a fifth of building the fixture. Nothing an
// input reaches reads the picture, so the harness's own is a small one.
void UseSmallLoadingPicture() {
  constexpr int kSide = 8;
  const std::vector<uint32_t> pixels(kSide * kSide, 0xFF204060);
  const std::vector<uint8_t> jpeg = tools::WriteJpeg(kSide, kSide, pixels, 90);
  const std::string name = std::string(tools::kUiHostFolder) + "loading00.jpg";
  if (jpeg.empty() || !tools::WriteHostFile(g_programFolder + "/data", name, jpeg.data(), jpeg.size())) {
    std::fprintf(stderr, "game fixture: cannot write the loading picture\n");
    std::abort();
  }
}

// The mode's loop flag is the mode's own; a class derived from the modes'
// base may name the member, and the pointer to it reaches the fixture's mode.
struct ModeLoop : CMode {
  static constexpr int CMode::*kMember = &ModeLoop::m_loopCond;
};

// A slept millisecond moves the clock as far as a frame takes. The program
// sleeps a millisecond between the frames of a wait (the fade before a map
// change), and each of those frames takes a screen refresh at least: moved
// by a millisecond a sleep, one fade drew and copied the screen 250 times.
constexpr uint32_t kSleepScale = 16;

plat::ManualClock& Clock() {
  static plat::ScopedManualClock clock{kStartMs};
  return *clock;
}

// The clock at the time every input starts at.
void RestartClock() {
  Clock() = plat::ManualClock{kStartMs};
  Clock().SetSleepScale(kSleepScale);
}

class Fixture {
 public:
  Fixture() {
    PlaceThePlayer();
    ResetGameModeGlobals();
    g_gameModeGlobals.tipBoxShown = true;
    // What every input starts from is built without putting it on screen:
    // the loading frame and the map's first windows are the same for every
    // input, and composing them (the loading picture's canvas and its tiles)
    // was the larger part of building it. The first frame that draws
    // composes what is shown then.
    UIWindowMgr& windows = *UIWindowMgr::GetInstance();
    windows.SetCompositor(nullptr);
    m_mode = std::make_unique<CGameMode>();
    m_mode->OnInit(kWorld);
    for (int id : kOpenWindows) windows.MakeWindow(id);
    for (const auto& window : windows.GetTopWindows())
      if (const int id = windows.GetWindowId(window.get()); id >= 0) m_windows.insert(id);
    ProgramObjects::ComposeWindows();
    m_world = m_mode->GetWorld();
    m_mapId = SessionCurrentMap().m_mapId;
    std::copy(std::begin(SessionCurrentMap().m_mapName), std::end(SessionCurrentMap().m_mapName), m_mapName);
  }
  ~Fixture() { m_mode->OnExit(); }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  CGameMode& Mode() { return *m_mode; }

  // Whether what the input left can be put back: the mode still plays on
  // the world it was built on, whether or not the input asked to leave it.
  bool CanPutBack() const {
    const CWorld* world = m_mode->GetWorld();
    return world && world == m_world && std::string_view(m_mode->GetMapName()) == kWorld;
  }

  // Puts back what an input changed, as the program does when the player
  // goes back to the character list and enters the same map again:
  // - a leave the input asked for undone: the mode's loop goes on, the mode
  //   manager is made again (below), the session is on this map again;
  // - the character's and the login's session data emptied (the character
  //   selection), and the player's start cell again;
  // - the map-entry reset of a move within the map: the world's objects made
  //   again (the player, the map's effects, no other actor, no effect
  //   launched by the input), the per-map lists and marks of the mode
  //   emptied, the windows tied to the map's conversations closed, the
  //   inventory and the per-map session lists emptied;
  // - the windows the input opened closed (the player closes them) and the
  //   starting ones open again;
  // - the three actors arrive again and two of them walk, with the
  //   process's connection new, so that what their arrival sends is the
  //   input's first bytes each time. None of them says anything: a chat
  //   line opened a balloon, which the next reset closed and the windows'
  //   step destroyed, a twentieth of putting an input back; the seeds'
  //   arrivals say it.
  // The clock goes back to the start time and the frame timer with it.
  // What stays is what the program keeps across a character selection too:
  // the windows' own state (place, contents of the chat), the options, the
  // names the mode has learnt (bounded by the rebuild every kRebuildEvery
  // inputs).
  void Reset() {
    m_mode.get()->*ModeLoop::kMember = 1;
    SessionCurrentMap().m_mapId = m_mapId;
    std::copy(std::begin(m_mapName), std::end(m_mapName), SessionCurrentMap().m_mapName);
    Session().ResetCharacterData();
    Session().ResetLoginData();
    PlaceThePlayer();
    m_mode->ResetWorldObjects();
    m_mode->OnMapEnterEvents();
    CloseOpenedWindows();
    UIWindowMgr& windows = *UIWindowMgr::GetInstance();
    for (int id : m_windows)
      if (!windows.GetWindow(id)) windows.MakeWindow(id);
    ProgramObjects::ResetProcessState();
    RestartClock();
    ResetFrameTimer();
    static const Bytes arrival = ActorsArriveAndWalk();
    FeedConnection(arrival);
    m_mode->ProcessPackets();
  }

  // Closes the windows open now that were not open at the start, and
  // destroys what was closed (here or by the input) as the first part of the
  // windows' step of the program's next frame does. The harness's frames have
  // no mouse to read and so take no windows' step: a closed window would
  // wait for the fixture's rebuild (its memory with it), its end running in
  // another input. The rest of the step (the windows' own per-frame work, the
  // mouse's routing) puts nothing back and is not taken.
  void CloseOpenedWindows() {
    UIWindowMgr& windows = *UIWindowMgr::GetInstance();
    std::vector<UIWindow*> opened;
    for (const auto& window : windows.GetTopWindows())
      if (!m_windows.count(windows.GetWindowId(window.get()))) opened.push_back(window.get());
    for (UIWindow* window : opened) windows.PostDeleteWindow(window);
    windows.DeletePostedWindows();
  }

 private:
  static void PlaceThePlayer() {
    SessionStatus().m_accountId = kPlayerAccount;
    SessionStatus().m_startX = kStartX;
    SessionStatus().m_startY = kStartY;
    // A look whose files the default data holds (see ActorsArrive).
    SessionStatus().m_hairStyle = tools::kVisitorHairStyle;
  }

  std::unique_ptr<CGameMode> m_mode;
  const CWorld* m_world = nullptr;  // the world the mode built
  std::set<int> m_windows;          // ids of the windows open at the start
  // The session's map as the fixture was built on it.
  int32_t m_mapId = 0;
  char m_mapName[sizeof SessionCurrentMap().m_mapName] = {};
};

// The process's session and the fixture on it; made at the start time.
struct Kept {
  Kept() { fixture->Reset(); }
  ProgramObjects::Session session;
  std::unique_ptr<Fixture> fixture = std::make_unique<Fixture>();
  int inputs = 0;
};

// Runs the harness's own housekeeping (building what inputs start from,
// putting back what an input changed) without it counting as what the input
// reached: the counters are kept aside and put back after it. Every input
// runs the same tens of thousands of edges there, which only cost the
// fuzzer's bookkeeping of each input's features (most of its time), and a
// rebuild after a map-leaving input made those edges look new and kept such
// inputs for their housekeeping, not for anything they reached. Nor does
// the fuzzer hear its comparisons (comparison_gate.h).
template <class Work>
void OutsideCoverage(Work work) {
  const ComparisonsUnheard unheard;
  if (!__start___sancov_cntrs || +__stop___sancov_cntrs <= +__start___sancov_cntrs) {
    work();
    return;
  }
  // Copied with memcpy: the sanitizer's memmove (what std::copy of bytes
  // becomes) moves a byte at a time, and these are a few hundred kilobytes.
  static std::vector<uint8_t> counters;
  const size_t size = static_cast<size_t>(__stop___sancov_cntrs - __start___sancov_cntrs);
  counters.resize(size);
  std::memcpy(counters.data(), __start___sancov_cntrs, size);
  work();
  std::memcpy(__start___sancov_cntrs, counters.data(), size);
}

}  // namespace

void PlayOnMap(GameRun run, std::span<const uint8_t> stream) {
  // The first input: the clock and the process's objects, then the fixture
  // (made in this order, they end in the reverse one), at the time every
  // input starts at.
  static const bool processMade = [] {
    OutsideCoverage([] {
      RestartClock();
      ProgramObjects::Get();
      UseSmallLoadingPicture();
    });
    return true;
  }();
  (void)processMade;
  static std::unique_ptr<Kept> kept;
  if (!kept) OutsideCoverage([] { kept = std::make_unique<Kept>(); });
  // No window another input closed waits for its end here: it would run in
  // this input, and its memory would stay until the fixture's rebuild.
  if (const size_t waiting = UIWindowMgr::GetInstance()->PostedWindowCount(); waiting > 0) {
    std::fprintf(stderr, "game fixture: %zu windows closed before this input still wait to be destroyed\n", waiting);
    std::abort();
  }
  const bool draw = run == GameRun::kDrawnFrame;
  g_appActive = draw ? 1 : 0;
  SessionOptions().Display().isFullScreen = draw ? 0 : 1;

  FeedConnection(stream);
  if (run == GameRun::kPackets) {
    kept->fixture->Mode().ProcessPackets();
  } else {
    Clock().Advance(kFrameTimeMs);
    kept->fixture->Mode().OnUpdate();
  }
  ProgramObjects::RecordInputTrace();
  // What the next input meets is made now, while this input is the one
  // running: a fault in putting it back is this input's.
  OutsideCoverage([] {
    if (kept->fixture->CanPutBack() && ++kept->inputs < kRebuildEvery) {
      kept->fixture->Reset();
    } else {
      kept.reset();
      RestartClock();
      kept = std::make_unique<Kept>();
    }
  });
}

}  // namespace fuzz
