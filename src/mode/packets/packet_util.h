#pragma once
// Small steps the packet handlers share: the record count of a variable list
// checked against the bytes that came, and chat lines through the window
// manager (its message 3 raises the chat window first).

#include <cstddef>
#include <cstdint>
#include <string>

// (declared length - header) / record size, a trailing part ignored; -1 when
// the packet has no length field or its declared length is shorter than the
// header or longer than the bytes that came.
int ListRecordCount(const uint8_t* packet, size_t length, size_t header, size_t recordSize);
// The window manager's chat line (colour in GDI order, the line kind).
void PacketChatLine(const std::string& text, uint32_t colour, int kind);
// The window manager's message 3: the chat window comes up.
void RaiseChatWindow();
