#!/usr/bin/env bash
# Keeps what clang must build compiling with it (the fuzz harnesses and every
# library they link, scripts/fuzz.sh) at a fraction of a build's cost:
# configures a clang folder like the fuzz build, with the test build's
# warnings as errors, and compiles the units of the fuzzers there without
# debug information, sanitizers or linking. The units go through the compiler
# cache like any build, so a run that changes a few sources compiles only
# those. Run by .ci/run.
# Usage: scripts/clang-compile.sh [build folder, default build/clang]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/clang}"
jobs="${TOLV_JOBS:-$(nproc)}"
start=$SECONDS
# No precompiled headers: clang writes the build folder's absolute paths into
# them, so every unit that reads one would miss the cache in a fresh clone.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_DEBUG= -DCMAKE_CXX_FLAGS_DEBUG= -DTOLV_DEBUG_INFO=-g0 -DTOLV_PCH=OFF \
  -DTOLV_WERROR=ON -DTOLV_FUZZ=ON -DTOLV_BUILD_TESTS=ON -DTOLV_BUILD_BENCH=OFF >/dev/null
cd "$build"
# Ninja's compile commands of the fuzzers, without the rest of their build:
# the links and the data the tools generate.
# The compiler cache's launcher runs through env rather than cmake -E env:
# the same settings, and starting cmake once per unit took longer than a
# cache hit.
ninja -t commands fuzzers | grep -e ' -c ' | sed 's|^[^ ]*cmake -E env |env |' >commands.txt
sed -n 's/.* -o \([^ ]*\) .*/\1/p' commands.txt | xargs -n 64 dirname | sort -u | xargs mkdir -p
unit() {
  local source="${1##* }" out
  # The generated tables' source exists only after a build; its generator is
  # compiled here.
  [ -f "$source" ] || return 0
  out="$(eval "$1" 2>&1)" && return 0
  printf 'clang: %s\n%s\n' "$source" "$out"
  return 1
}
export -f unit
if xargs -d '\n' -n 1 -P "$jobs" bash -c 'unit "$1"' _ <commands.txt; then
  echo "clang: $(wc -l <commands.txt) units compile ($((SECONDS - start)) s)"
else
  echo "clang: units fail to compile with clang (above)"
  exit 1
fi
