#!/usr/bin/env bash
# Installs what is needed, builds every library, tool and test under
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors), and
# runs every test in parallel with ctest (each test binary as a few shards).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${TOLV_TEST_BUILD:-$root/build/test}"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DTOLV_SANITIZE=address,undefined \
  -DTOLV_WERROR=ON -DTOLV_BUILD_TESTS=ON -DTOLV_BUILD_BENCH=ON -DCMAKE_CXX_FLAGS="-O1"
# Headless drivers (each test also sets them, see TOLV_TEST_ENV in cmake/tolv.cmake).
export TOLV_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
