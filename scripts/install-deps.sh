#!/usr/bin/env bash
# Installs every Debian package the build, the client and the tests need.
# Safe to run again: packages already present are skipped, and apt's lists
# are refreshed only when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain and build
  build-essential cmake ninja-build ccache pkg-config git
  # a linker several times faster than the default on the sanitized test binaries (cmake/tolv.cmake)
  lld
  # clang 14 builds the project too; its runtime library holds libFuzzer and the sanitizers (scripts/fuzz.sh)
  clang clang-14 libclang-rt-14-dev
  # the source format (.clang-format) and the lint checks (.clang-tidy), both run by .ci/run
  clang-format clang-tidy
  # the declarations scripts/unreferenced-functions.py reads
  universal-ctags
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev valgrind
  # window, events, sound
  libsdl2-dev libsdl2-mixer-dev
  # OpenGL 2.1 through Mesa, EGL for headless tests, Xvfb for whole-client smoke runs (the
  # tests read its screen and type into the program's windows through libX11)
  libgl1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgles-dev xvfb xauth libx11-dev
  # text
  libfreetype-dev fonts-nanum fonts-liberation2 fonts-dejavu-core
  # pictures, compression
  libturbojpeg0-dev zlib1g-dev
  # skin archives
  libzip-dev
  # scripts and data
  liblua5.1-0-dev lua5.1 libjsoncpp-dev
  # network client library, opened at run time
  libcurl4-openssl-dev
  # video and compressed waves
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  # the embedded web browser (a GTK window holding a web view; it needs a display)
  libwebkit2gtk-4.1-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
