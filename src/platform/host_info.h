#pragma once
// Facts about the running host: this computer's IPv4 addresses, its physical
// memory and the name of the calling thread as debuggers show it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The IPv4 addresses of this computer's own name (network byte order), in the
// resolver's order; empty when the name or the lookup fails, and while
// outbound access is blocked (platform/outbound.h: no lookup is made).
std::vector<uint32_t> GetLocalIPv4Addresses();
// The machine's physical memory in bytes; 0 when the system does not say.
uint64_t GetPhysicalMemoryBytes();
// The hardware address of the first network adapter that has one (loopback
// and all-zero addresses skipped); false when there is none.
bool GetFirstAdapterHardwareAddress(std::array<uint8_t, 6>* out);
// Names the calling thread (cut to the system's 15 characters).
void SetCurrentThreadName(const std::string& name);

}  // namespace plat
