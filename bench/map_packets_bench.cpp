// The game mode's packet dispatch: a recorded stream of 100,000 mixed actor
// packets (stand entries of the newest version, walks, status changes and
// vanishes, about 150 actors on the map at a time) cut into packets by their
// lengths and handed to CGameMode::DispatchPacket with their effect on the
// world, beside the bare framing of the same bytes. Every thousand (or every
// hundred) packets the game's frame runs without its drawing: the input step with the window
// manager's frame (which destroys the gauge windows of the actors that left)
// under a resting mouse, through the mode hosts the program installs, and a
// logic step, in which the actors that faded out leave. A pass that leaves a
// packet unhandled, or windows piling up in the window manager, ends the
// benchmark with an error instead of a figure. Target: at least 200,000
// packets a second with the handlers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/model_res_types.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "net/connection.h"
#include "net/frame_timer.h"
#include "net/packet_length_table.h"
#include "net/packet_writer.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "platform/gfx_device.h"
#include "platform/gfx_record.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "still_mouse.h"
#include "support/temp_dir.h"
#include "tools/login_data_writer.h"
#include "tools/map_generator.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kPackets = 100000;
constexpr int kWidth = 640, kHeight = 480;
constexpr int32_t kFirstId = 110000000;
// Room for the windows beside the actors' gauges (the player's gauge).
constexpr size_t kWindowsBesideActors = 8;

// The packet's 3-byte cell (direction 2).
void PutCell(std::vector<uint8_t>& p, size_t at, int x, int y) {
  p[at] = static_cast<uint8_t>(x >> 2);
  p[at + 1] = static_cast<uint8_t>((x & 3) << 6 | y >> 4);
  p[at + 2] = static_cast<uint8_t>((y & 15) << 4 | 2);
}

// The newest stand entry of a player character named "wander".
std::vector<uint8_t> StandEntry(int32_t id, int x, int y) {
  const size_t length = static_cast<size_t>(CPacketLengthTable::GetInstance().Lookup(0x09ff).value) + 6;
  std::vector<uint8_t> p(length, 0);
  p[0] = 0xff, p[1] = 0x09;
  p[2] = static_cast<uint8_t>(length), p[3] = static_cast<uint8_t>(length >> 8);
  for (int i = 0; i < 4; ++i) p[5 + static_cast<size_t>(i)] = static_cast<uint8_t>(id >> (8 * i));
  p[13] = 150;  // speed
  PutCell(p, 59, x, y);
  for (size_t i = length - 6; i < length; ++i) p[i] = 'w';
  return p;
}

std::vector<uint8_t> Walk(int32_t id, int x, int y, uint32_t start) {
  const int tx = x + 3;
  return PacketWriter(0x0086)
      .I32(id)
      .U8(static_cast<uint32_t>(x >> 2))
      .U8(static_cast<uint32_t>((x & 3) << 6 | y >> 4))
      .U8(static_cast<uint32_t>((y & 15) << 4 | tx >> 6))
      .U8(static_cast<uint32_t>((tx & 63) << 2 | y >> 8))
      .U8(static_cast<uint32_t>(y))
      .U8(0x88)
      .U32(start)
      .Finish();
}

// appear (id), walk (id - 50), status (id - 100), vanish (id - 150, out of
// sight: the actor fades and leaves in the next logic step), repeated. The
// logged-out and teleported kinds are left out: their effect objects live
// 7 to 14 s, and at this rate tens of thousands would pile up in the world.
std::vector<uint8_t> RecordedStream() {
  std::vector<uint8_t> stream;
  for (int step = 0; step < kPackets / 4; ++step) {
    const int32_t id = kFirstId + step;
    const int x = 4 + step % 30, y = 4 + (step / 30) % 30;
    for (const std::vector<uint8_t>& p :
         {StandEntry(id, x, y), Walk(id - 50, x, y, 5000),
          PacketWriter(0x0196).U16(static_cast<uint32_t>(step % 40)).I32(id - 100).U8(step & 1).Finish(),
          PacketWriter(0x0080).I32(id - 150).U8(0).Finish()})
      stream.insert(stream.end(), p.begin(), p.end());
  }
  return stream;
}

// The length of the packet at p (fixed from the table, else its field);
// 0 when the bytes do not hold it.
size_t Frame(const uint8_t* p, size_t left) {
  if (left < 2) return 0;
  const uint16_t id = CConnection::GetPacketId(p);
  size_t length = static_cast<size_t>(CConnection::GetPacketSize(id));
  if (!CConnection::IsFixedLength(id)) {
    if (left < 4) return 0;
    length = plat::LoadLeU16(p + 2);
  }
  return length >= 2 && length <= left ? length : 0;
}

