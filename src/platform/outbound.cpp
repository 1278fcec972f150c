#include "platform/outbound.h"

#include <atomic>

#include "platform/log.h"

namespace plat {
namespace {

// Per process; set by harnesses before their first input.
std::atomic<bool> g_blocked{false};

}  // namespace

void BlockOutbound(bool blocked) { g_blocked.store(blocked); }

bool IsOutboundBlocked() { return g_blocked.load(); }

bool RefuseOutbound(const char* what) {
  if (!g_blocked.load()) return false;
  TOLV_LOG(kInfo, "outbound", "%s refused: outbound access is blocked", what);
  return true;
}

}  // namespace plat
