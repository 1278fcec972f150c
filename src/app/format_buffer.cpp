#include "app/format_buffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/thread_safe_buffer.h"

namespace {

// One object per formatter, made on first use and destroyed at process exit.
ThreadSafeBuffer& FormatBuffers() {
  static ThreadSafeBuffer buffers;
  return buffers;
}
ThreadSafeBuffer& LocationBuffers() {
  static ThreadSafeBuffer buffers;
  return buffers;
}
ThreadSafeBuffer& AddressBuffers() {
  static ThreadSafeBuffer buffers;
  return buffers;
}

}  // namespace

const char* FormatThreadSafe(const char* format, ...) {
  char* buffer = FormatBuffers().GetBuffer();
  va_list args;
  va_start(args, format);
  // vsnprintf cuts at the buffer size and always terminates.
  if (std::vsnprintf(buffer, ThreadSafeBuffer::kSize, format, args) < 0) buffer[0] = '\0';
  va_end(args);
  return buffer;
}

const char* FormatErrorLocation(const ErrorLocation& location) {
  char* buffer = LocationBuffers().GetBuffer();
  std::snprintf(buffer, ThreadSafeBuffer::kSize, "%s\n%s(%d)", location.message.c_str(), location.file.c_str(),
                location.line);
  return buffer;
}

const char* FormatIPAddress(const IPv4Address& address) {
  char* buffer = AddressBuffers().GetBuffer();
  std::snprintf(buffer, ThreadSafeBuffer::kSize, "%u.%u.%u.%u", address.octets[0], address.octets[1], address.octets[2],
                address.octets[3]);
  return buffer;
}

bool IsSameString(const std::string& a, const char* b) {
  const size_t lengthB = b ? std::strlen(b) : 0;
  return a.size() == lengthB && (lengthB == 0 || std::memcmp(a.data(), b, lengthB) == 0);
}
