#!/usr/bin/env bash
# Installs what is needed, builds the client and its default data folder, and
# starts the client in that folder. Without a display it runs headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${TOLV_RUN_BUILD:-$root/build/release}"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLV_BUILD_TESTS=OFF
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export TOLV_HEADLESS="${TOLV_HEADLESS:-1}"
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi
# The program folder holds "data" and "System".
cd "$build"
exec "$build/tolvaren" "$@"
