// Operations on the inventory, the worn equipment, the shop lists and the
// cash-shop tabs that the item packets and the game mode's requests need
// beyond the plain list operations: the server's record replacing ours, the
// use marks that lock an item while a request about it is under way, the
// ammunition in use and the buying-store sale list.

#include <algorithm>

#include "app/mode_mgr.h"
#include "session/session_equipment.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_ops_host.h"
#include "session/session_windows.h"
#include "session/status_icons.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {

constexpr int kAmmoLocation = 0x8000;
constexpr int32_t kAmmoStatusIcon = 695;
constexpr int kEquipChatKind = 6;
constexpr int kMsgPutOn = 170;
constexpr int kMsgTakenOff = 171;

using ItemList = std::list<CItemData>;

ItemList::iterator FirstWithIndex(ItemList& list, int index) {
  return std::find_if(list.begin(), list.end(), [index](const CItemData& i) { return i.m_index == index; });
}

bool HasIndex(const ItemList& list, int index) {
  return std::any_of(list.begin(), list.end(), [index](const CItemData& i) { return i.m_index == index; });
}

// Marks the first record of that index as in use and refreshes the item
// windows; an index no record has changes nothing.
void FlagFirst(ItemList& list, int index) {
  const auto it = FirstWithIndex(list, index);
  if (it == list.end()) return;
  it->m_inUse = 1;
  UpdateItemWindows();
}

template <class List>
CItemData* AtPosition(List& list, int position) {
  if (position < 0 || static_cast<size_t>(position) >= list.size()) return nullptr;
  return &*std::next(list.begin(), position);
}

// "<item name><notice>" on the chat line.
void ShowEquipNotice(const CItemData& item, int msgId, uint32_t colour) {
  ShowChatLine(item.GetItemName() + GetMsgStr(msgId), colour, kEquipChatKind);
}

}  // namespace

void CSessionInventory::UpdateInventoryItem(const CItemData& record, bool refresh) {
  const auto it = FirstWithIndex(m_inventory, record.m_index);
  if (it == m_inventory.end()) {
    m_inventory.push_back(record);  // whatever its amount
  } else if (record.m_count == 0) {
    m_inventory.erase(it);
  } else {
    *it = record;
  }
  if (refresh) UpdateItemWindows();
}

bool CSessionInventory::HasInventoryIndex(int index) const { return HasIndex(m_inventory, index); }

bool CSessionEquipment::IsAmmoOrEquipped(int index) const {
  if (index != 0 && index == m_ammoIndex) return true;
  return std::any_of(m_equipSlots.begin(), m_equipSlots.end(),
                     [index](const CItemData& slot) { return slot.m_count == 1 && slot.m_index == index; });
}

void CSessionInventory::ClearExtraFlags() {
  for (CItemData& item : m_inventory) {
    if (item.m_extraFlag == 1) item.m_extraFlag = 0;
  }
}

void CSessionInventory::FlagInventoryItem(int index) { FlagFirst(m_inventory, index); }
void CSessionInventory::FlagCartItem(int index) { FlagFirst(m_cartItems, index); }
void CSessionInventory::FlagStorageItem(int index) { FlagFirst(m_storageItems, index); }

void CSessionInventory::UnflagInventoryItem(int index) {
  const auto it = FirstWithIndex(m_inventory, index);
  if (it != m_inventory.end()) it->m_inUse = 0;
}

void CSessionEquipment::SetAmmoIndex(int index) {
  m_ammoIndex = index;
  InvalidateStatusWindows();
  if (!g_modeMgr.GetGameMode<CMode>()) return;
  // The ammunition in use shows as a status icon of its own.
  const auto ammoIcon = std::find_if(g_statusIconList.begin(), g_statusIconList.end(),
                                     [](const StatusIconRecord& record) { return record.statusId == kAmmoStatusIcon; });
  if (index != 0 && ammoIcon == g_statusIconList.end()) {
    g_statusIconList.push_back(StatusIconRecord{kAmmoStatusIcon, 0, 0, 0, 0});
  } else if (index == 0 && ammoIcon != g_statusIconList.end()) {
    g_statusIconList.erase(ammoIcon);
  }
  const SessionOpsHost& host = GetSessionOpsHost();
  if (host.onAmmoChanged) host.onAmmoChanged(index);
}

bool CSessionEquipment::EquipItem(CItemData& record) {
  ShowEquipNotice(record, kMsgPutOn, kChatAquamarine);
  if (record.m_wearState == 1) record.m_wearState = 2;
  if (CSessionIds::IsHighEquipLocation(record.m_wearLocation)) {
    SetHighEquipSlots(record);
  } else {
    SetEquipSlots(record);
  }
  // Ammunition is worn straight from the inventory and stays listed there.
  if (record.m_wearLocation != kAmmoLocation)
    SameSession<CSessionInventory>(*this).RemoveInventoryItemAmount(record.m_index, 1);
  NotifySessionWindow(kWndItemParam, kMsgRefresh);
  return true;
}

