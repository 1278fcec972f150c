// The session's item lists: inventory, the NPC shop's three lists, storage,
// the cart, the vending lists and the cash-shop tabs. Packet handlers fill
// them, item windows read them; after a change the window that shows the
// list is told to re-read it (window message 23). Every search is a walk from
// the front: the lists are short and keep the server's order.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "net/replay_mgr.h"
#include "session/session_hooks.h"
#include "session/session_inventory.h"
#include "session/session_windows.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

using ItemList = std::list<CItemData>;

// Message 23 to the window when it is open; nothing otherwise.
void Notify(int windowId, intptr_t a = 0) { NotifySessionWindow(windowId, kMsgReread, a); }

ItemList::iterator FindByIndex(ItemList& list, int index) {
  return std::find_if(list.begin(), list.end(), [index](const CItemData& i) { return i.m_index == index; });
}
ItemList::const_iterator FindByIndex(const ItemList& list, int index) {
  return std::find_if(list.begin(), list.end(), [index](const CItemData& i) { return i.m_index == index; });
}
ItemList::const_iterator FindByIdText(const ItemList& list, const char* text) {
  if (!text) return list.end();
  const std::string_view wanted(text);
  return std::find_if(list.begin(), list.end(), [wanted](const CItemData& i) { return i.m_itemId == wanted; });
}
ItemList::const_iterator FindByIdValue(const ItemList& list, int id) {
  return std::find_if(list.begin(), list.end(), [id](const CItemData& i) { return i.GetIdNumber() == id; });
}

CItemData CopyOrCleared(const ItemList& list, ItemList::const_iterator it) {
  if (it == list.end()) return CItemData();
  return *it;
}

CItemData ByIndex(const ItemList& list, int index) { return CopyOrCleared(list, FindByIndex(list, index)); }

CItemData ByPosition(const ItemList& list, int position) {
  if (position < 0 || static_cast<size_t>(position) >= list.size()) return CItemData();
  return *std::next(list.begin(), position);
}

int AmountByIndex(const ItemList& list, int index) {
  const auto it = FindByIndex(list, index);
  return it == list.end() ? 0 : it->m_count;
}

int Count(const ItemList& list) { return static_cast<int>(std::min<size_t>(list.size(), INT32_MAX)); }

// Amounts from the server are 32-bit; a merge that would run past the range
// stops at its end instead of turning negative (and being removed).
int32_t AddAmount(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
int32_t SubAmount(int32_t a, int32_t b) {
  const int64_t diff = int64_t{a} - b;
  return static_cast<int32_t>(std::clamp<int64_t>(diff, INT32_MIN, INT32_MAX));
}

// Merge into the first record of the same key or append; true when appended.
template <class Match>
bool MergeOrAppend(ItemList& list, const CItemData& item, Match match) {
  const auto it = std::find_if(list.begin(), list.end(), match);
  if (it != list.end()) {
    it->m_count = AddAmount(it->m_count, item.m_count);
    return false;
  }
  list.push_back(item);
  return true;
}

// Subtracts from the first record of the key and removes it at 0 or less.
// Returns the record's 0-based position, or -1 when none matched; *removed
// tells whether it went.
template <class Match>
int ReduceFirst(ItemList& list, const CItemData& item, Match match, bool* removed = nullptr) {
  int position = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++position) {
    if (!match(*it)) continue;
    it->m_count = SubAmount(it->m_count, item.m_count);
    const bool gone = it->m_count <= 0;
    if (gone) list.erase(it);
    if (removed) *removed = gone;
    return position;
  }
  return -1;
}

auto IndexKey(const CItemData& item) {
  return [index = item.m_index](const CItemData& i) { return i.m_index == index; };
}
auto IdTextKey(const CItemData& item) {
  return [&text = item.m_itemId](const CItemData& i) { return i.m_itemId == text; };
}

bool IsEquipType(int type) {
  switch (type) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return true;
    default:
      return false;
  }
}

