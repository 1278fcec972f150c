// The world map's overlay of one frame on the recording device: a world of
// 300 map rectangles (the airship towns among them, the mouse resting on
// yuno so that both airships fly), 12 party faces and 40 route marks, built
// and queued for the interface pass (target: 0.5 ms of CPU per frame). The
// render lists are emptied after each frame, as the renderer's flush would.

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "navigation/navi_manager.h"
#include "navigation/world_map_wnd.h"
#include "navigation/world_view_data.h"
#include "recording_scene.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMaps = 300;
constexpr int kPartyMarks = 12;
constexpr int kRouteMarks = 40;
constexpr int kColumns = 20;
const char* const kTowns[] = {"yuno.rsw",  "einbroch.rsw", "lighthalzen.rsw",
                              "hugel.rsw", "izlude.rsw",   "ra_fild12.rsw"};

std::string MapName(int i) {
  return i < static_cast<int>(std::size(kTowns)) ? kTowns[i] : "map" + std::to_string(i) + ".rsw";
}

WorldViewArea MapArea(int i) {
  const int x = 10 + (i % kColumns) * 50, y = 30 + (i / kColumns) * 48;
  return {x, y, x + 44, y + 40, 0};
}

struct Bench {
  Bench() : scene(0, 0, false) {
    UIWindowMgr::CreateInstance();
    WindowMgr().SetScreenSize(1024, 768);
    NaviManager::CreateInstance();
    CWorldViewData& view = WorldViewData();
    view.Reset();
    WorldViewWorld& world = view.AddWorld("Bench", "");
    for (int i = 0; i < kMaps; ++i) {
      const std::string name = MapName(i);
      auto map = std::make_unique<WorldViewMap>();
      map->mapName = name;
      map->area = MapArea(i);
      world.AddMap(100 + i / 30, name, std::move(map));
    }
    for (const auto& field : world.fields) field->area = {0, 0, 1024, 768, 0};
    for (int i = 0; i < kRouteMarks; ++i) view.AddRouteMark(MapName(20 + i).c_str(), i % 3 == 0 ? 10000 + i : i);
    std::list<WorldViewMark> party;
    for (int i = 0; i < kPartyMarks; ++i) {
      WorldViewMark mark;
      mark.mapName = MapName(100 + i * 7);
      mark.mapArea = MapArea(100 + i * 7);
      mark.names = {"Member " + std::to_string(i)};
      party.push_back(mark);
    }
    wnd = std::make_unique<UITqMapWnd>();
    wnd->m_w = 1024;
    wnd->m_h = 768;
    wnd->SetPartyMarks(std::move(party));
    const WorldViewArea yuno = MapArea(0);
    wnd->UpdateMapHover(yuno.left + 5, yuno.top + 5);
  }
  ~Bench() {
    wnd.reset();
    WorldViewData().Reset();
    NaviManager::DestroyInstance();
    UIWindowMgr::DestroyInstance();
  }
  benchsupport::RecordingScene scene;
  std::unique_ptr<UITqMapWnd> wnd;
};

void BM_WorldMapOverlayFrame(benchmark::State& state) {
  Bench bench;
  std::vector<WorldMapPrim> prims;
  uint32_t now = 1000;
  for (auto _ : state) {
    prims.clear();
    now += 16;
    bench.wnd->BuildOverlay(now, prims);
    UITqMapWnd::SubmitOverlay(prims);
    bench.scene.m_renderer->ClearRenderLists();
  }
  if (!bench.wnd->AirRoute(0).Active() || !bench.wnd->AirRoute(1).Active()) state.SkipWithError("an airship is idle");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(prims.size()));
}
BENCHMARK(BM_WorldMapOverlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
