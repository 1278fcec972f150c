#pragma once
// The chat window's tab records, kept for the whole process: the tabs shown
// in the chat window ("On", docked) and those in detached windows ("Off"),
// each list keyed 0, 1, 2 ... in order, at most ten tabs together. The
// start-up scripts fill the lists from "SaveData\ChatWndInfo_U.lua" (through
// the Lua bridge's tab host); the chat window writes that file back when it
// closes. (The chat mode is g_chatMode, which the game mode reads.) Main
// thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/lua_bridge_host.h"

inline constexpr int kChatTabLimit = static_cast<int>(SubChatTabLists::kMaxTabs);
inline constexpr int kChatLineKinds = 22;  // kinds 0..21 are filtered per tab
inline constexpr const char* kChatLayoutFile = "SaveData\\ChatWndInfo_U.lua";

SubChatTabLists& GetChatTabs();
// The session's "CanDragWnd": the chat windows may be dragged and resized,
// and tabs detached and docked again.
bool CanDragChatWnd();
int TotalChatTabs();
// Keys 0..n-1 again, in the old order, after a record left the list.
void RenumberChatTabs(std::map<int, SubChatTab>& tabs);

// A Lua string literal of the text: double quotes, with the quote, the
// backslash, control bytes and bytes that end a line escaped, so that no name
// can end the literal early; other bytes (the code page's) stay as they are.
std::string LuaQuoted(std::string_view text);
// The layout file's text: "CanDragWnd", then one "ChatSubWnd_<n>" table per
// docked tab, then per detached tab, numbered from 1.
std::string BuildChatLayoutText(const SubChatTabLists& tabs, bool canDragWnd);
// Writes the layout file (created or truncated); false when it cannot be written.
bool SaveChatWndInfo(const SubChatTabLists& tabs, bool canDragWnd);