int MirrorWindow(int kind) {
  switch (kind) {
    case 1:
      return kWndMirror2;
    case 2:
      return kWndMirror3;
    default:
      return kWndMirror;
  }
}

bool IsValidTab(int tab) { return tab >= 0 && tab < CSessionInventory::kTabItemListCount; }

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

}  // namespace

void NotifySessionWindow(int windowId, int message, intptr_t a) {
  if (UIWindow* window = GetWnd(windowId)) window->SendMsg(nullptr, message, a, 0, 0, 0);
}

// The item windows that show the inventory: the item window, the shortcut
// window and the quick-slot window.
void UpdateItemWindows() {
  Notify(kWndItem);
  Notify(kWndShortcut);
  Notify(kWndQuickSlot);
}

void InvalidateStatusWindows() {
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->InvalidateAll();
}

// --- Adding ---

bool CSessionInventory::AddInventoryItem(const CItemData& item, bool refresh) {
  const auto it = FindByIndex(m_inventory, item.m_index);
  bool appended = true;
  if (it != m_inventory.end()) {
    it->m_count = AddAmount(it->m_count, item.m_count);
    it->m_inExtraTab = item.m_inExtraTab;
    it->m_extraFlag = item.m_extraFlag;
    appended = false;
  } else {
    m_inventory.push_back(item);
  }
  if (refresh) UpdateItemWindows();
  return appended;
}

bool CSessionInventory::AddCartItem(const CItemData& item) {
  const bool appended = MergeOrAppend(m_cartItems, item, IndexKey(item));
  Notify(kWndCart);
  return appended;
}

namespace {

// A replay that does not show storage must not fill it from its packets.
bool ReplayHidesStorage() {
  if (!g_replayPlaying) return false;
  const auto& hooks = GetSessionHooks();
  return !hooks.replayStorageFlag || !hooks.replayStorageFlag();
}

}  // namespace

bool CSessionInventory::AddStorageItem(const CItemData& item) {
  if (ReplayHidesStorage()) return true;
  const bool appended = MergeOrAppend(m_storageItems, item, IndexKey(item));
  Notify(kWndStorage);
  return appended;
}

namespace {

// The records of one list by index, for the merge of a long list: an
// open-addressed table, where a map would allocate a node per record. Its
// slots stay allocated between lists (main thread only): a list arrives
// every time the storage opens, and fresh memory for each one costs more
// than the merge itself. The first record filed under an index stays its
// entry.
class IndexTable {
 public:
  explicit IndexTable(size_t records) : m_slots(Slots()) {
    size_t size = 16;
    int bits = 4;
    for (; size < records * 2; size *= 2) ++bits;
    m_slots.assign(size, Slot{});
    m_mask = size - 1;
    m_shift = 32 - bits;
  }
  // The record filed under the index; when none is, files the given one and
  // returns null.
  CItemData* FindOrFile(int32_t index, CItemData* item) {
    // Fibonacci hashing: the top bits of the product spread neighbouring indexes.
    const size_t start = (static_cast<uint32_t>(index) * 0x9E3779B1u) >> m_shift;
    for (size_t at = start;; at = (at + 1) & m_mask) {
      Slot& slot = m_slots[at];
      if (!slot.item) {
        slot = Slot{index, item};
        return nullptr;
      }
      if (slot.index == index) return slot.item;
    }
  }

 private:
  struct Slot {
    int32_t index = 0;
    CItemData* item = nullptr;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
  }
  std::vector<Slot>& m_slots;
  size_t m_mask = 0;
  int m_shift = 28;
};

}  // namespace

void CSessionInventory::AddStorageItems(ItemList&& items) {
  if (ReplayHidesStorage()) return;
  // The first record of each index is the one merged into, as a walk finds
  // it; a fresh record's node moves into the storage list as it is.
  IndexTable byIndex(m_storageItems.size() + items.size());
  for (CItemData& held : m_storageItems) byIndex.FindOrFile(held.m_index, &held);
  for (auto it = items.begin(); it != items.end();) {
    const auto next = std::next(it);
    if (CItemData* first = byIndex.FindOrFile(it->m_index, &*it))
      first->m_count = AddAmount(first->m_count, it->m_count);
    else
      m_storageItems.splice(m_storageItems.end(), items, it);
    it = next;
  }
  Notify(kWndStorage);
}

