#pragma once
// Messages from the session to the windows that show its data.

#include <cstdint>

inline constexpr int kWndMsgReread = 23;   // re-read the list from the session and redraw
inline constexpr int kWndMsgRefresh = 60;  // refresh the window

// Sends the message to the open window of that id; nothing when it is closed.
void NotifySessionWindow(int windowId, int message, intptr_t a = 0);
// Message 23 to the item window (8), the shortcut window (36) and the
// quick-slot window (159).
void UpdateItemWindows();
