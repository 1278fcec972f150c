// Opening and drawing the chat room window (with a full member list and a
// screenful of talk) and the recording control against the status window,
// each iteration making the window, drawing it through the renderer on the
// recording device and closing it again. Compare as ratios within one run:
// the room and the recording control should cost at most 1.2 times the
// status window.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "frame_stats.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "session/session_status.h"
#include "ui/controls/actor_titles.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "window_bench.h"

namespace {

constexpr int kMembers = 20;
constexpr int kTalkLines = 12;

struct Windows {
  Windows() {
    char name[64] = "Alberta";
    SessionStatus().SetCharacterName(name);
    CReplayMgr::CreateInstance();
    CReplayFileList::CreateInstance();
    room.title = "Tea party on the meadow";
    room.memberCount = kMembers;
    room.memberLimit = kMembers;
    room.roomId = 7;
    for (int i = 0; i < kMembers; ++i) members.push_back("Member" + std::to_string(i));
    for (int i = 0; i < kTalkLines; ++i) talk.push_back(members[static_cast<size_t>(i)] + " : a line of room talk");
  }
  ~Windows() {
    mgr->DeleteAllWindows();
    CReplayFileList::DestroyInstance();
    CReplayMgr::DestroyInstance();
  }
  // Opens, fills (the room), draws and closes the window.
  bool OpenDrawClose(int id) {
    UIWindow* wnd = mgr->MakeWindow(id);
    if (!wnd) return false;
    if (id == kWndChatRoom) {
      wnd->SendMsg(nullptr, kMsgRoomInfo, reinterpret_cast<intptr_t>(&room));
      for (int i = 0; i < kMembers; ++i)
        wnd->SendMsg(nullptr, kMsgRoomAddMember, reinterpret_cast<intptr_t>(members[static_cast<size_t>(i)].c_str()), i == 0 ? 0 : 1);
      for (const std::string& line : talk) wnd->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), 0x222222);
    }
    wnd->Invalidate();
    mgr->Render();
    window.scene.m_renderer->ClearRenderLists();
    mgr->DeleteWindow(id);
    return true;
  }

  benchsupport::WindowBench window;
  UIWindowMgr* mgr = window.mgr;
  SChatRoomInfo room;
  std::vector<std::string> members;
  std::vector<std::string> talk;
};

void Run(benchmark::State& state, int id) {
  Windows bench;
  if (!bench.window.dataError.empty() || !bench.OpenDrawClose(id)) {
    state.SkipWithError("the window cannot be made");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.OpenDrawClose(id); });
}

void BM_StatusWindowOpenedAndDrawn(benchmark::State& state) { Run(state, kWndStatus); }
void BM_ChatRoomWindowOpenedAndDrawn(benchmark::State& state) { Run(state, kWndChatRoom); }
void BM_RecordingControlOpenedAndDrawn(benchmark::State& state) { Run(state, kWndReplayRecControl); }
BENCHMARK(BM_StatusWindowOpenedAndDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatRoomWindowOpenedAndDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingControlOpenedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
