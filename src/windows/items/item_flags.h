#pragma once
// Switches of the inventory window that other parts of the game read; kept
// for the run, never saved. Main thread only.

#include <cstdint>

// The drop lock: an inventory item released over the map is not dropped.
extern uint8_t g_itemDropLock;
// Item comparison in the item tooltips of the other windows.
extern uint8_t g_itemCompare;
// The deal lock: the favourites tab is drawn locked and the NPC's selling
// list leaves favourite items out.
extern uint8_t g_itemDealLock;
// The favourites tab is rebuilt sorted on every refresh (its sort button).
extern uint8_t g_favoritesSorted;
