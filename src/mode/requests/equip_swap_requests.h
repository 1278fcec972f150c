#pragma once
// The game mode's equipment-swap requests, which the swap window sends: each
// is refused with a red chat line while the sets may not change
// (world/equip_swap_rules.h), else it sends its packet on the game
// connection. Each answers 0. Main thread only.

#include <span>

#include "mode/requests/request_table.h"
#include "ui/game_requests.h"  // kReqSwapPutItem .. kReqSwapOneItem

class CEquipSwapRequests {
 public:
  static std::span<const RequestRoute<CEquipSwapRequests>> Routes();

  int OnPutItem(const RequestArgs& r);       // a1 inventory index, a2 equip location
  int OnTakeItem(const RequestArgs& r);      // a1 slot, a2 != 0: the high-location set
  int OnSwapWholeSet(const RequestArgs& r);  // not before 10 s after the last one
  int OnSwapOneItem(const RequestArgs& r);   // a1 the item's record (const CItemData*)
};