void CSessionInventory::AddShopBasketItem(const CItemData& item) { MergeOrAppend(m_shopBasket, item, IndexKey(item)); }
void CSessionInventory::AddBasketItem(const CItemData& item) { MergeOrAppend(m_shopItems, item, IdTextKey(item)); }

void CSessionInventory::AddExchangeBasketItem(const CItemData& item) {
  if (item.m_matchByIndex) {
    MergeOrAppend(m_shopItems, item, IndexKey(item));
  } else {
    MergeOrAppend(m_shopItems, item, IdTextKey(item));
  }
}

void CSessionInventory::AddVisitedShopItem(const CItemData& item) {
  MergeOrAppend(m_visitedShopItems, item, IndexKey(item));
}
void CSessionInventory::AddVendItem(const CItemData& item) { MergeOrAppend(m_vendItems, item, IndexKey(item)); }
void CSessionInventory::AddMyVendItem(const CItemData& item) { MergeOrAppend(m_myVendItems, item, IndexKey(item)); }

bool CSessionInventory::AddMirrorItem(const CItemData& item, int kind) {
  const auto it = FindByIndex(m_mirrorItems, item.m_index);
  if (it != m_mirrorItems.end()) {
    // The second cart-copy window lists each item once, whatever the amount.
    if (kind == 0 || kind == 2) {
      it->m_count = AddAmount(it->m_count, item.m_count);
      Notify(MirrorWindow(kind));
    }
    return false;
  }
  m_mirrorItems.push_back(item);
  Notify(MirrorWindow(kind));
  return true;
}

bool CSessionInventory::AddShopSetupItem(const CItemData& item, bool exclusive) {
  const auto it = FindByIndex(m_buyingStoreItems, item.m_index);
  if (it != m_buyingStoreItems.end()) {
    if (!exclusive) {
      it->m_count = AddAmount(it->m_count, item.m_count);
      Notify(kWndShopMake);
    }
    return false;
  }
  m_buyingStoreItems.push_back(item);
  Notify(exclusive ? kWndShopMakeExclusive : kWndShopMake);
  return true;
}

// --- Reducing ---

void CSessionInventory::ReduceBasketItem(const CItemData& item) { ReduceFirst(m_shopItems, item, IdTextKey(item)); }

void CSessionInventory::ReduceExchangeShopItem(const CItemData& item) {
  if (item.m_matchByIndex) {
    ReduceFirst(m_shopItems, item, IndexKey(item));
  } else {
    ReduceFirst(m_shopItems, item, IdTextKey(item));
  }
}

void CSessionInventory::ReduceShopPaneItem(const CItemData& item) { ReduceFirst(m_shopBasket, item, IndexKey(item)); }
void CSessionInventory::ReduceExchangeOffer(const CItemData& item) { ReduceFirst(m_shopBasket, item, IndexKey(item)); }
void CSessionInventory::ReduceSellPaneItem(const CItemData& item) { ReduceFirst(m_sellPane, item, IndexKey(item)); }
void CSessionInventory::ReduceVendItem(const CItemData& item) { ReduceFirst(m_vendItems, item, IndexKey(item)); }

void CSessionInventory::ReduceMyVendItem(CItemData& item) {
  const auto it = FindByIndex(m_myVendItems, item.m_index);
  if (it == m_myVendItems.end()) return;
  item.m_itemId = it->m_itemId;
  ReduceFirst(m_myVendItems, item, IndexKey(item));
}

void CSessionInventory::ReduceMyVendItemById(CItemData& item) {
  const int id = item.GetIdNumber();
  const auto match = [id](const CItemData& i) { return i.GetIdNumber() == id; };
  const auto it = std::find_if(m_myVendItems.begin(), m_myVendItems.end(), match);
  if (it == m_myVendItems.end()) return;
  item.m_itemId = it->m_itemId;
  ReduceFirst(m_myVendItems, item, match);
}

