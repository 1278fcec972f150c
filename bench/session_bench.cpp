// Item tables: a 30,000-item load (about 8 MB of tables), a lookup by id, and
// the '#' token reader's throughput over an 8 MB buffer.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/text_table.h"
#include "resource/file_mgr.h"
#include "session/item_table.h"
#include "smoke_run.h"
#include "support/temp_dir.h"

namespace {

constexpr int kItems = 30000;

std::string ItemText() {
  std::string text;
  const std::string line(60, 'd');
  for (int id = 1; id <= kItems; ++id) {
    text += std::to_string(id) + "#Item_Name_" + std::to_string(id) + "#\r\n";
    for (int l = 0; l < 2; ++l) text += line + "\r\n";
    text += line + "#\r\n";
    text += "Unknown_" + std::to_string(id) + "#\r\n";
    for (int l = 0; l < 1; ++l) text += line + "\r\n";
    text += line + "#\r\n";
  }
  return text;
}

std::string Rows(const char* value) {
  std::string text;
  for (int id = 1; id <= kItems; ++id) text += std::to_string(id) + "#" + value + "#\r\n";
  return text;
}

struct DataFolder {
  testsupport::TempDir dir;
  std::unique_ptr<testsupport::ScopedWorkingFolder> cwd;
  size_t bytes = 0;
  DataFolder() {
    cwd = std::make_unique<testsupport::ScopedWorkingFolder>(dir.Path());
    std::filesystem::create_directories(dir.File("data"));
    auto put = [&](const char* name, const std::string& text) {
      testsupport::WriteHostFile(dir.File(std::string("data/") + name), text);
      bytes += text.size();
    };
    put("item.txt", ItemText());
    put("EventIdNum2ItemResNameTable.txt", Rows("resource_name_identified"));
    put("EventNum2ItemResNameTable.txt", Rows("resource_name_unknown"));
    put("itemSlotTable.txt", Rows("1024"));
    std::string move;
    for (int id = 1; id <= kItems; id += 3) move += std::to_string(id) + "\t1\t0\t0\t0\t0\t0\t0\t1\t\r\n";
    put("ItemMoveInfoV5.txt", move);
    CFileMgr::CreateInstance();
  }
  ~DataFolder() { CFileMgr::DestroyInstance(); }
};

void BM_LoadItemTables(benchmark::State& state) {
  DataFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(LoadItemTables());
  state.counters["MB"] = static_cast<double>(folder.bytes) / 1e6;
  ClearItemTables();
}
BENCHMARK(BM_LoadItemTables)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(5));

void BM_ItemLookup(benchmark::State& state) {
  DataFolder folder;
  LoadItemTables();
  uint32_t x = 1;
  for (auto _ : state) {
    x = x * 1664525u + 1013904223u;
    benchmark::DoNotOptimize(GetItemTableEntry(static_cast<int>(x % (kItems + 1000))).m_slotCount);
  }
  ClearItemTables();
}
BENCHMARK(BM_ItemLookup);

void BM_TokenizeHashTable(benchmark::State& state) {
  const std::string text = ItemText();
  std::vector<char> buffer(text.size() + 1);
  std::vector<const char*> tokens;
  tokens.reserve(400000);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer.back() = '\0';
    tokens.clear();
    state.ResumeTiming();
    TokenizeHashTable(buffer.data(), text.size(), tokens, 2);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizeHashTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
