#include "platform/host_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The kernel's own count of the machine's memory, in bytes.
uint64_t MemTotalFromProc() {
  std::ifstream in("/proc/meminfo");
  std::string key, unit;
  uint64_t kib = 0;
  while (in >> key >> kib >> unit) {
    if (key == "MemTotal:") return kib * 1024;
  }
  return 0;
}

TEST(HostInfo, PhysicalMemoryIsTheMachinesTotal) {
  const uint64_t total = MemTotalFromProc();
  ASSERT_GT(total, 0u);
  const uint64_t bytes = plat::GetPhysicalMemoryBytes();
  EXPECT_GE(bytes + 4096, total);
  EXPECT_LE(bytes, total + 4096);
}

}  // namespace