namespace {

// The cart and storage: subtract, remove below 1, clear the use mark of what
// is left, tell the window in any case.
bool ReduceAndUnmark(ItemList& list, const CItemData& item, int windowId) {
  const bool found = ReduceFirst(list, item, IndexKey(item)) >= 0;
  if (found) {
    const auto left = FindByIndex(list, item.m_index);
    if (left != list.end()) left->m_inUse = 0;
  }
  Notify(windowId);
  return found;
}

}  // namespace

bool CSessionInventory::ReduceCartItem(const CItemData& item) { return ReduceAndUnmark(m_cartItems, item, kWndCart); }
bool CSessionInventory::ReduceStorageItem(const CItemData& item) {
  return ReduceAndUnmark(m_storageItems, item, kWndStorage);
}

bool CSessionInventory::ReduceMirrorItem(const CItemData& item, int mode) {
  const auto it = FindByIndex(m_mirrorItems, item.m_index);
  if (it == m_mirrorItems.end()) {
    Notify(MirrorWindow(mode));
    return false;
  }
  if (mode == 1) {
    m_mirrorItems.erase(it);
    Notify(kWndMirror2);
    return true;
  }
  it->m_count = SubAmount(it->m_count, item.m_count);
  if (it->m_count <= 0) m_mirrorItems.erase(it);
  Notify(mode == 2 ? kWndMirror3 : kWndMirror);
  return true;
}

bool CSessionInventory::ReduceShopSetupItem(const CItemData& item, bool exclusive) {
  int position = 0;
  for (auto it = m_buyingStoreItems.begin(); it != m_buyingStoreItems.end(); ++it, ++position) {
    if (it->m_index != item.m_index) continue;
    if (exclusive) {
      m_buyingStoreItems.erase(it);
      Notify(kWndShopMakeExclusive, 0);
      return true;
    }
    it->m_count = SubAmount(it->m_count, item.m_count);
    if (it->m_count <= 0) {
      m_buyingStoreItems.erase(it);
      Notify(kWndShopMake, position + 1);  // the window drops that row
    } else {
      Notify(kWndShopMake, 0);
    }
    return true;
  }
  Notify(exclusive ? kWndShopMakeExclusive : kWndShopMake);
  return false;
}

// --- Lookups ---

