// Replay files: the chunk table and information chunk readers directly, the
// replay manager opening a whole file and playing it frame by frame, and the
// session's readers of snapshot records (items, party booking); picked by
// the first byte.

#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "net/replay_file.h"
#include "net/replay_file_list.h"
#include "net/replay_host.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "session/item_data.h"
#include "session/party_booking_data.h"
#include "support/temp_dir.h"

namespace {

class QuietHost final : public IReplayHost {
 public:
  std::vector<uint8_t> GetSnapshotChunk(int) override { return {}; }
  std::vector<std::vector<uint8_t>> GetRebuiltPackets() override { return {}; }
  std::string GetMsgText(int id) override { return std::to_string(id); }
  void ShowMessageBox(const std::string&) override {}
  void ShowChatLine(const std::string&, uint32_t) override {}
};

struct Player {
  Player() : cwd(fuzz::ScratchFolder()) {
    plat::CreateDirectory("Replay");
    CReplayMgr::CreateInstance();
    CReplayFileList::CreateInstance();
    CReplayMgr::GetInstance()->SetHost(&host);
  }
  testsupport::ScopedWorkingFolder cwd;
  plat::ScopedManualClock clock;
  QuietHost host;
};

void Play(std::span<const uint8_t> bytes) {
  static Player player;
  testsupport::WriteHostFile(fuzz::ScratchFolder() + "/Replay/fuzz.trf",
                             std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  CReplayMgr& mgr = *CReplayMgr::GetInstance();
  CReplayFileList& files = *CReplayFileList::GetInstance();
  files.Scan();
  for (int i = 0; i < files.GetEntryCount(); ++i)
    if (std::string_view(files.GetEntryName(i)) == "fuzz.trf") files.Select(i);
  files.SetReplayMgr(&mgr);
  if (files.OpenFile(CReplayMgr::kRead) == 1) {
    for (int n = 0; n < 25; ++n) (void)mgr.ReadChunk(n);
    // Playback as the modes run it, for a bounded number of long frames.
    mgr.SetState(CReplayMgr::kStopped);
    mgr.SetSpeed(8.0f);
    mgr.ResetPlayCounters();
    mgr.SeekToPackets();
    mgr.StartClock();
    mgr.SetState(CReplayMgr::kPlaying);
    std::vector<uint8_t> packet;
    for (int frame = 0; frame < 200 && mgr.GetState() != CReplayMgr::kStopped; ++frame) {
      for (int k = 0; k < 5000 && mgr.TakePacket(&packet); ++k) {
      }
      player.clock->Advance(1000);
      mgr.AdvanceClock();
    }
    mgr.CloseFile();
  }
  mgr.SetState(CReplayMgr::kIdle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  switch (in.Select(4)) {
    case 0: {
      (void)replay::ParseChunkTable(in.Rest());
      replay::SReplayInfo info;
      (void)replay::ParseInfoChunk(in.Rest(), info);
      break;
    }
    case 1:
      Play(in.Rest());
      break;
    case 2: {
      CItemData item;
      (void)item.ReadSnapshot(in.Rest());
      break;
    }
    default: {
      CPartyBookingRecord record;
      (void)CPartyBookingRecord::Read(in.Rest(), record);
      break;
    }
  }
  fuzz::EndInput();
  return 0;
}
