#include "ui/replay_hooks.h"

#include "net/replay_mgr.h"

namespace {

class ReplayMgrSink : public UIReplaySink {
 public:
  bool IsRecording() override {
    const CReplayMgr* mgr = CReplayMgr::GetInstance();
    return mgr && mgr->GetState() == CReplayMgr::kRecording;
  }
  bool IsPlaying() override { return g_replayPlaying != 0; }
  uint8_t GetOption(int n) override {
    const CReplayMgr* mgr = CReplayMgr::GetInstance();
    if (!mgr || n < 0 || static_cast<size_t>(n) >= mgr->GetInfo().options.size()) return 0;
    return mgr->GetInfo().options[n];
  }
  bool Record(const std::vector<uint8_t>& bytes) override {
    CReplayMgr* mgr = CReplayMgr::GetInstance();
    return mgr && mgr->RecordBytes(bytes, '*', 0);
  }
};

ReplayMgrSink g_defaultSink;
UIReplaySink* g_sink = nullptr;  // per process; tests swap it

}  // namespace

UIReplaySink& GetUIReplaySink() { return g_sink ? *g_sink : g_defaultSink; }

void SetUIReplaySink(UIReplaySink* sink) { g_sink = sink; }
