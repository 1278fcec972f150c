#include "platform/host_info.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/outbound.h"

namespace plat {

std::vector<uint32_t> GetLocalIPv4Addresses() {
  std::vector<uint32_t> out;
  if (RefuseOutbound("name lookup")) return out;
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &list) != 0) return out;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || !a->ai_addr) continue;
    out.push_back(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
  }
  freeaddrinfo(list);
  return out;
}

uint64_t GetPhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

bool GetFirstAdapterHardwareAddress(std::array<uint8_t, 6>* out) {
  ifaddrs* list = nullptr;
  if (!out || getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (link->sll_halen != 6) continue;
    bool zero = true;
    for (int i = 0; i < 6; ++i) zero = zero && link->sll_addr[i] == 0;
    if (zero) continue;
    for (int i = 0; i < 6; ++i) (*out)[static_cast<size_t>(i)] = link->sll_addr[i];
    found = true;
  }
  freeifaddrs(list);
  return found;
}

void SetCurrentThreadName(const std::string& name) { pthread_setname_np(pthread_self(), name.substr(0, 15).c_str()); }

}  // namespace plat
