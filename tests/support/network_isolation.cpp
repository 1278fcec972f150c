#include "support/network_isolation.h"

#include <sched.h>

namespace testsupport {

bool IsolateNetwork() {
  static const bool isolated = ::unshare(CLONE_NEWNET) == 0;
  return isolated;
}

}  // namespace testsupport
