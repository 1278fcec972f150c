#!/usr/bin/env bash
# Keeps the platform boundary and the library layers; run by .ci/run.
#
# 1. Only the platform layer sees the system and third-party interfaces it
#    wraps (SDL, OpenGL/EGL, FreeType, iconv, FFmpeg, zlib, libzip, libjpeg,
#    GTK, WebKit, X11, POSIX):
#    their headers may be included in src/platform/ only, and in the tests of
#    that layer (tests/platform/) and the shared fakes (tests/support/, which
#    stand in for servers with real sockets). Most of these headers sit in the
#    compiler's default path, so the build alone cannot keep them out.
#    platform/ffmpeg_ptr.h includes FFmpeg and is the layer's own.
# 2. Game code (src/ outside platform) reaches files through the file layer and
#    the game-path mapper, never std::filesystem. Tests, tools and benchmarks
#    may use it.
# 3. Libraries depend downwards only: a folder of the lower layers below may
#    include its own headers and those of the folders listed before it, never
#    one above. The id headers of ui/ (window_ids.h, ui_msgs.h,
#    game_requests.h and login_ids.h: names of numbers, no dependencies) may
#    be included from anywhere. Folders not in the list (the game's upper
#    layers) are above all of them.
#
# Prints every offending line as file:line: text and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]('
forbidden+='SDL[^/]*\.h|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/|ft2build\.h|freetype/|iconv\.h|zlib\.h|zconf\.h|zip\.h|zipconf\.h'
forbidden+='|libav[a-z]*/|libsw[a-z]*/|turbojpeg\.h|jpeglib\.h'
forbidden+='|unistd\.h|fcntl\.h|sys/|dirent\.h|dlfcn\.h|pthread\.h|signal\.h|poll\.h|netinet/|arpa/|netdb\.h'
forbidden+='|ifaddrs\.h|spawn\.h|execinfo\.h|ucontext\.h|termios\.h|pwd\.h|grp\.h|semaphore\.h|sched\.h|glob\.h'
forbidden+='|fnmatch\.h|libgen\.h|strings\.h|syslog\.h|net/if\.h|link\.h|elf\.h'
forbidden+='|gtk/|gdk/|webkit2/|glib\.h|glib/|gio/|X11/'
forbidden+='|platform/ffmpeg_ptr\.h)'

status=0
fail() {
  # $1: what is wrong; stdin: file:line:text lines.
  local line
  while IFS= read -r line; do
    echo "$line    <- $1"
    status=1
  done
}

sources() {
  git ls-files -- "$@" | grep -E '\.(h|hpp|cpp|cc|c)$' || true
}

# 1. Forbidden headers.
mapfile -t files < <(sources src tests tools bench | grep -vE '^(src/platform|tests/platform|tests/support)/')
if ((${#files[@]})); then
  fail "only the platform layer includes this" < <(grep -nHE "$forbidden" "${files[@]}" || true)
fi

# 2. std::filesystem in game code.
mapfile -t game < <(sources src | grep -v '^src/platform/')
if ((${#game[@]})); then
  fail "game code uses the file layer and the game-path mapper" \
    < <(grep -nHE '#[[:space:]]*include[[:space:]]*<filesystem>|std::filesystem' "${game[@]}" || true)
fi

# 3. Layers, lowest first.
layers="platform 3dmath resource net app 3dlib sound ui ui/controls tables/xls tables/data tables session"
if ((${#game[@]})); then
  fail "a library may not include one above it: use a host set at start-up" < <(
    grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' "${game[@]}" |
      awk -v layers="$layers" '
        function folder(path,   i, best) {  # the deepest listed folder holding path
          best = ""
          for (i = 1; i <= n; ++i)
            if (index(path, names[i] "/") == 1 && length(names[i]) > length(best)) best = names[i]
          return best
        }
        BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
        {
          split($0, parts, ":")
          file = substr(parts[1], 5)  # without "src/"
          match($0, /"[^"]+"/)
          inc = substr($0, RSTART + 1, RLENGTH - 2)
          if (inc ~ /^ui\/(window_ids|ui_msgs|game_requests|login_ids)\.h$/) next
          own = folder(file)
          if (own == "") next
          target = folder(inc)
          if (target == "") {  # an upper folder of ours, or something else entirely
            top = inc; sub(/\/.*/, "", top)
            if (system("test -d src/" top) != 0) next
            print $0 "  (" own " -> " top ")"
          } else if (rank[target] > rank[own]) {
            print $0 "  (" own " -> " target ")"
          }
        }')
fi

if ((status)); then
  echo "check-includes: failed (the rules are at the top of scripts/check-includes.sh)" >&2
else
  echo "check-includes: ok"
fi
exit "$status"
