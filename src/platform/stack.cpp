#include "platform/stack.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>

namespace plat {
namespace {

// Appends to a fixed buffer, always leaving it terminated; nothing allocates,
// so it can run in the crash handler.
class FixedWriter {
 public:
  FixedWriter(char* buf, size_t size) : m_buf(buf), m_size(size) {
    if (m_size > 0) m_buf[0] = '\0';
  }
  void Text(const char* s) {
    while (s && *s) Char(*s++);
  }
  void Hex(uintptr_t v) {
    char digits[2 * sizeof v];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v != 0);
    Text("0x");
    while (n > 0) Char(digits[--n]);
  }

 private:
  void Char(char c) {
    if (m_used + 1 >= m_size) return;
    m_buf[m_used++] = c;
    m_buf[m_used] = '\0';
  }
  char* m_buf;
  size_t m_size;
  size_t m_used = 0;
};

const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/') base = p + 1;
  return base;
}

}  // namespace

void PrepareStackCapture() {
  void* frames[4];
  (void)backtrace(frames, 4);
}

int CaptureStack(void** frames, int maxFrames) {
  if (!frames || maxFrames <= 0) return 0;
  return backtrace(frames, maxFrames);
}

void DescribeAddress(const void* addr, char* buf, size_t size) {
  if (!buf || size == 0) return;
  FixedWriter out(buf, size);
  Dl_info info{};
  const uintptr_t a = reinterpret_cast<uintptr_t>(addr);
  if (!addr || dladdr(addr, &info) == 0 || !info.dli_fname) {
    out.Hex(a);
    return;
  }
  out.Text(info.dli_fname[0] ? BaseName(info.dli_fname) : "?");
  out.Text("+");
  out.Hex(a - reinterpret_cast<uintptr_t>(info.dli_fbase));
  if (info.dli_sname && info.dli_saddr) {
    out.Text(" (");
    out.Text(info.dli_sname);
    out.Text("+");
    out.Hex(a - reinterpret_cast<uintptr_t>(info.dli_saddr));
    out.Text(")");
  }
}

}  // namespace plat
