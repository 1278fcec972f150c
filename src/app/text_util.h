#pragma once
// Small text helpers used all over the client: printf-style formatting into a
// std::string, thousands grouping, case folding that steps over double-byte
// characters, and a hexadecimal reader. None of them keeps state.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Formats with printf rules and assigns the whole result to out, however long
// it is; returns out. A format error leaves out empty.
std::string& FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same for the arguments of a printf-like function of the caller's, which
// is declared with the format attribute too.
std::string& FormatStringV(std::string& out, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// Bytes the grouped text of any 32-bit value needs, with its NUL
// ("-2,147,483,648").
inline constexpr size_t kIntWithCommasSize = 15;
// Writes value in decimal with a ',' before every group of three digits
// counted from the right ("-1,234"); buffer must hold kIntWithCommasSize bytes.
char* FormatIntWithCommas(int value, char* buffer);
// The same for a 64-bit value into a buffer of size bytes (always terminated
// when size > 0). When the grouped text does not fit, the plain digits are
// written instead, and when those do not fit either, an empty text: a cut
// number would show a wrong amount.
char* FormatInt64WithCommas(int64_t value, char* buffer, size_t size);

// Lower-cases A to Z in place. A byte of 0x80 or more starts a double-byte
// character whose second byte is left alone even when it is an ASCII capital.
// Never steps past the end of the text, even when it ends on a lead byte.
void StrLowerMB(char* text);
void StrLowerMB(std::string& text);

// The words of a text at white space, in order. The splitting stops where two
// slashes follow each other, so a text beginning with "//" has no word; a
// null, empty or blank text has none either.
std::vector<std::string> SplitWords(const char* text);

// Replaces each single-byte " * / : < > ? \ | and each control byte (below
// 0x20, and 0x7F) by '_' in a text of the service's code page. Double-byte
// characters are stepped over whole, so the trail byte of a real character
// is never changed; a lead byte whose second byte is one of those but which
// makes no character with it is broken text: both become '_'.
void MakeValidFileName(std::string& name);

// Every '_' that is a character of its own becomes a blank, stepping by
// characters of the service's code page so that a trail byte is never changed.
void UnderscoreToBlank(char* text);

// The last occurrence of c in text (c != '\0'), or null.
const char* FindLastChar(const char* text, char c);
char* FindLastChar(char* text, char c);

// Reads text[2..] as hexadecimal digits (the first two characters are a
// prefix such as "0x"), the last character the lowest digit. A character that
// is not a hex digit adds nothing but still takes its digit place. Texts of two
// characters or fewer give 0; digits beyond the 32 bits of the result drop out.
int HexToInt(std::string_view text);
