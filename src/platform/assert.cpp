#include "platform/assert.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace plat {

namespace {
char g_failed[512] = "";
}

void AssertionFailed(const char* condition, const char* file, int line) {
  std::snprintf(g_failed, sizeof g_failed, "%s (%s:%d)", condition, file, line);
  WriteLog(LogLevel::kError, "assertion failed", "%s", g_failed);
  std::abort();
}

const char* GetFailedAssertion() { return g_failed; }

}  // namespace plat
