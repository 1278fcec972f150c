#pragma once
// printf-style formatting into buffers kept by the library, one per calling
// thread and per formatter, so a caller gets a text without providing
// storage. A result stays valid until the same thread calls the same
// formatter again; copy it before that. Any thread may call.

#include <array>
#include <cstdint>
#include <string>

// Formats into the calling thread's buffer; a longer result is cut to 2047
// characters. Never null.
const char* FormatThreadSafe(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where a script or table file failed: the loader's error record.
struct ErrorLocation {
  int line = 0;
  std::string file;
  std::string message;
  bool ok = false;
};
// "message\nfile(line)", cut to 2047 characters.
const char* FormatErrorLocation(const ErrorLocation& location);

// An IPv4 address, octets in the order they are written ("a.b.c.d").
struct IPv4Address {
  std::array<uint8_t, 4> octets{};
};
// The dotted form of the address.
const char* FormatIPAddress(const IPv4Address& address);

// True when a and b hold the same bytes: all of a against b up to its
// terminating zero (a null b counts as empty). Letter case matters.
bool IsSameString(const std::string& a, const char* b);
