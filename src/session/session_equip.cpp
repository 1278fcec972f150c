// Worn equipment, the equipment of a viewed character and the high (costume)
// locations. Each array has ten slots, one per low location bit; the high
// locations fold onto those bits first.

#include <algorithm>

#include "session/session_equipment.h"
#include "session/session_groups.h"
#include "session/session_inventory.h"
#include "session/session_windows.h"

namespace {

constexpr int kAmmoLocation = 0x8000;
constexpr int kAmmoSlot = 15;

// The base location bits a high location is drawn on; other values unchanged.
int FoldHighLocation(int location) {
  switch (location) {
    case 1024:
      return 256;
    case 2048:
      return 512;
    case 3072:
      return 768;
    case 4096:
      return 1;
    case 5120:
      return 257;
    case 6144:
      return 513;
    case 7168:
      return 769;
    case 8192:
      return 4;
    case 0x4000:
    case 0x20000:
      return 2;
    case 0x10000:
      return 16;
    case 0x40000:
      return 32;
    case 0x80000:
      return 64;
    case 0x100000:
      return 8;
    case 0x200000:
      return 128;
    default:
      return location;
  }
}

void StoreInSlots(std::array<CItemData, 10>& slots, const CItemData& item) {
  int numbers[3];
  CSessionEquipment::GetEquipSlotsByLocation(item.m_wearLocation, numbers);
  for (int slot : numbers) {
    if (slot < 0 || slot > 9) continue;  // the ammunition pseudo-slot is not stored
    slots[slot] = item;
    slots[slot].m_count = 1;
  }
}

CItemData SlotCopy(const std::array<CItemData, 10>& slots, int slot) {
  if (slot < 0 || slot > 9) return CItemData();
  return slots[slot];
}

}  // namespace

void CSessionEquipment::GetEquipSlotsByLocation(int location, int slots[3]) {
  slots[0] = slots[1] = slots[2] = -1;
  if (location == kAmmoLocation) {
    slots[0] = kAmmoSlot;
    return;
  }
  const int folded = FoldHighLocation(location);
  int written = 0;
  for (int bit = 0; bit < 10 && written < 3; ++bit) {
    if (folded & (1 << bit)) slots[written++] = bit;
  }
}

bool CSessionEquipment::SetEquipSlots(const CItemData& item) {
  StoreInSlots(m_equipSlots, item);
  InvalidateStatusWindows();
  return true;
}

bool CSessionEquipment::SetViewedEquipSlots(const CItemData& item) {
  StoreInSlots(m_viewedEquipSlots, item);
  return true;
}

void CSessionEquipment::ClearEquipSlots() {
  for (CItemData& item : m_equipSlots) item.Clear();
  InvalidateStatusWindows();
}

void CSessionEquipment::ClearViewedEquipSlots() {
  for (CItemData& item : m_viewedEquipSlots) item.Clear();
}

CItemData CSessionEquipment::GetEquipSlotItem(int slot) const {
  if (slot == kAmmoSlot) return SameSession<CSessionInventory>(*this).GetInventoryItemByIndex(m_ammoIndex);
  return SlotCopy(m_equipSlots, slot);
}

CItemData CSessionEquipment::GetViewedEquipSlotItem(int slot) const { return SlotCopy(m_viewedEquipSlots, slot); }

CItemData* CSessionEquipment::FindEquipSlotRecord(const CItemData* item) {
  if (!item) return nullptr;
  if (item->m_wearLocation == 0) {
    CItemData* record = nullptr;
    switch (item->m_location) {
      case 1:
        record = &m_equipSlots[0];
        break;
      case 2:
      case 34:
        record = &m_equipSlots[1];
        break;
      case 4:
        record = &m_equipSlots[2];
        break;
      case 136:
        record = &m_equipSlots[3];
        break;
      case 16:
        record = &m_equipSlots[4];
        break;
      case 32:
        record = &m_equipSlots[5];
        break;
      case 64:
        record = &m_equipSlots[6];
        break;
      case 256:
      case 257:
      case 768:
      case 769:
        record = &m_equipSlots[8];
        break;
      case 512:
      case 513:
        record = &m_equipSlots[9];
        break;
      case 4096:
        record = &m_highEquipSlots[0];
        break;
      case 0x20000:
        record = &m_highEquipSlots[1];
        break;
      case 8192:
        record = &m_highEquipSlots[2];
        break;
      case 0x100000:
        record = &m_highEquipSlots[3];
        break;
      case 0x10000:
        record = &m_highEquipSlots[4];
        break;
      case 0x40000:
        record = &m_highEquipSlots[5];
        break;
      case 0x80000:
        record = &m_highEquipSlots[6];
        break;
      case 0x200000:
        record = &m_highEquipSlots[7];
        break;
      case 1024:
      case 3072:
      case 5120:
      case 7168:
        record = &m_highEquipSlots[8];
        break;
      case 2048:
      case 6144:
        record = &m_highEquipSlots[9];
        break;
      default:
        return nullptr;
    }
    return record->m_count != 0 ? record : nullptr;
  }
  if (item->m_wearLocation == kAmmoLocation && item->m_index != m_ammoIndex) {
    const int ammo = m_ammoIndex;
    CSessionInventory::ItemList& inventory = SameSession<CSessionInventory>(*this).Inventory();
    const auto it =
        std::find_if(inventory.begin(), inventory.end(), [ammo](const CItemData& i) { return i.m_index == ammo; });
    return it == inventory.end() ? nullptr : &*it;
  }
  return nullptr;
}

// High locations (costumes): filled by the equipment packets instead of the
// base arrays when the worn location is a high one.
bool CSessionEquipment::SetHighEquipSlots(const CItemData& item) {
  StoreInSlots(m_highEquipSlots, item);
  InvalidateStatusWindows();
  return true;
}

bool CSessionEquipment::SetViewedHighEquipSlots(const CItemData& item) {
  StoreInSlots(m_viewedHighEquipSlots, item);
  return true;
}

void CSessionEquipment::ClearHighEquipSlots() {
  for (CItemData& item : m_highEquipSlots) item.Clear();
}
void CSessionEquipment::ClearViewedHighEquipSlots() {
  for (CItemData& item : m_viewedHighEquipSlots) item.Clear();
}

void CSessionEquipment::ResetEquipSlots() {
  for (CItemData& item : m_equipSlots) item.Clear();
}

void CSessionEquipment::ClearSlotsForNewMap() {
  for (SlotArray* slots : {&m_highEquipSlots, &m_swapEquip, &m_swapEquipExt})
    for (CItemData& item : *slots) item.Clear();
}
CItemData CSessionEquipment::GetHighEquipSlotItem(int slot) const { return SlotCopy(m_highEquipSlots, slot); }
CItemData CSessionEquipment::GetViewedHighEquipSlotItem(int slot) const {
  return SlotCopy(m_viewedHighEquipSlots, slot);
}
