#include "platform/rand.h"

#include <atomic>

namespace plat {
namespace {
std::atomic<uint32_t> g_state{1};
}

int Rand() {
  uint32_t x = g_state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = x * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(x, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFFu);
}

void RandFill(int* out, int n) {
  uint32_t x = g_state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = x;
    for (int i = 0; i < n; ++i) {
      next = next * 214013u + 2531011u;
      out[i] = static_cast<int>((next >> 16) & 0x7FFFu);
    }
  } while (!g_state.compare_exchange_weak(x, next, std::memory_order_relaxed));
}

void SRand(uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

}  // namespace plat
