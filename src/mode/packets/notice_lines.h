#pragma once
// The chat lines of the notice packets (room results, result codes, ranks,
// formatted notices, invitations, announcements): a text, its colour in the
// window system's byte order and its chat kind, with the chat window raised
// first or the line also sent to the chat window's broadcast display where a
// packet asks for it. Server texts and names are only ever put into a table
// text as values (FormatTableText), never used as a format. Main thread only.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// How a notice line is shown, as bits.
enum NoticeHow : unsigned {
  kNoticePlain = 0,
  kNoticeRaise = 1,  // raise the chat window before the line
  kNoticeTwice = 2,  // the line also goes to the chat window's broadcast display
};

// Longest server text or name a notice shows, in bytes (cut on a character
// boundary).
inline constexpr size_t kNoticeTextMax = 255;

void NoticeLine(const std::string& text, uint32_t colour, int kind = 0, unsigned how = kNoticePlain);
// The message text of the id as a line; an id outside the table shows nothing.
void NoticeMsg(int msgId, uint32_t colour, int kind = 0, unsigned how = kNoticePlain);
// The message text of the id with each conversion taking the next value.
std::string NoticeFormat(int msgId, std::initializer_list<std::string> values);

// The display name of an identified item of the id.
std::string NoticeItemName(int itemId);
// A text of this program written in UTF-8, in the service's code page.
std::string NoticeLocal(std::string_view utf8);

// A zero-ended text in a field of width bytes of the packet (all of the
// field when it has no zero), cut to kNoticeTextMax bytes on a character
// boundary.
std::string NoticeText(const uint8_t* field, size_t width);
