#pragma once
// The game mode's equipment-swap requests (its request codes 301 to 304),
// which the swap window sends: each is refused with a red chat line while
// the sets may not change (world/equip_swap_rules.h), else it sends its
// packet on the game connection. Main thread only.

#include <cstdint>

inline constexpr int kReqSwapPutItem = 301;    // a1 = inventory index, a2 = equip location
inline constexpr int kReqSwapTakeItem = 302;   // a1 = slot, a2 = 1 for the high-location set
inline constexpr int kReqSwapWholeSet = 303;   // waits 10 s after the previous one
inline constexpr int kReqSwapOneItem = 304;    // a1 = the item record (const CItemData*)

// Handles the four codes (answers 0); false for any other code.
bool HandleEquipSwapRequest(int code, intptr_t a1, intptr_t a2, int* answer);