CItemData CSessionInventory::GetInventoryItemByIndex(int index) const { return ByIndex(m_inventory, index); }
CItemData CSessionInventory::GetInventoryItemByPosition(int position) const {
  return ByPosition(m_inventory, position);
}
int CSessionInventory::GetInventoryCount() const { return Count(m_inventory); }
CItemData CSessionInventory::GetShopBasketItemByPosition(int position) const {
  return ByPosition(m_shopBasket, position);
}
int CSessionInventory::GetShopBasketAmount(int index) const { return AmountByIndex(m_shopBasket, index); }
int CSessionInventory::GetShopOfferAmount(const CItemData& item) const {
  return AmountByIndex(m_shopBasket, item.m_index);
}
int CSessionInventory::GetShopBasketCount() const { return Count(m_shopBasket); }
CItemData CSessionInventory::GetBasketItemByIndex(int position) const { return ByPosition(m_shopItems, position); }
int CSessionInventory::GetBasketItemAmount(int index) const { return AmountByIndex(m_shopItems, index); }
int CSessionInventory::GetShopItemCount() const { return Count(m_shopItems); }
CItemData CSessionInventory::GetSellItemByIndex(int index) const { return ByIndex(m_sellPane, index); }
CItemData CSessionInventory::GetSellItemByPosition(int position) const { return ByPosition(m_sellPane, position); }
int CSessionInventory::GetSellPaneAmount(int index) const { return AmountByIndex(m_sellPane, index); }
int CSessionInventory::GetSellItemCount() const { return Count(m_sellPane); }
CItemData CSessionInventory::GetStorageItemByIndex(int index) const { return ByIndex(m_storageItems, index); }
CItemData CSessionInventory::GetStorageItemByPosition(int position) const {
  return ByPosition(m_storageItems, position);
}
int CSessionInventory::GetStorageItemAmount(int index) const { return AmountByIndex(m_storageItems, index); }
int CSessionInventory::GetStorageItemCount() const { return Count(m_storageItems); }
CItemData CSessionInventory::GetCartItemByIndex(int index) const { return ByIndex(m_cartItems, index); }
CItemData CSessionInventory::GetCartItemByPosition(int position) const { return ByPosition(m_cartItems, position); }
int CSessionInventory::GetCartItemAmount(int index) const { return AmountByIndex(m_cartItems, index); }
int CSessionInventory::GetCartItemCount() const { return Count(m_cartItems); }
CItemData CSessionInventory::GetVisitedShopItemByPosition(int position) const {
  return ByPosition(m_visitedShopItems, position);
}
int CSessionInventory::GetVisitedShopItemCount() const { return Count(m_visitedShopItems); }
CItemData CSessionInventory::FindVendItemByIndex(int index) const { return ByIndex(m_vendItems, index); }
CItemData CSessionInventory::GetVendItemByIndex(int position) const { return ByPosition(m_vendItems, position); }
int CSessionInventory::GetVendItemAmount(int index) const { return AmountByIndex(m_vendItems, index); }
int CSessionInventory::GetVendItemCount() const { return Count(m_vendItems); }
CItemData CSessionInventory::GetVendCopyItemByIndex(int index) const { return ByIndex(m_vendCopyItems, index); }
CItemData CSessionInventory::GetMirrorItemByIndex(int index) const { return ByIndex(m_mirrorItems, index); }
CItemData CSessionInventory::GetMirrorItemByPosition(int position) const { return ByPosition(m_mirrorItems, position); }
int CSessionInventory::GetMirrorItemAmount(int index) const { return AmountByIndex(m_mirrorItems, index); }
int CSessionInventory::GetMirrorItemCount() const { return Count(m_mirrorItems); }
CItemData CSessionInventory::GetMyVendItemByIndex(int index) const { return ByIndex(m_myVendItems, index); }
CItemData CSessionInventory::GetMyVendItemByPosition(int position) const { return ByPosition(m_myVendItems, position); }
int CSessionInventory::GetMyVendItemCount() const { return Count(m_myVendItems); }
CItemData CSessionInventory::GetShopMakeItemByIndex(int index) const { return ByIndex(m_buyingStoreItems, index); }
CItemData CSessionInventory::GetShopMakeItemByPosition(int position) const {
  return ByPosition(m_buyingStoreItems, position);
}
int CSessionInventory::HasShopSetupIndex(int index) const { return AmountByIndex(m_buyingStoreItems, index); }
int CSessionInventory::GetBuyingStoreItemCount() const { return Count(m_buyingStoreItems); }

CItemData CSessionInventory::GetTabItemByPosition(int tab, int position) const {
  return IsValidTab(tab) ? ByPosition(m_tabItemLists[tab], position) : CItemData();
}
int CSessionInventory::GetTabItemListCount(int tab) const { return IsValidTab(tab) ? Count(m_tabItemLists[tab]) : 0; }

CItemData CSessionInventory::GetInventoryItemById(int id, bool skipUnidentified) const {
  for (const CItemData& item : m_inventory) {
    if (skipUnidentified && !item.m_identified) continue;
    if (item.GetIdNumber() == id) return item;
  }
  return CItemData();
}

std::vector<int> CSessionInventory::GetInventoryIndicesById(int id, char identifiedOnly) const {
  std::vector<int> indices;
  for (const CItemData& item : m_inventory) {
    if (identifiedOnly == 1 && item.m_identified != 1) continue;
    if (item.GetIdNumber() == id) indices.push_back(item.m_index);
  }
  return indices;
}

