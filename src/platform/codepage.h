#pragma once
// Code pages. Text stays in the service code page inside the program (949 by
// default); conversion to and from UTF-8 happens only at the edges (file names,
// window titles, input method, fonts). Character stepping is our own so that
// it never depends on the host locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// The code page of in-program text; set once by the configuration loader.
int GetServiceCodePage();
void SetServiceCodePage(int codePage);

// Converts text in codePage to UTF-8; invalid sequences become U+FFFD and
// nothing past the end of the input is read. 65001 is UTF-8 itself (checked);
// an unknown code page keeps ASCII and replaces every other byte.
std::string ToUtf8(std::string_view text, int codePage);
// Converts UTF-8 to codePage; characters the code page cannot hold are dropped.
std::string FromUtf8(std::string_view utf8, int codePage);

// True for code pages with double-byte characters (932, 936, 949, 950).
bool IsDoubleByteCodePage(int codePage);
// True when byte b starts a double-byte character in codePage.
bool IsLeadByte(int codePage, unsigned char b);
// Offset of the character after the one at pos (pos < text.size()); a lead
// byte at the very end, or followed by a NUL, steps one byte. Returns
// text.size() at the end.
size_t NextCharPos(int codePage, std::string_view text, size_t pos);
// Offset of the character before pos (0 < pos <= text.size(); 0 for pos 0).
// Trail bytes can be ASCII letters, so this rescans forwards from the last
// byte before pos that cannot be a lead byte (a known boundary).
size_t PrevCharPos(int codePage, std::string_view text, size_t pos);
// The largest character boundary at or before pos.
size_t CharBoundaryAtOrBefore(int codePage, std::string_view text, size_t pos);

}  // namespace plat
