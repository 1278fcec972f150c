#pragma once
// NIPAddr: an IPv4 address held in network byte order.

#include <cstdint>
#include <string>

class NIPAddr {
 public:
  NIPAddr() = default;
  explicit NIPAddr(uint32_t addressNet) : m_address(addressNet) {}
  // Dotted text; anything else gives 0.
  explicit NIPAddr(const std::string& dotted);
  virtual ~NIPAddr() = default;

  uint32_t GetAddress() const { return m_address; }  // network byte order
  // The dotted text in a buffer kept per calling thread; valid until the same
  // thread formats another address.
  const char* ToString() const;

  // 10/8, 172.16/12 and 192.168/16, both ends included.
  static bool IsPrivate(uint32_t addressNet);
  // The first of this computer's addresses that is private (kind 0) or not
  // (kind 1); 0 when there is none or the lookup fails.
  static uint32_t GetLocalAddress(int kind);

 private:
  uint32_t m_address = 0;
};