CItemData CSessionInventory::GetMyVendItemById(int id) const {
  return CopyOrCleared(m_myVendItems, FindByIdValue(m_myVendItems, id));
}
CItemData CSessionInventory::FindVendItemByIdText(const char* text) const {
  return CopyOrCleared(m_vendItems, FindByIdText(m_vendItems, text));
}
int CSessionInventory::GetVendItemAmountById(const char* text) const {
  const auto it = FindByIdText(m_vendItems, text);
  return it == m_vendItems.end() ? 0 : it->m_count;
}
CItemData CSessionInventory::FindShopItemByIdText(const char* text) const {
  return CopyOrCleared(m_shopItems, FindByIdText(m_shopItems, text));
}
int CSessionInventory::ShopHasItemId(const char* text) const {
  const auto it = FindByIdText(m_shopItems, text);
  return it == m_shopItems.end() ? 0 : it->m_count;
}

CItemData* CSessionInventory::FindTabItemById(int tab, int id) {
  if (!IsValidTab(tab)) return nullptr;
  auto& list = m_tabItemLists[tab];
  const auto it = std::find_if(list.begin(), list.end(), [id](const CItemData& i) { return i.GetIdNumber() == id; });
  return it == list.end() ? nullptr : &*it;
}

// --- Totals ---

int64_t CSessionInventory::ListTotalPrice(const std::list<CItemData>& list) {
  // A basket of many expensive items must not wrap round to a small or
  // negative total that the purchase window would accept.
  int64_t total = 0;
  for (const CItemData& item : list) {
    if (item.m_index == 0) continue;
    const int64_t line = int64_t{item.m_count} * item.m_price;
    if (__builtin_add_overflow(total, line, &total)) return line > 0 ? INT64_MAX : INT64_MIN;
  }
  return total;
}

int64_t CSessionInventory::GetBasketTotalPrice() const { return ListTotalPrice(m_shopItems); }

int64_t CSessionInventory::GetVendTotalPrice() const {
  int64_t total = 0;
  for (const CItemData& item : m_vendItems) total = SaturatingAdd(total, int64_t{item.m_count} * item.m_price);
  return total;
}

int64_t CSessionInventory::GetExchangeBasketWeight() const {
  int64_t weight = 0;
  for (const CItemData& item : m_shopItems) weight += int64_t{item.m_exchangeCost} * item.m_count;
  return weight;
}

uint16_t CSessionInventory::GetExchangeUnitWeight(int index) const {
  const auto it = FindByIndex(m_shopBasket, index);
  return it == m_shopBasket.end() ? 0 : it->m_exchangeCost;
}

uint8_t CSessionInventory::GetShopOfferMatchFlag(const CItemData& item) const {
  const auto it = FindByIndex(m_shopBasket, item.m_index);
  return it == m_shopBasket.end() ? 0 : it->m_matchByIndex;
}

// --- Clearing ---

void CSessionInventory::ClearInventory() {
  m_inventory.clear();
  UpdateItemWindows();
}

void CSessionInventory::ClearShopLists() {
  m_shopItems.clear();
  m_sellPane.clear();
  m_shopBasket.clear();
}

void CSessionInventory::ClearShopItems() { m_shopItems.clear(); }
void CSessionInventory::ClearStorageItems() { m_storageItems.clear(); }
void CSessionInventory::ClearCartItems() { m_cartItems.clear(); }
void CSessionInventory::ClearMirrorItems() { m_mirrorItems.clear(); }
void CSessionInventory::ClearMyVendItems() { m_myVendItems.clear(); }
void CSessionInventory::ClearVendItems() { m_vendItems.clear(); }
void CSessionInventory::ClearVisitedShopItems() { m_visitedShopItems.clear(); }

void CSessionInventory::ClearVendLists() {
  m_vendItems.clear();
  m_visitedShopItems.clear();
}

void CSessionInventory::ClearBuyingStoreItems() { m_buyingStoreItems.clear(); }

void CSessionInventory::ClearTabItemList(int tab) {
  if (IsValidTab(tab)) m_tabItemLists[tab].clear();
}

