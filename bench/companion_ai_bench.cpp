// The companion AI's step: CMercenaryAI::Run with the default data's script
// for a homunculus standing beside its owner (the steady state of following:
// the script asks where both are and sends nothing), against the same step
// with an empty AI function. Each iteration lets the 140 ms of the throttle
// pass, so every call runs the script. Target: 50 µs of CPU per call, and at
// most three times the empty script. The machine's one-minute load average
// is reported beside each figure (load_avg).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frame_stats.h"
#include "platform/clock.h"
#include "recording_scene.h"
#include "session/session_companions.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "tools/companion_ai_writer.h"
#include "world/mercenary_ai.h"
#include "world/npc.h"

namespace {

constexpr uint32_t kOwner = 2000001;
constexpr uint32_t kHomun = 130001;

class Scene {
 public:
  explicit Scene(const std::string& script) : m_cwd(m_dir.Path()) {
    std::filesystem::create_directories(m_dir.File("AI"));
    std::ofstream(m_dir.File("AI/bench.lua")) << script;
    SessionStatus().m_accountId = static_cast<int32_t>(kOwner);
    SessionCompanions().m_homunId = static_cast<int32_t>(kHomun);
    m_scene.m_world.m_player = Place(kOwner, 100, 100);
    m_homun = Place(kHomun, 101, 100);
    m_ai = std::make_unique<CMercenaryAI>(CMercenaryAI::kKindHomun);
    m_loaded = m_ai->LoadScript("./AI/bench.lua") == 0;
  }
  ~Scene() {
    m_ai.reset();
    m_scene.m_world.ClearObjects();
  }
  CGameActor* Place(uint32_t id, int x, int y) {
    auto* actor = new CNpc;
    actor->SetGid(static_cast<int>(id));
    m_scene.m_mode.CellToWorld(x, y, &actor->m_pos.x, &actor->m_pos.z);
    m_scene.m_world.AddGameObject(actor);
    m_scene.m_world.AddActor(actor);
    return actor;
  }
  int Step() {
    m_clock->Advance(CMercenaryAI::kRunIntervalMs);
    return m_ai->Run(kHomun);
  }

  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  benchsupport::RecordingScene m_scene{200, 0, false};
  CGameActor* m_homun = nullptr;
  std::unique_ptr<CMercenaryAI> m_ai;
  bool m_loaded = false;
};

void RunSteps(benchmark::State& state, const std::string& script) {
  Scene scene(script);
  if (!scene.m_loaded) {
    state.SkipWithError("the script did not load");
    return;
  }
  for (auto _ : state)
    if (scene.Step() != 0) {
      state.SkipWithError("the script failed");
      return;
    }
  state.counters["load_avg"] = benchsupport::LoadAverage();
}

void BM_CompanionStepDefaultScript(benchmark::State& state) { RunSteps(state, tools::CompanionAIScript()); }
BENCHMARK(BM_CompanionStepDefaultScript)->Unit(benchmark::kMicrosecond);

void BM_CompanionStepEmptyScript(benchmark::State& state) { RunSteps(state, "function AI(id) end\n"); }
BENCHMARK(BM_CompanionStepEmptyScript)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
