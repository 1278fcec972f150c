// The storage list: 600 records of the newest form (0x0A10, 57 bytes each)
// handed to the storage packet family as the game mode's table would, into
// the session's storage list with the storage window open; beside it a plain
// loop that reads every field of the same records into item records and
// appends them to a list. Target: at most 0.5 ms of CPU per list, within 1.5 times the plain
// loop. A pass that stores fewer records than it was sent ends the benchmark
// with an error instead of a figure.

#include <benchmark/benchmark.h>

#include <list>
#include <vector>

#include "mode/packets/item_records.h"
#include "mode/packets/storage_packets.h"
#include "net/packet_writer.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kRecords = 600;
constexpr size_t kRecordSize = 57;
constexpr size_t kHeader = 28;

std::vector<uint8_t> StorageList() {
  PacketWriter w = PacketWriter::Variable(0x0A10);
  w.Fixed("Bench Vault", 24);
  for (int i = 0; i < kRecords; ++i) {
    w.U16(static_cast<uint32_t>(2 + i)).U16(static_cast<uint32_t>(1201 + i % 300)).U8(4);
    w.U32(2).U32(0).U8(static_cast<uint32_t>(i % 10)).U16(4001).Zeros(6).U32(0).U16(0).U16(0).U8(0);
    w.U16(12).U16(30).U8(1).Zeros(20).U8(1);
  }
  return w.Finish();
}

struct Bench {
  Bench() {
    CreateSession();
    UIWindowMgr::CreateInstance();
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<UIWindow>(); };
    cls.width = 20;
    cls.height = 20;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndStorage, std::move(cls));
    UIWindowMgr::GetInstance()->MakeWindow(kWndStorage);
  }
  ~Bench() {
    UIWindowMgr::DestroyInstance();
    DestroySession();
  }
  CGameModeState game;
};

void BM_StorageListIntoTheSession(benchmark::State& state) {
  Bench bench;
  const std::vector<uint8_t> packet = StorageList();
  CStoragePackets family(bench.game);
  for (auto _ : state) {
    SessionInventory().ClearStorageItems();
    RoutePacket(family, packet.data(), packet.size());
    if (SessionInventory().GetStorageItemCount() != kRecords) {
      state.SkipWithError("the storage did not take every record");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StorageListIntoTheSession)->Unit(benchmark::kMicrosecond);

void BM_PlainRecordCopy(benchmark::State& state) {
  const std::vector<uint8_t> packet = StorageList();
  for (auto _ : state) {
    std::list<CItemData> list;
    for (int i = 0; i < kRecords; ++i) {
      const uint8_t* r = packet.data() + kHeader + kRecordSize * static_cast<size_t>(i);
      CItemData item;
      item.m_index = plat::LoadLeI16(r);
      item.SetItemId(plat::LoadLeU16(r + 2));
      item.m_type = r[4];
      item.m_location = static_cast<int32_t>(plat::LoadLeU32(r + 5));
      item.m_wearLocation = static_cast<int32_t>(plat::LoadLeU32(r + 9));
      item.m_refine = r[13];
      for (int c = 0; c < kItemCardSlots; ++c) item.m_cards[c] = plat::LoadLeU16(r + 14 + 2 * c);
      item.m_listValue = static_cast<int32_t>(plat::LoadLeU32(r + 22));
      item.m_wearState = plat::LoadLeI16(r + 26);
      item.m_listWord = plat::LoadLeU16(r + 28);
      ReadItemOptions(r + 31, &item);
      item.m_identified = r[56] & 1;
      item.m_damaged = (r[56] >> 1) & 1;
      item.m_inExtraTab = (r[56] >> 2) & 1;
      item.m_count = 1;
      list.push_back(item);
    }
    benchmark::DoNotOptimize(list.size());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainRecordCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