void CSessionInventory::ClearTabItemLists() {
  for (auto& list : m_tabItemLists) list.clear();
}

void CSessionInventory::ResetInventoryList() { m_inventory.clear(); }

void CSessionInventory::ClearListsForNewMap() {
  m_storageItems.clear();
  m_shopItems.clear();
  m_shopBasket.clear();
  m_sellPane.clear();
  m_cartItems.clear();
  m_mirrorItems.clear();
  m_buyingStoreItems.clear();
  m_myVendItems.clear();
  m_otherItemList.clear();
}

// --- Inventory refreshes and moves ---

void CSessionInventory::RemoveEquipItemsFromInventory() {
  m_inventory.remove_if([](const CItemData& item) { return IsEquipType(item.m_type); });
  UpdateItemWindows();
}

void CSessionInventory::RemoveNonEquipItemsFromInventory() {
  m_inventory.remove_if([](const CItemData& item) { return !IsEquipType(item.m_type); });
  UpdateItemWindows();
}

void CSessionInventory::RemoveInventoryItemAmount(int index, int amount) {
  const auto it = FindByIndex(m_inventory, index);
  if (it != m_inventory.end()) {
    if (amount < it->m_count) {
      it->m_count = SubAmount(it->m_count, amount);
    } else {
      m_inventory.erase(it);
    }
    const auto left = FindByIndex(m_inventory, index);
    if (left != m_inventory.end()) left->m_inUse = 0;
  }
  UpdateItemWindows();
}

void CSessionInventory::AddSellPaneItemFromInventory(const CItemData& item) {
  const CItemData carried = GetInventoryItemByIndex(item.m_index);
  if (carried.m_index == 0) return;
  const auto it = FindByIndex(m_sellPane, item.m_index);
  if (it != m_sellPane.end()) {
    // The basket never holds more of an item than the inventory carries.
    const int64_t wanted = int64_t{it->m_count} + item.m_count;
    if (carried.m_count >= wanted) it->m_count = static_cast<int32_t>(wanted);
    return;
  }
  if (carried.m_count >= item.m_count) m_sellPane.push_back(item);
}

void CSessionInventory::AddShopOffer(const CItemSlotRecord& slot, bool fromInventory) {
  CItemData offer;
  if (fromInventory) {
    const auto it = FindByIndex(m_inventory, slot.index);
    if (it == m_inventory.end()) return;
    offer = *it;
    offer.CopyFromSlotRecord(slot);
  } else {
    offer.CopyFromSlotRecord(slot);
    offer.m_refine = 0;
    offer.m_damaged = 0;
  }
  offer.SetItemId(offer.GetIdNumber());
  m_shopBasket.push_back(offer);
}

void CSessionInventory::AddExchangeShopOffer(const CItemSlotRecord& slot, int amount, int cost) {
  CItemData offer;
  offer.CopyFromSlotRecord(slot);
  offer.m_count = amount;
  offer.m_exchangeCost = static_cast<uint16_t>(cost);
  offer.m_refine = 0;
  offer.m_damaged = 0;
  offer.SetItemId(offer.GetIdNumber());
  m_shopBasket.push_back(offer);
}

void CSessionInventory::AppendShopOffer(const CItemData& item) { m_shopBasket.push_back(item); }

void CSessionInventory::CopyCartToMirror() {
  m_mirrorItems.clear();
  m_mirrorItems.insert(m_mirrorItems.end(), m_cartItems.begin(), m_cartItems.end());
}

void CSessionInventory::SetMirrorListFromIndices(std::span<const uint16_t> indices) {
  m_mirrorItems.clear();
  for (const uint16_t index : indices) {
    const CItemData item = GetInventoryItemByIndex(index);
    if (item.m_index != 0) m_mirrorItems.push_back(item);
  }
}

void CSessionInventory::CopyVendListForPurchase() {
  m_vendCopyItems.clear();
  m_vendCopyItems.insert(m_vendCopyItems.end(), m_vendItems.begin(), m_vendItems.end());
}
