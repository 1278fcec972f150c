#pragma once
// The windows library's part of start-up: the window classes of the game's
// windows (with their saved layouts) for the window manager, and the hosts
// the lower libraries leave for these windows. Called once each by the
// program's start-up; ClearWindowsHosts empties the hosts again.

class UIWindowMgr;

// Window ids 0, 1, 7, 19, 48, 129, 137, 155, 182, 201, 229, 293 and 294, the
// NPC conversation's windows, the item windows (RegisterItemWindows), the
// guild window (59) and its pages, and the saved layouts of windows 0, 1, 16,
// 17 and 294.
void RegisterGameWindows(UIWindowMgr& mgr);
// Where the system boxes stand (a window class's place): (185, 300) on a
// 640 x 480 design, brought to the screen.
void PlaceSystemBox(int sw, int sh, int* x, int* y);
// The rectangle the script's "GetWindowInfo" gives for a window designed on a
// 1024 x 768 screen: the position brought to the real screen, the size kept
// (the buttons inside have fixed sizes). False when the script has no answer;
// any out pointer may be null.
bool LuaWindowRect(int windowId, int sw, int sh, int* x, int* y, int* w, int* h);
// The inventory (8), the amount box (15) and the NPC shop's list and baskets
// (22, 23, 24) with their saved layouts.
void RegisterItemWindows(UIWindowMgr& mgr);
// The drop-down lists (26, 260), the chat-tab filter window (132), the
// minimised tab bar (133) and the maker of detached chat-tab windows.
void RegisterChatTabWindows(UIWindowMgr& mgr);
// The trade window (31) and the request boxes (25, 32 and the confirmations).
void RegisterTradeWindows(UIWindowMgr& mgr);
// The Lua bridge's chat tab lists, the session's basic-window relayout, the
// text viewers' chat-text conversion, the session's refresh of the equipment
// window's swap set, the item links into the NPC text input and the guild
// store's refresh.
void InstallWindowsHosts();
void ClearWindowsHosts();
