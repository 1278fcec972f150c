#pragma once
// When the player may change the swap-equipment sets: the refusals the swap
// window and the game mode's swap requests share, and the 10-second wait
// after a swap request (its time is kept in the session, so the wait holds
// across maps). Main thread only.

#include <cstdint>

inline constexpr uint32_t kEquipSwapWaitMs = 10000;

// 0 when the sets may change now; else the message text id of the refusal,
// tested in this order: a trade is open (3001), the player is dead (2999),
// a vending window is open (3002), the player is casting (3000), an NPC
// dialog or menu is open (3003). Outside a map only the windows are tested.
int GetEquipSwapRefusal();

// More than 9999 ms have passed since the last swap request (or none was
// made).
bool IsEquipSwapReady();
// Whole seconds still to wait: 10 - elapsed seconds (0 when ready).
int GetEquipSwapSecondsLeft();
// Marks a swap request sent now.
void RecordEquipSwapRequest();
