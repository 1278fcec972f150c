#pragma once
// What the timed schedules need from libraries above the application core: the
// message-text table (UI framework), the window manager's open windows, and
// the session's homunculus and pet state. Filled once at start-up, before the
// game mode runs; every empty callback has a safe answer (no text table: the
// table's own "NO MSG : %d"; no window manager: no window open; no session:
// no homunculus and no pet). Chat lines go through the window manager's
// message handler in ModeHost. Main thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/chat_colour.h"

// The feeding state the session keeps for the player's creatures.
struct FeedingState {
  int homunId = 0;  // 0: no homunculus
  bool homunAutoFeed = false;
  int homunHunger = 0;
  int petId = -1;  // -1: no pet
  bool petAutoFeed = false;
  int petHunger = 0;
};

struct ScheduleHost {
  // GetMsgStr of the message-text table: the text of an id (never absent).
  std::function<std::string(int msgId)> getMsgStr;
  // UIWindowMgr::GetWindow(id) != null.
  std::function<bool(int windowId)> isWindowOpen;
  std::function<FeedingState()> getFeedingState;
};

// Replaces the host; ScheduleHost{} empties it (tests).
void SetScheduleHost(ScheduleHost host);
const ScheduleHost& GetScheduleHost();

// The message text of an id, or "NO MSG : <id>" without a table.
std::string GetScheduleMsgStr(int msgId);
// Adds a line to the chat window (window-manager message 1); nothing without
// a window manager. The application core sits below the window framework and
// cannot call ShowChatLine (ui/chat_line.h), so its schedules reach the
// window manager through the mode host the manager fills when it is made.
void AddChatLine(const std::string& text, uint32_t colour);

// Notices are formatted into a buffer of this size, terminator included.
inline constexpr size_t kNoticeBufferSize = 256;
// Formats a message text that takes only integer values. The format comes from
// a data file: every conversion must be an integer one (d i u o x X c, with
// flags, width and precision but no '*') and there must be no more of them
// than values, else nothing is formatted (nullopt). Length modifiers are
// ignored, since every value is an int. The result is cut to 255 bytes.
std::optional<std::string> FormatIntMessage(std::string_view format, std::initializer_list<int> values);
