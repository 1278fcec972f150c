#pragma once
// The game mode's equipment-swap requests (its request codes 301 to 304),
// which the swap window sends: each is refused with a red chat line while
// the sets may not change (world/equip_swap_rules.h), else it sends its
// packet on the game connection. Main thread only.

#include <cstdint>

#include "ui/ui_ids.h"  // kReqSwapPutItem .. kReqSwapOneItem

// Handles the four codes (answers 0); false for any other code.
bool HandleEquipSwapRequest(int code, intptr_t a1, intptr_t a2, int* answer);
