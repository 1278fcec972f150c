#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
}

uint64_t AllocationCount() { return g_allocations.load(); }

// Under AddressSanitizer the operators stay the sanitizer's own: it pairs
// every allocation with its release, and libraries loaded at run time (the
// software GL driver) would allocate with its operator new and release with
// ours. The smoke run of the benches in the sanitizer build counts nothing;
// the counts are read in optimised builds.
#if !defined(__SANITIZE_ADDRESS__)

// The replaced global operators pair malloc with free; GCC cannot see that
// they replace the standard ones and warns about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

#endif
