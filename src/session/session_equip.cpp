// Worn equipment, the equipment of a viewed character, the high (costume)
// locations and the two sides of a trade. Each array has ten slots, one per
// low location bit; the high locations fold onto those bits first.

#include <algorithm>

#include "session/session.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kAmmoLocation = 0x8000;
constexpr int kAmmoSlot = 15;

// The base location bits a high location is drawn on; other values unchanged.
int FoldHighLocation(int location) {
  switch (location) {
    case 1024: return 256;
    case 2048: return 512;
    case 3072: return 768;
    case 4096: return 1;
    case 5120: return 257;
    case 6144: return 513;
    case 7168: return 769;
    case 8192: return 4;
    case 0x4000:
    case 0x20000: return 2;
    case 0x10000: return 16;
    case 0x40000: return 32;
    case 0x80000: return 64;
    case 0x100000: return 8;
    case 0x200000: return 128;
    default: return location;
  }
}

void StoreInSlots(std::array<CItemData, 10>& slots, const CItemData& item) {
  int numbers[3];
  CSession::GetEquipSlotsByLocation(item.m_wearLocation, numbers);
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

void ClearCounts(std::array<CItemData, 10>& slots) {
  for (CItemData& item : slots) item.m_count = 0;
}

int CountUsed(const std::array<CItemData, 10>& slots) {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const CItemData& i) { return i.m_count != 0; }));
}

// Every top-level window redraws next frame, the status windows among them.
void InvalidateStatusWindows() {
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->InvalidateAll();
}

}  // namespace

void CSession::GetEquipSlotsByLocation(int location, int slots[3]) {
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

bool CSession::SetEquipSlots(const CItemData& item) {
  StoreInSlots(m_equipSlots, item);
  InvalidateStatusWindows();
  return true;
}

bool CSession::SetViewedEquipSlots(const CItemData& item) {
  StoreInSlots(m_viewedEquipSlots, item);
  return true;
}

void CSession::ClearEquipSlots() {
  for (CItemData& item : m_equipSlots) item.Clear();
  InvalidateStatusWindows();
}

void CSession::ClearViewedEquipSlots() {
  for (CItemData& item : m_viewedEquipSlots) item.Clear();
}

CItemData CSession::GetEquipSlotItem(int slot) const {
  if (slot == kAmmoSlot) return GetInventoryItemByIndex(m_ammoIndex);
  return SlotCopy(m_equipSlots, slot);
}

CItemData CSession::GetViewedEquipSlotItem(int slot) const { return SlotCopy(m_viewedEquipSlots, slot); }

CItemData* CSession::FindEquipSlotRecord(const CItemData* item) {
  if (!item) return nullptr;
  if (item->m_wearLocation == 0) {
    CItemData* record = nullptr;
    switch (item->m_location) {
      case 1: record = &m_equipSlots[0]; break;
      case 2:
      case 34: record = &m_equipSlots[1]; break;
      case 4: record = &m_equipSlots[2]; break;
      case 136: record = &m_equipSlots[3]; break;
      case 16: record = &m_equipSlots[4]; break;
      case 32: record = &m_equipSlots[5]; break;
      case 64: record = &m_equipSlots[6]; break;
      case 256:
      case 257:
      case 768:
      case 769: record = &m_equipSlots[8]; break;
      case 512:
      case 513: record = &m_equipSlots[9]; break;
      case 4096: record = &m_highEquipSlots[0]; break;
      case 0x20000: record = &m_highEquipSlots[1]; break;
      case 8192: record = &m_highEquipSlots[2]; break;
      case 0x100000: record = &m_highEquipSlots[3]; break;
      case 0x10000: record = &m_highEquipSlots[4]; break;
      case 0x40000: record = &m_highEquipSlots[5]; break;
      case 0x80000: record = &m_highEquipSlots[6]; break;
      case 0x200000: record = &m_highEquipSlots[7]; break;
      case 1024:
      case 3072:
      case 5120:
      case 7168: record = &m_highEquipSlots[8]; break;
      case 2048:
      case 6144: record = &m_highEquipSlots[9]; break;
      default: return nullptr;
    }
    return record->m_count != 0 ? record : nullptr;
  }
  if (item->m_wearLocation == kAmmoLocation && item->m_index != m_ammoIndex) {
    const int ammo = m_ammoIndex;
    ItemList& inventory = Inventory();
    const auto it = std::find_if(inventory.begin(), inventory.end(),
                                 [ammo](const CItemData& i) { return i.m_index == ammo; });
    return it == inventory.end() ? nullptr : &*it;
  }
  return nullptr;
}

void CSession::AddOwnOfferItem(CItemData item) {
  auto same = std::find_if(m_ownOffer.begin(), m_ownOffer.end(),
                           [&](const CItemData& i) { return i.m_count != 0 && i.m_index == item.m_index; });
  if (same != m_ownOffer.end()) {
    same->m_count += item.m_count;
  } else {
    auto free = std::find_if(m_ownOffer.begin(), m_ownOffer.end(), [](const CItemData& i) { return i.m_count == 0; });
    if (free != m_ownOffer.end()) *free = item;
  }
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) {
    if (UIWindow* window = mgr->GetWindow(kWndTrade)) window->SendMsg(nullptr, kMsgReread, 0, 0, 0, 0);
  }
}

void CSession::ClearOwnOffer() {
  m_ownOfferMoney = 0;
  ClearCounts(m_ownOffer);
}
void CSession::ReturnOfferedItems() { ClearOwnOffer(); }
void CSession::ReturnOfferedItemsAndRefresh() { ClearOwnOffer(); }

void CSession::ClearPartnerOffer() {
  m_partnerOfferMoney = 0;
  ClearCounts(m_partnerOffer);
}

CItemData CSession::GetOwnOfferItem(int slot) const { return SlotCopy(m_ownOffer, slot); }
CItemData CSession::GetPartnerOfferItem(int slot) const { return SlotCopy(m_partnerOffer, slot); }
int CSession::CountOwnOfferItems() const { return CountUsed(m_ownOffer); }
int CSession::CountPartnerOfferItems() const { return CountUsed(m_partnerOffer); }

// High locations (costumes): filled by the equipment packets instead of the
// base arrays when the worn location is a high one.
bool CSession::SetHighEquipSlots(const CItemData& item) {
  StoreInSlots(m_highEquipSlots, item);
  InvalidateStatusWindows();
  return true;
}

bool CSession::SetViewedHighEquipSlots(const CItemData& item) {
  StoreInSlots(m_viewedHighEquipSlots, item);
  return true;
}

void CSession::ClearHighEquipSlots() {
  for (CItemData& item : m_highEquipSlots) item.Clear();
}
void CSession::ClearViewedHighEquipSlots() {
  for (CItemData& item : m_viewedHighEquipSlots) item.Clear();
}
CItemData CSession::GetHighEquipSlotItem(int slot) const { return SlotCopy(m_highEquipSlots, slot); }
CItemData CSession::GetViewedHighEquipSlotItem(int slot) const { return SlotCopy(m_viewedHighEquipSlots, slot); }
