// The fuzz build's packet harnesses: the gate on the comparison hooks (see
// comparison_gate.h).
//
// The linker hands every call the instrumented code makes to one of the
// hooks below (--wrap, tests/fuzz/CMakeLists.txt); each passes it on to the
// fuzzer's own unless a ComparisonsUnheard lives. The fuzzer's comparison
// hooks read where they were called from, so those calls go on as tail
// calls: the fuzzer's hook returns straight to the instrumented code, which
// it takes for its caller. This file is built without the sanitizers and
// without coverage: a traced comparison here would call itself.

#include <cstddef>
#include <cstdint>

#include "comparison_gate.h"

namespace {

bool Unheard() { return fuzz::g_comparisonsUnheard.load(std::memory_order_relaxed) != 0; }

}  // namespace

// The hooks' names are the compiler's and the linker's.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
#define TOLV_GATED_HOOK(name, first, second)         \
  extern "C" void __real_##name(first a, second b);  \
  extern "C" void __wrap_##name(first a, second b) { \
    if (Unheard()) return;                           \
    [[clang::musttail]] return __real_##name(a, b);  \
  }

TOLV_GATED_HOOK(__sanitizer_cov_trace_cmp1, uint8_t, uint8_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_cmp2, uint16_t, uint16_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_cmp4, uint32_t, uint32_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_cmp8, uint64_t, uint64_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_const_cmp1, uint8_t, uint8_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_const_cmp2, uint16_t, uint16_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_const_cmp4, uint32_t, uint32_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_const_cmp8, uint64_t, uint64_t)
TOLV_GATED_HOOK(__sanitizer_cov_trace_switch, uint64_t, uint64_t*)

#undef TOLV_GATED_HOOK

// The sanitizer's memcmp and string comparisons tell the fuzzer through
// these; they pass the caller's address themselves.
extern "C" void __real___sanitizer_weak_hook_memcmp(void* pc, const void* a, const void* b, size_t n, int result);
extern "C" void __wrap___sanitizer_weak_hook_memcmp(void* pc, const void* a, const void* b, size_t n, int result) {
  if (!Unheard()) __real___sanitizer_weak_hook_memcmp(pc, a, b, n, result);
}
extern "C" void __real___sanitizer_weak_hook_strncmp(void* pc, const char* a, const char* b, size_t n, int result);
extern "C" void __wrap___sanitizer_weak_hook_strncmp(void* pc, const char* a, const char* b, size_t n, int result) {
  if (!Unheard()) __real___sanitizer_weak_hook_strncmp(pc, a, b, n, result);
}
extern "C" void __real___sanitizer_weak_hook_strcmp(void* pc, const char* a, const char* b, int result);
extern "C" void __wrap___sanitizer_weak_hook_strcmp(void* pc, const char* a, const char* b, int result) {
  if (!Unheard()) __real___sanitizer_weak_hook_strcmp(pc, a, b, result);
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
