#pragma once
// Lines in the chat window, sent through the window manager so that lines
// sent before the chat window exists are kept until it opens.

#include <cstdint>
#include <string>

#include "app/chat_colour.h"

// Adds a line to the chat window: colour in the window system's byte order
// (a ChatColour; 0 is white), the chat kind the window files it under, and
// the extra text some kinds carry (a sender's name), which must live until
// the call returns. Needs the live window manager (asserted). Main thread.
void ShowChatLine(const std::string& text, uint32_t colour, int kind = 0, const char* extra = nullptr);
// Shows the chat window (callers raise it just before a line it must not hide).
// Needs the live window manager (asserted).
void RaiseChatWindow();
