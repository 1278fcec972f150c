// The navigation's hot paths on a generated world of 1,000 maps with six
// links each and the scroll table full (199 rows): loading the graph from the
// Lua tables, a route search across the world, and a word search over every
// name. Each figure is CPU time per operation; goals: search 5 ms, word
// search 2 ms, load 200 ms.

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "navigation/navi_graph.h"
#include "tools/navi_data_writer.h"

namespace {

constexpr int kMaps = 1000;
constexpr int kLinksPerMap = 6;
constexpr int kScrolls = 199;  // the scroll table's last row

std::string MapName(int i) { return "field" + std::to_string(i); }

int DestOf(int map, int k) {
  const int dest = (map * 7 + k * 131 + 1) % kMaps;
  return dest == map ? (dest + 1) % kMaps : dest;
}

// Link ids are map * 10 + k + 1, unique within a map.
tools::NaviWorldSpec GeneratedWorld() {
  tools::NaviWorldSpec w;
  for (int i = 0; i < kMaps; ++i) {
    w.maps.push_back({MapName(i), "Field " + std::to_string(i), 5001, 200, 200});
    w.npcs.push_back({MapName(i), i + 1, 101, 0, "Keeper " + std::to_string(i), "", 50, 50});
    w.monsters.push_back({MapName(i), 2 * i + 1, 300, 1002, "Green Slime", "SLIME", 1 + i % 99, 0x0301});
    w.monsters.push_back({MapName(i), 2 * i + 2, 300, 1063, "Hill Hare", "HARE", 1 + i % 150, 0x0202});
    std::vector<tools::NaviLinkDistances> distances;
    for (int k = 0; k < kLinksPerMap; ++k) {
      const int dest = DestOf(i, k);
      const int id = i * 10 + k + 1;
      w.links.push_back(
          {MapName(i), id, 200, 0, "Path " + std::to_string(k), "", 10 + 20 * k, 10, MapName(dest), 100, 100});
      tools::NaviLinkDistances d{id, {}};
      for (int j = 0; j < kLinksPerMap; ++j) d.passes.push_back({"E", dest * 10 + j + 1, 20 + 7 * j + k});
      for (int j = 0; j < kLinksPerMap; ++j)
        if (j != k) d.passes.push_back({"P", i * 10 + j + 1, 20 * (j > k ? j - k : k - j)});
      distances.push_back(std::move(d));
    }
    w.linkDistances.push_back({MapName(i), std::move(distances)});
  }
  for (int s = 0; s < kScrolls; ++s) {
    const int dest = (s * 37 + 5) % kMaps;
    w.scrolls.push_back({"Scroll " + std::to_string(s), s + 1, 0, MapName(dest), 100, 100, {{dest * 10 + 1, 30}}});
  }
  return w;
}

class Bridge {
 public:
  Bridge() {
    m_bridge.Create();
    const std::string lua = tools::NaviWorldLua(GeneratedWorld());
    m_bridge.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(lua.data()), lua.size()), "navi", false);
  }
  CLuaBridge* Get() { return &m_bridge; }

 private:
  CLuaBridge m_bridge;
};

Bridge& SharedBridge() {
  static Bridge bridge;
  return bridge;
}

void BM_LoadGraph(benchmark::State& state) {
  NaviGraph graph;
  for (auto _ : state) {
    graph.Load(SharedBridge().Get(), nullptr);
    benchmark::DoNotOptimize(graph.GetMapCount());
  }
  state.counters["maps"] = graph.GetMapCount();
  state.counters["scrolls"] = static_cast<double>(graph.Scrolls().size());
}
BENCHMARK(BM_LoadGraph)->Unit(benchmark::kMillisecond);

// From the first map to the map farthest from it in links, as the manager
// prepares it: walking costs to the player's links, remaining costs at the end.
void BM_CrossWorldSearch(benchmark::State& state) {
  NaviGraph graph;
  graph.Load(SharedBridge().Get(), nullptr);
  NaviMapNode* start = graph.FindMap(MapName(0).c_str());
  NaviMapNode* target = graph.FindMap(MapName(kMaps / 2 + 3).c_str());
  NaviServiceFlags flags;
  flags.flag2 = 1;
  size_t length = 0;
  for (auto _ : state) {
    graph.StartEdges().clear();
    for (CNavi_Link* link : start->Links()) graph.StartEdges().push_back({link, 15});
    std::vector<CNavi_Link*> into;
    graph.CollectLinksInto(target, into);
    graph.EndEdges().clear();
    for (CNavi_Link* link : into) graph.EndEdges().push_back({link, 12});
    graph.SetSearchTarget(target, 100, 100);
    std::vector<CNavi_Link*> path;
    benchmark::DoNotOptimize(graph.SearchRoute(path, false, flags));
    length = path.size();
  }
  state.counters["links"] = static_cast<double>(length);
}
BENCHMARK(BM_CrossWorldSearch)->Unit(benchmark::kMicrosecond);

void BM_WordSearch(benchmark::State& state) {
  NaviGraph graph;
  graph.Load(SharedBridge().Get(), nullptr);
  std::vector<NaviRoutePoint> results;
  for (auto _ : state) {
    graph.SearchText("keeper 99", 0, results, nullptr);
    benchmark::DoNotOptimize(results.size());
  }
  state.counters["results"] = static_cast<double>(results.size());
}
BENCHMARK(BM_WordSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
