#pragma once
// TOLV_ASSERT(condition): a programmer's mistake (a manager used before
// start-up made it, an index the caller promised) stops the program where it
// happened instead of turning into a quiet no-op. On in Debug and test builds
// (no NDEBUG, or TOLV_ASSERTS defined); in a release build the condition is
// not evaluated. A failed assertion is logged, kept for the crash report
// (GetFailedAssertion) and ends the process with SIGABRT, whose handler
// writes the report.

namespace plat {

[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
// "condition (file:line)" of the assertion that failed; empty before one did.
// Plain static text: readable inside a signal handler.
const char* GetFailedAssertion();

}  // namespace plat

#if !defined(NDEBUG) || defined(TOLV_ASSERTS)
#define TOLV_ASSERT(condition) \
  (static_cast<bool>(condition) ? static_cast<void>(0) : ::plat::AssertionFailed(#condition, __FILE__, __LINE__))
#else
#define TOLV_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
