// The game mode's packet handlers as a hostile map server reaches them. The
// first byte says whether the frame draws (odd) or the program sits minimised
// in full screen (even: the frame skips drawing, which is most of its cost);
// the rest is the byte stream of the map connection. It goes into the
// connection's receive queue, where the socket read puts it, and the mode
// runs one frame (receive, dispatch, logic steps, drawing). Every input meets
// a fresh game mode on a small generated map, with three actors around the
// player and the common windows open, so each input replays alone. Nothing
// leaves the process (fuzz::Init blocks every connect): a map-server change
// connects to whatever address its packet names.

#include <memory>

#include "app/globals.h"
#include "fuzz_support.h"
#include "mode/game_mode.h"
#include "packet_streams.h"
#include "platform/clock.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"

namespace {

// One frame takes every whole packet; the time that passes before it lets
// the frame run a few logic steps over what the packets left, then it draws.
constexpr uint32_t kFrameTimeMs = 100;

// The windows a playing character has open.
constexpr int kOpenWindows[] = {kWndBasicInfo, kWndChat,  kWndItem,     kWndEquip, kWndStatus,
                                kWndSkillList, kWndParty, kWndGuild,    kWndShortcut, kWndCart};

void Play(bool draw, std::span<const uint8_t> stream) {
  plat::ScopedManualClock clock{100000};
  fuzz::ProgramObjects::Get();  // the first input: made at the time every input starts at
  fuzz::ProgramObjects::Session session;
  SessionStatus().m_accountId = fuzz::kPlayerAccount;
  SessionStatus().m_startX = fuzz::kStartX;
  SessionStatus().m_startY = fuzz::kStartY;
  ResetGameModeGlobals();
  g_gameModeGlobals.tipBoxShown = true;
  SessionOptions().Display().isFullScreen = draw ? 0 : 1;
  g_appActive = draw ? 1 : 0;

  // What every input starts from is built without putting it on screen:
  // the loading frame and the map's first windows are the same for every
  // input, and composing them (the loading picture's canvas and its tiles)
  // was the larger part of an input's time. The input's own frame draws
  // everything that is shown then.
  UIWindowMgr& windows = *UIWindowMgr::GetInstance();
  windows.SetCompositor(nullptr);
  auto mode = std::make_unique<CGameMode>();
  mode->OnInit("fuzzmap.rsw");
  for (int id : kOpenWindows) windows.MakeWindow(id);
  fuzz::FeedConnection(fuzz::ActorsArrive());
  mode->ProcessPackets();
  fuzz::ProgramObjects::ComposeWindows();

  fuzz::FeedConnection(stream);
  clock->Advance(kFrameTimeMs);
  mode->OnUpdate();
  mode->OnExit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  const bool draw = in.Select(2) == 1;
  Play(draw, in.Rest());
  fuzz::EndInput();
  return 0;
}
