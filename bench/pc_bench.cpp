// Player characters per frame: 100 characters on the recording device (log
// off) change their whole look (every layer, palette and layer-order file)
// between two sets of equipment, then are queued for drawing; the lists are
// cleared, not flushed. The sprites are loaded once before timing. The target
// is 2 ms of CPU per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "frame_stats.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/gfx_record.h"
#include "platform/paths.h"
#include "recording_scene.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_name_tables.h"
#include "session/sprite_path_builder.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/map_writers.h"
#include "tools/spr_writer.h"
#include "world/game_mode_state.h"
#include "world/pc.h"
#include "world/ui_resource_mgr.h"

namespace {

constexpr int kCharacters = 100;
constexpr int kCells = 60;

std::string Cp(const char* utf8) { return plat::FromUtf8(utf8, 949); }

class Scene {
 public:
  Scene() : m_cwd(m_dir.Path()) {
    CUIResourceMgr::CreateInstance();
    SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
    SessionNameTables().LoadSpriteNameTables();
    for (int i = 1; i <= 6; ++i) SessionNameTables().AccessoryNames()[static_cast<size_t>(i)] = kAccNames[i - 1];
    SessionNameTables().WeaponNames()[2] = "_W";
    SessionNameTables().WeaponNames()[3] = "_V";
    // Both looks of a knight and a swordman, every layer on disk.
    for (const char* job : {"기사", "검사"}) {
      const std::string j = job;
      WritePair(Cp(("인간족\\몸통\\남\\" + j + "_남").c_str()), 40, 80, false);
      for (const char* w : {"_W", "_V"}) {
        WritePair(Cp(("인간족\\" + j + "\\" + j + "_남").c_str()) + w, 30, 60, false);
        WritePair(Cp(("인간족\\" + j + "\\" + j + "_남").c_str()) + w + Cp("_검광"), 30, 60, false);
      }
      WritePair(Cp(("방패\\" + j + "\\" + j + "_남_2105_방패").c_str()), 20, 30, false);
      WritePair(Cp(("방패\\" + j + "\\" + j + "_남_2106_방패").c_str()), 20, 30, false);
      WriteImf(Cp((j + "_남.imf").c_str()));
    }
    WritePair(Cp("인간족\\머리통\\남\\1_남"), 24, 24, true);
    WritePair(Cp("인간족\\머리통\\남\\7_남"), 24, 24, true);
    for (const char* a : kAccNames) WritePair(Cp("악세사리\\남\\남") + a, 24, 12, false);
    WritePair("shadow", 20, 8, false);

    for (int i = 0; i < kCharacters; ++i) {
      auto* pc = new CPc;
      pc->m_gid = 150000 + i;
      m_scene.m_world.AddGameObject(pc);
      m_scene.m_world.AddActor(pc);
      m_pcs.push_back(pc);
      m_scene.m_mode.CellToWorld(25 + i % 10, 25 + i / 10, &pc->m_pos.x, &pc->m_pos.z);
      Look(pc, i);
      pc->m_baseAction = pc->m_curAction = 32;  // the ready pose shows weapon and shield
    }
  }
  ~Scene() {
    m_scene.m_world.ClearObjects();
    SetSpritePathBuilderSource(nullptr);
    CUIResourceMgr::DestroyInstance();
  }

  // Look a or b: job, head, weapon class, three headgear and shield all differ.
  void Look(CPc* pc, int n) {
    if (n % 2 == 0)
      pc->SetAppearance(7, 1, 2, 2, 1, 2, 3, 2105, 0, 0);
    else
      pc->SetAppearance(1, 1, 3, 3, 4, 5, 6, 2106, 0, 0);
  }

  void Frame() {
    ++m_frame;
    const C3dMatrix view = m_scene.m_view.GetViewMatrix();
    for (int i = 0; i < kCharacters; ++i) {
      CPc* pc = m_pcs[static_cast<size_t>(i)];
      Look(pc, i + m_frame);
      pc->m_baseAction = pc->m_curAction = 32;
      pc->Render(view);
    }
    m_scene.m_renderer->ClearRenderLists();
  }

  void WritePair(const std::string& cp949, uint16_t w, uint16_t h, bool head) {
    tools::ActFile act;
    for (int a = 0; a < 104; ++a) {
      std::vector<tools::ActMotion> motions(2);
      for (tools::ActMotion& m : motions) {
        tools::ActLayer layer;
        layer.x = -w / 2;
        layer.y = -h;
        layer.sprIndex = 0;
        if (head) m.layers.push_back(tools::ActLayer{});
        m.layers.push_back(layer);
        m.attaches.push_back(tools::ActAttach{0, head ? 0 : -h, 0});
      }
      act.actions.push_back(motions);
      act.delays.push_back(4.0f);
    }
    tools::SprFile spr;
    spr.paletteFrames.push_back({w, h, std::vector<uint8_t>(size_t{w} * h, 3)});
    std::string host = plat::ToUtf8(cp949, 949);
    std::replace(host.begin(), host.end(), '\\', '/');
    const auto write = [this](const std::string& name, const std::vector<uint8_t>& bytes) {
      testsupport::WriteHostFile(m_dir.File("data/sprite/" + name), std::string(bytes.begin(), bytes.end()));
    };
    write(host + ".act", tools::WriteAct(act));
    write(host + ".spr", tools::WriteSpr(spr));
  }
  void WriteImf(const std::string& cp949) {
    std::vector<std::vector<ImfAction>> layers(2);
    for (int a = 0; a < 104; ++a) {
      layers[0].push_back(ImfAction{{1, 1}, {0, 0}, {0, 0}});
      layers[1].push_back(ImfAction{{0, 0}, {0, 0}, {0, 0}});
    }
    const std::vector<uint8_t> bytes = tools::WriteImf(layers);
    testsupport::WriteHostFile(m_dir.File("data/imf/" + plat::ToUtf8(cp949, 949)),
                               std::string(bytes.begin(), bytes.end()));
  }

  static constexpr const char* kAccNames[6] = {"_a", "_b", "_c", "_d", "_e", "_f"};
  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  benchsupport::RecordingScene m_scene{kCells, 300, true};
  std::vector<CPc*> m_pcs;
  int m_frame = 0;
};

void BM_PlayerCharactersChangeLooksAndAreQueued(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 4; ++i) scene.Frame();  // both looks loaded, atlas cells made
  benchsupport::RunFrames(state, [&] { scene.Frame(); });
  int layers = 0;
  for (const CPc* pc : scene.m_pcs)
    for (int i = 0; i < CPc::kLayerCount; ++i) layers += pc->GetLayerAct(i) != nullptr;
  state.counters["layersHeld"] = layers;
}
BENCHMARK(BM_PlayerCharactersChangeLooksAndAreQueued)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
