#!/usr/bin/env bash
# Keeps the project compiling with clang (the fuzz harnesses are built with
# it, scripts/fuzz.sh) at a fraction of a build's cost: configures a clang
# folder with every target and the test build's warnings as errors, and
# compiles each unit there without debug information, sanitizers or linking.
# The units go through the compiler cache like any build, so a run that
# changes a few sources compiles only those. Run by .ci/run.
# Usage: scripts/clang-syntax.sh [build folder, default build/clang]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/clang}"
jobs="${TOLV_JOBS:-$(nproc)}"
start=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_DEBUG= -DCMAKE_CXX_FLAGS_DEBUG= -DTOLV_DEBUG_INFO=-g0 \
  -DTOLV_WERROR=ON -DTOLV_BUILD_TESTS=ON -DTOLV_BUILD_BENCH=ON >/dev/null
cd "$build"
# Ninja's compile commands, without the rest of a build: the links and the
# data the tools generate, which the units of the tests wait for in a build.
# Precompiled headers first: the units read them.
ninja -t commands | grep -e ' -c ' >commands.txt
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
compile() { xargs -d '\n' -n 1 -P "$jobs" bash -c 'unit "$1"' _; }
if grep -e ' -emit-pch ' commands.txt | compile && grep -v -e ' -emit-pch ' commands.txt | compile; then
  echo "clang: $(wc -l <commands.txt) units compile ($((SECONDS - start)) s)"
else
  echo "clang: units fail to compile with clang (above)"
  exit 1
fi
