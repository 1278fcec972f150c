#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (fuzzer, ASan,
# UBSan) in their own build folder and runs each for the given seconds over a
# corpus that starts from the seeds our writers make. At most TOLV_FUZZ_JOBS
# harnesses run at once (default 3). Crash inputs go to <build>/crashes/<name>/;
# a harness that finds one fails the script. Prints the executions per harness.
# Usage: scripts/fuzz.sh [seconds per harness, default 60] [harness...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="${TOLV_FUZZ_BUILD:-$root/build/fuzz}"
parallel="${TOLV_FUZZ_JOBS:-3}"
jobs="${TOLV_JOBS:-$(nproc)}"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DTOLV_SANITIZE=address,undefined -DTOLV_FUZZ=ON -DTOLV_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  read -r -a harnesses < <(tr ";" " " < "$build/fuzz_harnesses.txt") || true
fi

export TOLV_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
logs="$build/logs"
mkdir -p "$logs"

run() {
  local name="$1"
  local extra=()
  # The packet harnesses' inputs fill caches that outlive them (resources,
  # textures), so nearly every input would be run twice for a leak check
  # that the check at exit makes anyway. Their inputs each reach thousands
  # of features: the power schedule keeps every feature seen fewer times
  # than its threshold in one list that it searches for each feature of each
  # input, and at a few thousand inputs a minute the default of 255 keeps
  # nearly all of them there for the whole run. At 32 that search was still
  # a third of the game harnesses' time, at 4 the game packet harness runs a
  # quarter more inputs a minute and reaches as much (the login harness runs
  # alike at either). The hundred rarest features are tracked whatever the
  # threshold.
  #
  # They also allocate and free thousands of blocks an input, and the
  # sanitizer records 30 callers of each by default: taking and storing those
  # stacks was about a twentieth of their time. Here it records 4 (the
  # allocating function and its nearest callers). Only the stacks a report
  # prints for where a block was made and freed get shorter; what is caught
  # stays the same (every block keeps its red zones, freed blocks their
  # quarantine), and a found input replays with whole stacks through the
  # test build's replay program, or here with malloc_context_size set in
  # ASAN_OPTIONS.
  #
  # Freed blocks wait in the sanitizer's quarantine before they are used
  # again (256 MB by default), so that a later use of one is caught. These
  # harnesses free about a hundred kilobytes an input: the default keeps a
  # freed block out of use for thousands of inputs, so new blocks come from
  # memory that no input touched for a long while, and touching it again
  # (page faults, cache misses) was a fifth of their time. Here the
  # quarantine holds 32 MB: a block freed by an input stays poisoned for a
  # couple of hundred inputs more, far past where a packet handler could
  # still use it.
  local asan="$ASAN_OPTIONS"
  case "$name" in
    game_packets | game_frames | login_packets)
      extra=(-detect_leaks=0 -entropic_feature_frequency_threshold=4)
      case "$asan" in *malloc_context_size*) ;; *) asan="$asan:malloc_context_size=4" ;; esac
      case "$asan" in *quarantine_size_mb*) ;; *) asan="$asan:quarantine_size_mb=32" ;; esac
      ;;
  esac
  mkdir -p "$build/corpus/$name" "$build/crashes/$name"
  # One process fills each corpus: there is nothing to read back from it
  # (by default the fuzzer lists it every second, for other processes'
  # finds, which cost more the more inputs it holds).
  ASAN_OPTIONS="$asan" "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 -reload=0 \
    ${extra[@]+"${extra[@]}"} \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name/" \
    "$build/corpus/$name" "$build/fuzz_seeds/$name" >"$logs/$name.log" 2>&1
}

failed=0
pids=()
names=()
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run "$name" &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then status=clean; else status="FAILED (see $logs/$name.log)"; failed=1; fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)"
  echo "fuzz $name: ${runs:-?} executions in ${seconds}s, $status"
done
exit "$failed"
