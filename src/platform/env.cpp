#include "platform/env.h"

#include <cstdlib>
#include <cstring>

namespace plat {

bool IsHeadless() {
  const char* v = std::getenv("TOLV_HEADLESS");
  return v && *v && std::strcmp(v, "0") != 0;
}

std::string GetEnv(const char* name, const std::string& fallback) {
  const char* v = name ? std::getenv(name) : nullptr;
  return v ? std::string(v) : fallback;
}

}  // namespace plat
