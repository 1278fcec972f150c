// The storage window with 600 stored records, sorted by name and showing one
// category, as the storage packets leave it: redrawn every frame (the
// window's whole surface with FreeType text, put on the screen through the
// renderer on the recording device), and refreshed as one more record
// arrives (the category filter and the name sort of all 600, the open
// sub-window refreshed with it). Targets: at most 0.3 ms of CPU per redraw
// and 2 ms per re-sort.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "frame_stats.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "ui/controls/combo_box.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "window_bench.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/storage_lists.h"

namespace {

constexpr int kRecords = 600;
constexpr int kKinds = 120;
// The item types the records cycle through: a third of them usable (category 0).
constexpr int kTypes[] = {0, 4, 5, 2, 3, 6};

struct Storage {
  Storage() {
    // Names that share long prefixes, so the comparisons run deep; the table
    // keeps pointers to them.
    for (int k = 0; k < kKinds; ++k) names.push_back("Stored Item " + std::to_string((k * 37) % kKinds));
    // Every kind has its icon, as the item tables give them in play.
    for (int k = 0; k < kKinds; ++k) {
      CItemTableEntry& entry = GetOrAddItemTableEntry(1000 + k);
      entry.m_identifiedName = names[static_cast<size_t>(k)].c_str();
      entry.m_identifiedResName = "am_berserkpitcher";
    }
    for (int i = 0; i < kRecords; ++i) SessionInventory().AddStorageItem(Record(2 + i));
    wnd = dynamic_cast<UIItemStoreWnd*>(mgr->MakeWindow(kWndStorage));
    if (!wnd) return;
    wnd->SendMsg(wnd->m_sortCombo, kMsgComboChoice, 1);
    wnd->SendMsg(nullptr, kMsgTabChanged, 0);
    wnd->SendMsg(nullptr, kMsgStorageCount, kRecords, 600);
    mgr->MakeWindow(kWndStorageSub0);
    Frame();
  }
  ~Storage() {
    mgr->DeleteAllWindows();
    ClearItemTables();
    std::fill(std::begin(g_storageSortChoice), std::end(g_storageSortChoice), 0);
  }
  static CItemData Record(int index) {
    CItemData item;
    item.m_index = index;
    item.SetItemId(1000 + index % kKinds);
    item.m_type = kTypes[index % std::size(kTypes)];
    item.m_count = 1 + index % 7;
    item.m_identified = 1;
    item.m_refine = index % 11 == 0 ? index % 10 : 0;
    return item;
  }
  void Frame() {
    wnd->Invalidate();
    mgr->Render();
    window.scene.m_renderer->ClearRenderLists();
  }

  benchsupport::WindowBench window;
  UIWindowMgr* mgr = window.mgr;
  UIItemStoreWnd* wnd = nullptr;
  std::vector<std::string> names;
};

bool Usable(const Storage& bench) {
  return bench.window.dataError.empty() && bench.wnd && g_storageSortChoice[1] == 1 &&
         bench.wnd->m_itemList.size() == static_cast<size_t>(kRecords / 3);
}

void BM_StorageWindowRedrawnSortedByName(benchmark::State& state) {
  Storage bench;
  if (!Usable(bench)) {
    state.SkipWithError("the storage window does not list a sorted category of the 600 records");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
}
BENCHMARK(BM_StorageWindowRedrawnSortedByName)->Unit(benchmark::kMillisecond);

void BM_StorageWindowResortedOnArrivingRecord(benchmark::State& state) {
  Storage bench;
  if (!Usable(bench)) {
    state.SkipWithError("the storage window does not list a sorted category of the 600 records");
    return;
  }
  // A record of a held index adds its amount: the list keeps its length and
  // every arrival refreshes the storage window and the open sub-window.
  CItemData arriving = Storage::Record(2);
  arriving.m_count = 1;
  benchsupport::RunFrames(state, [&] { SessionInventory().AddStorageItem(arriving); });
  if (bench.wnd->m_itemList.size() != static_cast<size_t>(kRecords / 3))
    state.SkipWithError("an arriving record changed the listed count");
}
BENCHMARK(BM_StorageWindowResortedOnArrivingRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