class Map {
 public:
  Map() : m_cwd(m_dir.Path()) {
    std::filesystem::create_directories(m_dir.File("data"));
    tools::MapSpec spec;
    spec.name = "benchmap";
    spec.tilesX = spec.tilesZ = 20;
    tools::WriteMap(m_dir.File("data"), spec);
    // The cursor and shadow sprites the game mode loads.
    tools::WriteLoginDefaultData(m_dir.File("data"), nullptr);
    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    CreateSession();
    SessionStatus().m_accountId = 2000001;
    SessionStatus().m_startX = SessionStatus().m_startY = 20;
    UIWindowMgr::CreateInstance();
    UIWindowMgr::GetInstance()->SetScreenSize(kWidth, kHeight);
    benchsupport::InstallModeHostsWithStillMouse(*UIWindowMgr::GetInstance(), kWidth / 2, kHeight / 2);
    auto device = std::make_unique<plat::GfxRecordDevice>(kWidth, kHeight);
    device->SetLogging(false);
    g_3dDevice.InitializeWithDevice(std::move(device), 0);
    CTexMgr::CreateInstance();
    g_renderer = g_3dDevice.InitRenderer();
    g_renderer->SetViewport(kWidth, kHeight);
    InitFrameTimer(60);
    ResetGameModeGlobals();
    g_gameModeGlobals.tipBoxShown = true;
    m_mode = std::make_unique<CGameMode>();
    m_mode->OnInit("benchmap.rsw");
  }
  ~Map() {
    m_mode->OnExit();
    m_mode.reset();
    ClearModeHosts();
    UIWindowMgr::DestroyInstance();
    CResMgr::DestroyInstance();
    if (g_renderer) DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
    DestroySession();
    CFileMgr::DestroyInstance();
  }

  // The game's frame without the packets and the drawing; 600 ms on, so the
  // actors that faded out leave in the logic step.
  void Frame() {
    m_clock->Advance(600);
    m_mode->ProcessInput();
    m_mode->RunLogicStep();
  }

  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  std::unique_ptr<CGameMode> m_mode;
};

// The argument: the packets between two frames of the game.
void BM_DispatchActorStream(benchmark::State& state) {
  const int64_t packetsPerFrame = state.range(0);
  Map map;
  const std::vector<uint8_t> stream = RecordedStream();
  int64_t handled = 0;
  int64_t count = 0;
  for (auto _ : state) {
    size_t at = 0;
    while (size_t length = Frame(stream.data() + at, stream.size() - at)) {
      handled += map.m_mode->DispatchPacket(stream.data() + at, length) == CGameMode::DispatchResult::kHandled;
      at += length;
      if (++count % packetsPerFrame == 0) map.Frame();
    }
  }
  const size_t actors = map.m_mode->m_world->Actors().size();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const size_t open = mgr->GetTopWindows().size();
  const size_t posted = mgr->PostedWindowCount();
  state.SetItemsProcessed(state.iterations() * kPackets);
  state.counters["handled/pass"] = benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kAvgIterations);
  state.counters["actorsLeft"] = static_cast<double>(actors);
  state.counters["windowsOpen"] = static_cast<double>(open);
  state.counters["windowsPosted"] = static_cast<double>(posted);
  if (handled != state.iterations() * kPackets) {
    state.SkipWithError(("only " + std::to_string(handled) + " of " + std::to_string(state.iterations() * kPackets) +
                         " packets were handled")
                            .c_str());
  } else if (open > actors + kWindowsBesideActors || static_cast<int64_t>(posted) > packetsPerFrame) {
    // Each actor on the map has its gauge window; the gauges of the actors
    // that left since the last frame wait for the next one.
    state.SkipWithError(("the window manager holds " + std::to_string(open) + " open windows for " +
                         std::to_string(actors) + " actors and " + std::to_string(posted) +
                         " posted for deletion, more than a frame's packets made")
                            .c_str());
  }
}
BENCHMARK(BM_DispatchActorStream)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_FrameActorStream(benchmark::State& state) {
  const std::vector<uint8_t> stream = RecordedStream();
  int64_t ids = 0;
  for (auto _ : state) {
    size_t at = 0;
    while (size_t length = Frame(stream.data() + at, stream.size() - at)) {
      ids += CConnection::GetPacketId(stream.data() + at);
      at += length;
    }
    benchmark::DoNotOptimize(ids);
  }
  state.SetItemsProcessed(state.iterations() * kPackets);
}
BENCHMARK(BM_FrameActorStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
