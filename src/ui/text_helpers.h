#pragma once
// Small text helpers of the window code. Helpers that once returned a text
// "valid until the next call" return std::string instead.

#include <string>
#include <string_view>
#include <vector>

#include "app/text_util.h"  // MakeValidFileName

// The decimal text of value. width 0 (or less) gives the plain form; a width
// gives the number zero-padded to ten digits and cut to its last width
// characters (a width beyond the padded text keeps it whole). Returns out.
std::string& IntToString(std::string& out, int value, int width);

// The text itself when it has at most byteCount bytes, else the longest
// prefix of whole characters that fits.
std::string CutTextToBytes(std::string_view text, size_t byteCount);

// The text in pieces of at most byteCount bytes, in order, each ending on a
// whole character (a character longer than byteCount is a piece of its own).
std::vector<std::string> SplitTextToBytes(std::string_view text, size_t byteCount);
