#pragma once
// Messages from the session to the windows that show its data.

#include <cstdint>

// Sends the message to the open window of that id; nothing when it is closed.
void NotifySessionWindow(int windowId, int message, intptr_t a = 0);
// Message 23 to the item window (8), the shortcut window (36) and the
// quick-slot window (159).
void UpdateItemWindows();
// Marks every open top-level window for redrawing in the next frame, the
// windows that show the player's status among them; nothing without a
// window manager.
void InvalidateStatusWindows();