bool CSessionEquipment::UnequipItem(int location, int index) {
  if (location == kAmmoLocation) {
    ItemList& inventory = SameSession<CSessionInventory>(*this).Inventory();
    const auto it = FirstWithIndex(inventory, index);
    if (it != inventory.end()) ShowEquipNotice(*it, kMsgTakenOff, kChatRed);
    SetAmmoIndex(0);
  } else {
    int slots[3];
    GetEquipSlotsByLocation(location, slots);
    // A costume is taken off its own slots, never the base item worn under it;
    // a location without a slot (0, unknown bits) or an empty slot has nothing
    // to take off, so no blank record reaches the inventory.
    SlotArray& worn = CSessionIds::IsHighEquipLocation(location) ? m_highEquipSlots : m_equipSlots;
    auto valid = [](int slot) { return slot >= 0 && slot < 10; };
    if (valid(slots[0]) && worn[static_cast<size_t>(slots[0])].m_count != 0) {
      CItemData& first = worn[static_cast<size_t>(slots[0])];
      ShowEquipNotice(first, kMsgTakenOff, kChatRed);
      first.m_wearLocation = 0;
      SameSession<CSessionInventory>(*this).AddInventoryItem(first, true);
      first.Clear();
    }
    for (int n = 1; n < 3; ++n) {
      if (valid(slots[n])) worn[static_cast<size_t>(slots[n])].Clear();
    }
  }
  InvalidateStatusWindows();
  NotifySessionWindow(kWndItemParam, kMsgRefresh);
  return true;
}

bool CSessionEquipment::UnequipCostumeItem(int location) {
  if (location != kAmmoLocation) return UnequipItem(location, 0);
  // Costume ammunition leaves no notice: it was never taken out of the inventory.
  SetAmmoIndex(0);
  InvalidateStatusWindows();
  NotifySessionWindow(kWndItemParam, kMsgRefresh);
  return true;
}

void CSessionEquipment::SetEquipSlotRecord(int slot, const CItemData& record) {
  if (slot >= 0 && slot < static_cast<int>(m_equipSlots.size())) m_equipSlots[static_cast<size_t>(slot)] = record;
}

bool CSessionInventory::HasBasketIndex(int index) const { return HasIndex(m_shopBasket, index); }

bool CSessionInventory::IsSellPaneInInventory() const {
  return std::all_of(m_sellPane.begin(), m_sellPane.end(), [this](const CItemData& sold) {
    const auto held = std::find_if(m_inventory.begin(), m_inventory.end(),
                                   [&sold](const CItemData& i) { return i.m_index == sold.m_index; });
    return held != m_inventory.end() && held->m_count >= sold.m_count;
  });
}

void CSessionInventory::SetShopSetupAmountByPosition(int n, int amount) {
  if (CItemData* item = AtPosition(m_buyingStoreItems, n)) item->m_count = amount;
}

void CSessionInventory::SetShopSetupPriceByPosition(int n, int price) {
  if (CItemData* item = AtPosition(m_buyingStoreItems, n)) item->m_basePrice = item->m_price = price;
}

void CSessionInventory::CollectBuyingStoreItems() {
  m_mirrorItems.clear();
  for (const CItemData& item : m_inventory) {
    const int id = item.GetIdNumber();
    if (std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), id) != m_buyingStoreItemIds.end()) {
      m_mirrorItems.push_back(item);
    }
  }
}

void CSessionInventory::BuildBuyingStoreSellList() {
  CollectBuyingStoreItems();
  for (auto it = m_mirrorItems.begin(); it != m_mirrorItems.end();) {
    const int id = it->GetIdNumber();
    const auto wanted = std::find_if(m_visitedShopItems.begin(), m_visitedShopItems.end(),
                                     [id](const CItemData& w) { return w.GetIdNumber() == id; });
    if (wanted != m_visitedShopItems.end() && wanted->m_basePrice != -1 &&
        !SameSession<CSessionEquipment>(*this).IsInSwapEquip(it->m_index)) {
      it->m_basePrice = it->m_price = wanted->m_basePrice;
      ++it;
    } else {
      it = m_mirrorItems.erase(it);
    }
  }
}

bool CSessionEquipment::IsInSwapEquip(int inventoryIndex) const {
  if (inventoryIndex == 0) return false;
  auto holds = [inventoryIndex](const std::array<CItemData, 10>& set) {
    return std::any_of(set.begin(), set.end(),
                       [inventoryIndex](const CItemData& item) { return item.m_index == inventoryIndex; });
  };
  return holds(m_swapEquip) || holds(m_swapEquipExt);
}

bool CSessionInventory::AreTabItemListsEmpty() const {
  return std::all_of(m_tabItemLists.begin(), m_tabItemLists.end(), [](const auto& list) { return list.empty(); });
}

bool CSessionInventory::HasLastTabItemId(int itemId) const {
  const auto& last = m_tabItemLists[kTabItemListCount - 1];
  return std::any_of(last.begin(), last.end(),
                     [itemId](const CItemData& item) { return item.GetIdNumber() == itemId; });
}
