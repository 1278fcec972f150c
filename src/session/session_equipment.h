#pragma once
// CSessionEquipment: what the character wears — the worn slots, the high
// (costume) slots, the ammunition in use, the equipment of a character the
// player views, and the two swap-equipment sets. Part of the session
// (CSession derives from it); reached through SessionEquipment(). Per
// character: the slots are cleared when a map is entered and by the
// session's character resets.

#include <array>
#include <cstdint>

#include "platform/tick_stamp.h"
#include "session/item_data.h"

class CSessionEquipment {
 public:
  using SlotArray = std::array<CItemData, 10>;

  // Equipment slots (session_equip.cpp). Slots 0..9 follow the ten low
  // location bits; 15 is the ammunition pseudo-slot. Out of range slots read
  // as a cleared record.
  static void GetEquipSlotsByLocation(int location, int slots[3]);
  bool SetEquipSlots(const CItemData& item);
  bool SetViewedEquipSlots(const CItemData& item);
  void ClearEquipSlots();
  void ClearViewedEquipSlots();
  CItemData GetEquipSlotItem(int slot) const;
  CItemData GetViewedEquipSlotItem(int slot) const;
  // The worn record to compare an unworn item with; null when none.
  CItemData* FindEquipSlotRecord(const CItemData* item);
  bool SetHighEquipSlots(const CItemData& item);
  bool SetViewedHighEquipSlots(const CItemData& item);
  void ClearHighEquipSlots();
  void ClearViewedHighEquipSlots();
  CItemData GetHighEquipSlotItem(int slot) const;
  CItemData GetViewedHighEquipSlotItem(int slot) const;
  // The session's resets, which tell no window: the worn slots emptied; on
  // entering a map the high slots and both swap sets emptied.
  void ResetEquipSlots();
  void ClearSlotsForNewMap();

  // Equipment operations (session_inventory_ops.cpp).
  // The index is the ammunition in use (not 0), or a worn slot holds it.
  bool IsAmmoOrEquipped(int index) const;
  void SetAmmoIndex(int index);
  void SetEquipSlotRecord(int slot, const CItemData& record);  // slots 0 to 9

  // Putting on and taking off, when the server confirms it: a chat notice,
  // the worn slots (the costume slots for a high location) and the inventory
  // follow; ammunition stays in the inventory. Always true.
  bool EquipItem(CItemData& record);
  bool UnequipItem(int location, int index);
  // The unequip answer for a costume or shadow location (ammunition included):
  // the item goes back to the inventory. Always true.
  bool UnequipCostumeItem(int location);

  // The two swap-equipment sets (session_swap_equip.cpp): the first for the
  // base locations (SwapEquip), the second for the high locations
  // (SwapEquipExt), ten slots each, and the first set's ammunition (an
  // inventory index). Changes refresh the swap window of the equipment window
  // (message 60, through the host) and the item windows.
  // Puts the record into every slot of its worn location (amount 1); the
  // ammunition location 0x8000 makes its index the set's ammunition. True.
  bool PutSwapEquipItem(const CItemData& item);
  bool PutSwapEquipExtItem(const CItemData& item);
  // Takes the record's worn location out of the set; for the ammunition
  // location the first set also tells the player (message 171, red).
  void RemoveSwapEquipItem(const CItemData& item);
  void RemoveSwapEquipExtItem(const CItemData& item);
  void ClearSwapEquip();
  void ClearSwapEquipExt();
  // Copies of slots 0..9 (the first set's slot 15: the inventory record of
  // its ammunition); any other slot an empty record.
  CItemData GetSwapEquipItem(int slot) const;
  CItemData GetSwapEquipExtItem(int slot) const;
  // The inventory record of the index, else the set's record of that index in
  // the slots of the location; empty for index 0 or when none holds it.
  CItemData FindSwapEquipItem(int index, int location) const;
  // Stores the ammunition index; the windows and, in the game mode, the
  // ammunition status icon follow.
  void SetSwapAmmoIndex(int index);
  int GetSwapAmmoIndex() const;
  bool IsInSwapEquip(int inventoryIndex) const;
  // The last swap request (the whole set or one item), once one was sent:
  // the next waits 10 s after it, on this map or the next
  // (world/equip_swap_rules.h).
  plat::TickStamp& LastSwapRequestTime() { return m_lastSwapRequestTime; }
  // Distinct non-zero inventory indices among the worn (high) equipment.
  int CountWornItems() const;
  int CountWornHighItems() const;

  // The slot arrays themselves, for the code that walks them (the item
  // window, the replay snapshot) or fills them whole, and the inventory
  // index of the ammunition in use (0 for none).
  SlotArray& EquipSlots() { return m_equipSlots; }
  SlotArray& ViewedEquipSlots() { return m_viewedEquipSlots; }
  SlotArray& HighEquipSlots() { return m_highEquipSlots; }
  SlotArray& ViewedHighEquipSlots() { return m_viewedHighEquipSlots; }
  SlotArray& SwapEquip() { return m_swapEquip; }
  SlotArray& SwapEquipExt() { return m_swapEquipExt; }
  int32_t& AmmoIndex() { return m_ammoIndex; }
  int32_t AmmoIndex() const { return m_ammoIndex; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionEquipment() = default;
  ~CSessionEquipment() = default;

 private:
  SlotArray m_equipSlots, m_viewedEquipSlots, m_highEquipSlots, m_viewedHighEquipSlots;
  SlotArray m_swapEquip, m_swapEquipExt;
  SlotArray m_swapEquipThird;  // a third set the server does not fill yet
  int32_t m_ammoIndex = 0;
  plat::TickStamp m_lastSwapRequestTime;
};

// The live session's equipment; asserts that the session is live.
CSessionEquipment& SessionEquipment();
