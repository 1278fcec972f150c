#pragma once
// Whether the fuzzer hears of the program's comparisons.
//
// The fuzzer keeps the operands of the latest comparisons the program made
// and draws values from them for its next mutations. The packet harnesses
// put their objects back after each input (thousands of comparisons of
// names and ids from the tables): heard, those would be the latest the
// fuzzer keeps, and its mutations would draw from them rather than from
// what the input met; hearing them also took a tenth of those harnesses'
// time. While a ComparisonsUnheard lives, the fuzz build's comparison hooks
// return at once (comparison_hooks.cpp); elsewhere it changes nothing.

#include <atomic>

namespace fuzz {

// How many ComparisonsUnheard live (the hooks read it from any thread: the
// map's model loader compares too).
extern std::atomic<int> g_comparisonsUnheard;

class ComparisonsUnheard {
 public:
  ComparisonsUnheard() { g_comparisonsUnheard.fetch_add(1, std::memory_order_relaxed); }
  ~ComparisonsUnheard() { g_comparisonsUnheard.fetch_sub(1, std::memory_order_relaxed); }
  ComparisonsUnheard(const ComparisonsUnheard&) = delete;
  ComparisonsUnheard& operator=(const ComparisonsUnheard&) = delete;
};

}  // namespace fuzz
