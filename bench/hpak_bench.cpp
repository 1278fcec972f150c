// Archive hot paths on a generated archive of 100,000 entries with names of
// about 45 bytes: opening, lookups, reading stored entries, and reading
// compressed entries side by side with zlib's own uncompress on the same bytes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/compression.h"
#include "resource/file_mgr.h"
#include "resource/hpak.h"
#include "resource/hpak_format.h"
#include "resource/hpak_name_key.h"
#include "resource/mem_map_file.h"
#include "smoke_run.h"
#include "tools/hpak_writer.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kLargeStored = 64;      // 1 MiB each, stored as they are
constexpr int kLargeCompressed = 64;  // 256 KiB each, compressed
constexpr size_t kStoredSize = 1 << 20;
constexpr size_t kCompressedSize = 256 << 10;

std::string EntryName(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "data\\texture\\generated\\entry_name_%08d.bmp", i);
  return name;  // 46 bytes
}
std::string StoredName(int i) { return "data\\stored\\large_" + std::to_string(i) + ".bin"; }
std::string CompressedName(int i) { return "data\\packed\\large_" + std::to_string(i) + ".txt"; }

// Text-like bytes that compress about as well as the game's tables and scripts.
std::vector<uint8_t> TextLike(size_t n, uint32_t seed) {
  static const char* words[] = {"sprite",  "texture", "action", "0x3F",   "monster", "\t", "\r\n", "item",
                                "palette", "123",     "map",    "effect", "=",       "{",  "}",    "quest"};
  std::mt19937 rng(seed);
  std::vector<uint8_t> out;
  out.reserve(n);
  while (out.size() < n) {
    const char* w = words[rng() % 16];
    while (*w && out.size() < n) out.push_back(static_cast<uint8_t>(*w++));
    if (out.size() < n) out.push_back(' ');
  }
  return out;
}

struct Fixture {
  std::filesystem::path folder;
  std::vector<std::vector<uint8_t>> packedStreams;  // the compressed entries' zlib streams

  Fixture() {
    folder = std::filesystem::temp_directory_path() / ("tolv-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    tools::HPakWriter writer;
    std::mt19937 rng(5);
    std::vector<uint8_t> small(128);
    for (int i = 0; i < kEntries - kLargeStored - kLargeCompressed; ++i) {
      for (auto& b : small) b = static_cast<uint8_t>(rng());
      writer.Add(EntryName(i), small);
    }
    std::vector<uint8_t> large(kStoredSize);
    for (int i = 0; i < kLargeStored; ++i) {
      for (auto& b : large) b = static_cast<uint8_t>(rng());
      writer.Add(StoredName(i), large);
    }
    for (int i = 0; i < kLargeCompressed; ++i)
      writer.Add(CompressedName(i), TextLike(kCompressedSize, static_cast<uint32_t>(i)), hpak::kFlagCompressed);
    if (!writer.WriteFile((folder / "bench.hpf").string())) std::abort();

    // The same streams, for raw uncompress.
    CMemMapFile source("bench.hpf");
    CHPak pak;
    if (!pak.Open(&source)) std::abort();
    for (int i = 0; i < kLargeCompressed; ++i) {
      HPakEntry e;
      if (!pak.FindEntry(CHPakNameKey(CompressedName(i)), &e)) std::abort();
      const uint8_t* p = source.Read(static_cast<uint32_t>(hpak::kHeaderSize + e.offset), e.packedSize);
      packedStreams.emplace_back(p, p + e.packedSize);
    }
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(folder, ec);
  }
};

Fixture& GetFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_Open(benchmark::State& state) {
  GetFixture();
  double extraBytes = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    CMemMapFile source("bench.hpf");
    CHPak pak;
    if (!pak.Open(&source)) state.SkipWithError("open failed");
    extraBytes = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(pak.GetEntryCount());
  }
  state.counters["extra_MB"] = extraBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(10));

void BM_Lookup(benchmark::State& state) {
  GetFixture();
  CMemMapFile source("bench.hpf");
  CHPak pak;
  pak.Open(&source);
  std::vector<std::string> names;
  std::mt19937 rng(9);
  for (int i = 0; i < 4096; ++i) {
    std::string name = EntryName(static_cast<int>(rng() % (kEntries - kLargeStored - kLargeCompressed)));
    for (char& c : name)
      if (rng() % 2 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);  // any letter case
    names.push_back(name);
  }
  size_t i = 0;
  for (auto _ : state) {
    HPakEntry entry;
    bool found = pak.FindEntry(CHPakNameKey(names[i++ & 4095]), &entry);
    if (!found) state.SkipWithError("not found");
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_Lookup);

void ReadThroughManager(benchmark::State& state, std::string (*name)(int), int count, size_t size) {
  GetFixture();
  CFileMgr::CreateInstance();
  CFileMgr::GetInstance()->AddPak("bench.hpf");
  int i = 0;
  for (auto _ : state) {
    uint32_t got = 0;
    uint8_t* buffer = CFileMgr::GetInstance()->LoadFromPaks(name(i++ % count), &got);
    if (!buffer || got != size) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(buffer);
    CFileMgr::FreeBuffer(buffer);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
  CFileMgr::DestroyInstance();
}

void BM_ReadStored(benchmark::State& state) { ReadThroughManager(state, StoredName, kLargeStored, kStoredSize); }
BENCHMARK(BM_ReadStored);

void BM_ReadSmallStored(benchmark::State& state) { ReadThroughManager(state, EntryName, 50000, 128); }
BENCHMARK(BM_ReadSmallStored);

void BM_ReadCompressed(benchmark::State& state) {
  ReadThroughManager(state, CompressedName, kLargeCompressed, kCompressedSize);
}
BENCHMARK(BM_ReadCompressed);

void BM_RawUncompress(benchmark::State& state) {
  Fixture& f = GetFixture();
  std::vector<uint8_t> out(kCompressedSize);
  int i = 0;
  for (auto _ : state) {
    const auto& stream = f.packedStreams[i++ % kLargeCompressed];
    size_t produced = 0;
    if (!plat::Uncompress(stream, out, &produced)) state.SkipWithError("uncompress");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCompressedSize));
}
BENCHMARK(BM_RawUncompress);

}  // namespace

BENCHMARK_MAIN();
