// The chat room window (with a full member list and a screenful of talk) and
// the recording control, each opened, filled as its packets fill it, drawn
// once on the recording device and closed, in turn with a built window of
// the same size (the NPC's say dialog made at its size, window_pair.h); each
// is held to at most 1.2 times its pair.
//
// BM_AFloodOfJoins: 6,000 members join a room window, more than its member
// list holds; each iteration a new window. A join costs no more however many
// came before: the last third of the joins is held to at most the first
// third's time (which fills the list), with a quarter for noise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame_stats.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "session/session_status.h"
#include "ui/controls/actor_titles.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "window_bench.h"
#include "window_pair.h"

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
    window.mgr->DeleteAllWindows();
    CReplayFileList::DestroyInstance();
    CReplayMgr::DestroyInstance();
  }
  // The room's record, its members (the first one the owner) and its talk.
  void FillRoom(UIWindow& wnd) const {
    wnd.SendMsg(nullptr, kMsgRoomInfo, reinterpret_cast<intptr_t>(&room));
    for (int i = 0; i < kMembers; ++i)
      wnd.SendMsg(nullptr, kMsgRoomAddMember, reinterpret_cast<intptr_t>(members[static_cast<size_t>(i)].c_str()),
                  i == 0 ? 0 : 1);
    for (const std::string& line : talk)
      wnd.SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), 0x222222);
  }

  benchsupport::WindowBench window;
  SChatRoomInfo room;
  std::vector<std::string> members;
  std::vector<std::string> talk;
};

void BM_ChatRoomWindowOpenedAndDrawn(benchmark::State& state) {
  Windows bench;
  benchsupport::RunWindowPair(state, bench.window, kWndChatRoom, [&](UIWindow& wnd) { bench.FillRoom(wnd); });
}
void BM_RecordingControlOpenedAndDrawn(benchmark::State& state) {
  Windows bench;
  benchsupport::RunWindowPair(state, bench.window, kWndReplayRecControl);
}
BENCHMARK(BM_ChatRoomWindowOpenedAndDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingControlOpenedAndDrawn)->Unit(benchmark::kMillisecond);

constexpr int kFloodJoins = 6000;
constexpr double kTargetLastOverFirst = 1.25;

void BM_AFloodOfJoins(benchmark::State& state) {
  Windows bench;
  std::vector<std::string> names;
  for (int i = 0; i < kFloodJoins; ++i) names.push_back("Joiner" + std::to_string(i));
  const auto join = [&](UIWindow& wnd, int from, int to) {
    for (int i = from; i < to; ++i)
      wnd.SendMsg(nullptr, kMsgRoomAddMember, reinterpret_cast<intptr_t>(names[static_cast<size_t>(i)].c_str()), 1);
  };
  benchsupport::FrameTimes first, last;
  for (auto _ : state) {
    UIWindow* wnd = bench.window.mgr->MakeWindow(kWndChatRoom);
    if (!wnd) return state.SkipWithError("no chat room window");
    bench.FillRoom(*wnd);
    first.Time([&] { join(*wnd, 0, kFloodJoins / 3); });
    join(*wnd, kFloodJoins / 3, 2 * kFloodJoins / 3);
    last.Time([&] { join(*wnd, 2 * kFloodJoins / 3, kFloodJoins); });
    bench.window.mgr->DeleteWindow(kWndChatRoom);
    bench.window.Frame(-1, -1);
  }
  first.Report(state, "first_third_");
  last.Report(state, "last_third_");
  const double ratio = last.MedianCpuMs() / std::max(first.MedianCpuMs(), 1e-9);
  state.counters["last_over_first"] = ratio;
  benchsupport::FailAboveTarget(state, "the median CPU time of the last third of the joins over the first's", ratio,
                                kTargetLastOverFirst, "x");
}
BENCHMARK(BM_AFloodOfJoins)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(50));

}  // namespace

BENCHMARK_MAIN();
