// Session item lists: 1,000 adds spread over the inventory, cart, storage,
// shop and vending lists, each followed by lookups and the totals.

#include <benchmark/benchmark.h>

#include "session/item_data.h"
#include "session/session.h"
#include "ui/window_mgr.h"

namespace {

CItemData MakeItem(int i) {
  CItemData item;
  item.m_index = 2 + i % 300;  // index keys repeat, so adds also merge
  item.SetItemId(501 + i % 97);
  item.m_count = 1 + i % 5;
  item.m_price = 10 + i;
  return item;
}

// The window manager the session tells of list changes, as in the program
// (it holds none of the list windows, so nothing is redrawn).
struct WindowMgrLife {
  WindowMgrLife() { UIWindowMgr::CreateInstance(); }
  ~WindowMgrLife() { UIWindowMgr::DestroyInstance(); }
};

void BM_ThousandAddsAndLookups(benchmark::State& state) {
  WindowMgrLife windows;
  for (auto _ : state) {
    CSession session;
    int64_t found = 0;
    for (int i = 0; i < 1000; ++i) {
      const CItemData item = MakeItem(i);
      switch (i % 5) {
        case 0:
          session.AddInventoryItem(item, false);
          break;
        case 1:
          session.AddCartItem(item);
          break;
        case 2:
          session.AddStorageItem(item);
          break;
        case 3:
          session.AddBasketItem(item);
          break;
        default:
          session.AddVendItem(item);
          break;
      }
      found += session.GetInventoryItemByIndex(item.m_index).m_count;
      found += session.FindVendItemByIndex(item.m_index).m_count;
    }
    found += session.GetBasketTotalPrice() + session.GetVendTotalPrice();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ThousandAddsAndLookups)->Unit(benchmark::kMillisecond);

}  // namespace
