#include "app/n_ip_addr.h"

#include "app/format_buffer.h"
#include "platform/host_info.h"
#include "platform/socket.h"

namespace {

uint32_t ToHostOrder(uint32_t addressNet) {
  const auto* b = reinterpret_cast<const uint8_t*>(&addressNet);
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 |
         b[3];
}

}  // namespace

NIPAddr::NIPAddr(const std::string& dotted) {
  uint32_t address = 0;
  if (plat::ParseIPv4(dotted.c_str(), &address)) m_address = address;
}

const char* NIPAddr::ToString() const {
  IPv4Address address;
  const auto* b = reinterpret_cast<const uint8_t*>(&m_address);
  for (int i = 0; i < 4; ++i) address.octets[static_cast<size_t>(i)] = b[i];
  return FormatIPAddress(address);
}

bool NIPAddr::IsPrivate(uint32_t addressNet) {
  const uint32_t a = ToHostOrder(addressNet);
  return (a >= 0x0A000000u && a <= 0x0AFFFFFFu) || (a >= 0xAC100000u && a <= 0xAC1FFFFFu) ||
         (a >= 0xC0A80000u && a <= 0xC0A8FFFFu);
}

uint32_t NIPAddr::GetLocalAddress(int kind) {
  for (uint32_t address : plat::GetLocalIPv4Addresses()) {
    if (IsPrivate(address) == (kind == 0)) return address;
  }
  return 0;
}
