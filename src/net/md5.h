#pragma once
// Incremental MD5 message digest (RFC 1321), raw 16-byte output. A plain value:
// Init, any number of Update calls, Final. Final does not reset; Init does.

#include <cstdint>

class CMD5 {
 public:
  void Init();
  // Takes in len more message bytes; len <= 0 does nothing.
  void Update(const void* data, int len);
  // Writes the digest (A, B, C, D, each least significant byte first).
  void Final(uint8_t out[16]);

 private:
  void Transform(const uint8_t block[64]);

  uint32_t m_count[2] = {0, 0};  // message bits, low word first, modulo 2^64
  uint32_t m_state[4] = {0, 0, 0, 0};
  uint8_t m_buffer[64] = {};
};
