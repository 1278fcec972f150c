#!/usr/bin/env bash
# Keeps what clang must build compiling with it (the fuzz harnesses and every
# library they link, scripts/fuzz.sh) at a fraction of a build's cost:
# configures a clang folder like the fuzz build, with the test build's
# warnings as errors, and checks the units of the fuzzers there with
# -fsyntax-only: clang parses each unit, instantiates its templates and gives
# every warning of its front end, but generates no code (a fifth less time
# than compiling at -O0 without debug information), and nothing is linked.
# The units go through the compiler cache like any build, so a run that
# changes a few sources checks only those. Run by .ci/run.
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
# the links and the data the tools generate; each checks its unit instead of
# writing an object and its dependency file.
# The compiler cache's launcher runs through env rather than cmake -E env:
# the same settings, and starting cmake once per unit took longer than a
# cache hit.
ninja -t commands fuzzers | grep -e ' -c ' \
  | sed -e 's|^[^ ]*cmake -E env |env |' -e 's| -MD -MT [^ ]* -MF [^ ]* | |' -e 's| -o [^ ]* | |' \
    -e 's| -c | -fsyntax-only |' >commands.txt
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
