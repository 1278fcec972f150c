// The login mode's packet loop as a hostile account or character server
// reaches it: the first byte picks the login state the mode starts in (the
// handlers answer by state), the rest is the server's byte stream, put into
// the connection's receive queue where the socket read puts it and taken by
// the mode's own receive loop. Every input meets a fresh login mode; boxes
// answer at once with their default, once what followed them was received
// (as the frames of the program's modal boxes receive it). The session and the window manager
// are the process's, as in the program, where they outlive every mode: after
// each input the windows go (as at every change of the login state) and the
// login's and the character's session data are emptied, as a new login
// does. Nothing leaves the process (fuzz::Init blocks every connect): the
// replies carry the addresses of the next servers.

#include <memory>

#include "app/globals.h"
#include "fuzz_support.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "packet_streams.h"
#include "platform/clock.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "ui/window_mgr.h"

namespace {

// Every input starts at this time.
constexpr uint32_t kStartMs = 0xFFFF0000u;

void Play(LoginState state, std::span<const uint8_t> stream) {
  static plat::ScopedManualClock clock{kStartMs};
  *clock = plat::ManualClock{kStartMs};
  fuzz::ProgramObjects::Get();  // the first input: made at the time every input starts at
  static fuzz::ProgramObjects::Session session;
  ResetLoginShared();
  g_serviceType = 0;
  g_serverType = 0;
  g_isReplayMode = false;
  g_loginStartState = state;
  auto mode = std::make_unique<CLoginMode>();
  mode->OnInit("login.rsw");
  // The program's boxes are modal: the frames an open box runs receive what
  // follows it, and a box asked for meanwhile is refused. Here a box's frames
  // are the mode's receive loop (the harness runs nothing else), taken before
  // the box answers at once.
  WindowMgr().SetBoxObserver([&mode](const UIBoxRecord&) { mode->ProcessPackets(); });
  fuzz::FeedConnection(stream);
  // Twice: what the first call's handlers left queued (a refusal empties the
  // queues, a state change waits for the next frame) meets the second.
  mode->ProcessPackets();
  clock->Advance(16);
  mode->ProcessPackets();
  fuzz::ProgramObjects::RecordInputTrace();
  WindowMgr().SetBoxObserver({});
  mode.reset();
  WindowMgr().DeleteAllWindows();
  Session().ResetLoginData();
  Session().ResetCharacterData();
  ResetLoginShared();
  fuzz::ProgramObjects::ResetProcessState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  const int pick = in.Select(static_cast<int>(std::size(fuzz::kFuzzLoginStates)));
  Play(fuzz::kFuzzLoginStates[pick], in.Rest());
  fuzz::EndInput();
  return 0;
}
