// The chat room window (with a full member list and a screenful of talk) and
// the recording control, each opened, filled as its packets fill it, drawn
// once on the recording device and closed, in turn with a built window of
// the same size (the NPC's say dialog made at its size, window_pair.h); each
// is held to at most 1.2 times its pair.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
