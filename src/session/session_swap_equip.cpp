// The two swap-equipment sets the server keeps for the player: a second set
// of worn equipment for the base locations and one for the high (costume)
// locations, shown by the swap window beside the equipment window, and the
// first set's ammunition.

#include <algorithm>
#include <set>

#include "app/mode_mgr.h"
#include "session/login_records.h"
#include "session/session_equipment.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_ops_host.h"
#include "session/session_refresh.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"

namespace {

constexpr int kAmmoLocation = 0x8000;
constexpr int kAmmoSlot = 15;
constexpr int kMsgAmmoTakenOff = 171;
constexpr int kChatKindItem = 6;

// Every slot of the record's worn location, amount 1 (the slot is in use).
void PutInSlots(std::array<CItemData, 10>& set, const CItemData& item) {
  int slots[3];
  CSessionEquipment::GetEquipSlotsByLocation(item.m_wearLocation, slots);
  for (int slot : slots) {
    if (slot < 0 || slot > 9) continue;  // unmapped entries, the ammunition pseudo-slot
    set[static_cast<size_t>(slot)] = item;
    set[static_cast<size_t>(slot)].m_count = 1;
  }
}

void ClearSlots(std::array<CItemData, 10>& set, int location) {
  int slots[3];
  CSessionEquipment::GetEquipSlotsByLocation(location, slots);
  for (int slot : slots) {
    if (slot >= 0 && slot <= 9) set[static_cast<size_t>(slot)].Clear();
  }
}

void Notify() {
  const SessionOpsHost& host = GetSessionOpsHost();
  if (host.refreshSwapEquipWindow) host.refreshSwapEquipWindow();
  UpdateItemWindows();
}

int CountDistinct(const std::array<CItemData, 10>& set) {
  std::set<int> indices;
  for (const CItemData& item : set)
    if (item.m_index != 0) indices.insert(item.m_index);
  return static_cast<int>(indices.size());
}

}  // namespace

bool CSessionEquipment::PutSwapEquipItem(const CItemData& item) {
  if (item.m_wearLocation == kAmmoLocation) SetSwapAmmoIndex(item.m_index);
  PutInSlots(m_swapEquip, item);
  Notify();
  return true;
}

bool CSessionEquipment::PutSwapEquipExtItem(const CItemData& item) {
  PutInSlots(m_swapEquipExt, item);
  Notify();
  return true;
}

void CSessionEquipment::RemoveSwapEquipItem(const CItemData& item) {
  if (item.m_wearLocation == kAmmoLocation) {
    const CItemData ammo = SameSession<CSessionInventory>(*this).GetInventoryItemByIndex(GetSwapAmmoIndex());
    if (ammo.m_index != 0) ShowChatLine(ammo.GetItemName() + GetMsgStr(kMsgAmmoTakenOff), kChatRed, kChatKindItem);
    SetSwapAmmoIndex(0);
  } else {
    ClearSlots(m_swapEquip, item.m_wearLocation);
  }
  Notify();
}

void CSessionEquipment::RemoveSwapEquipExtItem(const CItemData& item) {
  if (item.m_wearLocation == kAmmoLocation)
    SetSwapAmmoIndex(0);
  else
    ClearSlots(m_swapEquipExt, item.m_wearLocation);
  Notify();
}

void CSessionEquipment::ClearSwapEquip() {
  for (CItemData& item : m_swapEquip) item.Clear();
  UpdateItemWindows();
}

void CSessionEquipment::ClearSwapEquipExt() {
  for (CItemData& item : m_swapEquipExt) item.Clear();
  UpdateItemWindows();
}

CItemData CSessionEquipment::GetSwapEquipItem(int slot) const {
  if (slot == kAmmoSlot) return SameSession<CSessionInventory>(*this).GetInventoryItemByIndex(GetSwapAmmoIndex());
  if (slot < 0 || slot > 9) return CItemData();
  return m_swapEquip[static_cast<size_t>(slot)];
}

CItemData CSessionEquipment::GetSwapEquipExtItem(int slot) const {
  if (slot < 0 || slot > 9) return CItemData();
  return m_swapEquipExt[static_cast<size_t>(slot)];
}

CItemData CSessionEquipment::FindSwapEquipItem(int index, int location) const {
  if (index == 0) return CItemData();
  CItemData item = SameSession<CSessionInventory>(*this).GetInventoryItemByIndex(index);
  if (item.m_index != 0) return item;
  const std::array<CItemData, 10>& set = CSessionIds::IsHighEquipLocation(location) ? m_swapEquipExt : m_swapEquip;
  int slots[3];
  GetEquipSlotsByLocation(location, slots);
  for (int slot : slots) {
    if (slot >= 0 && slot <= 9 && set[static_cast<size_t>(slot)].m_index == index)
      return set[static_cast<size_t>(slot)];
  }
  return CItemData();
}

int CSessionEquipment::GetSwapAmmoIndex() const { return CharacterOf(WholeSessionOf(*this)).swapAmmoIndex; }

void CSessionEquipment::SetSwapAmmoIndex(int index) {
  CSession& session = WholeSessionOf(*this);
  CharacterOf(session).swapAmmoIndex = index;
  GroupOf<CSessionRefresh>(session).InvalidateWindows();
  // The ammunition status icon shows whichever ammunition was set last.
  const SessionOpsHost& host = GetSessionOpsHost();
  if (g_modeMgr.GetGameMode<CMode>() && host.onAmmoChanged) host.onAmmoChanged(index);
}

int CSessionEquipment::CountWornItems() const { return CountDistinct(m_equipSlots); }
int CSessionEquipment::CountWornHighItems() const { return CountDistinct(m_highEquipSlots); }
