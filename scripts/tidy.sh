#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy (every finding is an error)
# over the sources a commit changed, or over every source; run by .ci/run.
# Prints each finding once (a header's finding shows up in every unit that
# includes it) and exits 1 when there is one.
#
# Usage: scripts/tidy.sh          the sources changed since HEAD^1, the first
#                                 parent (for a merge: everything it brings),
#                                 or since $TOLV_TIDY_BASE when set; edits not
#                                 yet committed count too
#        scripts/tidy.sh --all    every source of the build (about forty
#                                 minutes on four cores)
#        scripts/tidy.sh FILE...  the given sources
# A changed header is checked through the source beside it (x.h: x.cpp), else
# through one source that includes it. Environment: TOLV_JOBS (default: every
# core), TOLV_TIDY_MAX (default 30; see below), TOLV_TIDY_BUILD (default
# build/tidy).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOLV_TIDY_BUILD:-$root/build/tidy}"
jobs="${TOLV_JOBS:-$(nproc)}"
# clang-tidy parses a unit whole and takes 4 to 8 s for one of ours, so 30
# units are a minute or two on the two cores of CI. A landing that changes
# more (a long branch merged at once) has its first 30 sources checked and
# the others listed as skipped, not failed: the step keeps its time, and
# `scripts/tidy.sh --all` or the skipped files given by name check the rest.
max="${TOLV_TIDY_MAX:-30}"
start=$SECONDS
cd "$root"

# A compile database of our own: the test and clang builds compile the
# sources in unity batches, and clang-tidy needs each source's own command.
# Only configured, never built (the one generated source is skipped below);
# clang as the compiler, so the flags are those clang-tidy understands.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_DEBUG= -DCMAKE_CXX_FLAGS_DEBUG= -DTOLV_DEBUG_INFO=-g0 -DTOLV_PCH=OFF -DTOLV_UNITY=OFF \
  -DTOLV_FUZZ=ON -DTOLV_BUILD_TESTS=ON -DTOLV_BUILD_BENCH=ON >/dev/null
# Every source of the database that is in the repository (a source compiled
# into two targets is listed twice), as a path from the root.
mapfile -t known < <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sed -e 's/^"file": "//' -e 's/"$//' \
  | grep "^$root/" | sed "s|^$root/||" | grep -v '^build' | sort -u)
declare -A isKnown=()
for f in "${known[@]}"; do isKnown["$f"]=1; done
is_known() { [ -n "${isKnown[$1]:-}" ]; }

files=()
if [ "${1:-}" = "--all" ]; then
  files=("${known[@]}")
elif (($# > 0)); then
  for f in "$@"; do
    f="$(realpath --relative-to="$root" "$f")"
    if is_known "$f"; then files+=("$f"); else echo "tidy: $f is not a source of the build" >&2; exit 2; fi
  done
else
  base="${TOLV_TIDY_BASE:-HEAD^1}"
  if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
    echo "tidy: no commit $base to compare with (a shallow clone?); set TOLV_TIDY_BASE or use --all" >&2
    exit 2
  fi
  declare -A picked=()
  while IFS= read -r f; do
    case "$f" in
      *.cpp) [ -f "$f" ] && is_known "$f" && picked["$f"]=1 ;;
      *.h)
        [ -f "$f" ] || continue
        if is_known "${f%.h}.cpp"; then
          picked["${f%.h}.cpp"]=1
        else
          # Headers are included by their path from the root or from src/.
          user="$(printf '%s\n' "${known[@]}" | xargs -d '\n' grep -lF -e "#include \"$f\"" -e "#include \"${f#src/}\"" \
            2>/dev/null | head -n 1 || true)"
          [ -n "$user" ] && picked["$user"]=1
        fi
        ;;
    esac
  done < <(git diff --name-only --diff-filter=AMR "$base" -- src tests tools bench)
  mapfile -t files < <(printf '%s\n' "${!picked[@]}" | sed '/^$/d' | sort)
  if ((${#files[@]} > max)); then
    echo "tidy: ${#files[@]} sources changed; checking the first $max, skipping:"
    printf '  %s\n' "${files[@]:max}"
    files=("${files[@]:0:max}")
  fi
fi
if ((${#files[@]} == 0)); then
  echo "tidy: no changed source to check"
  exit 0
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The header filter names this clone's folders: the one in .clang-tidy, for
# editors, cannot know where the repository lies.
export TIDY_OUT="$out" TIDY_BUILD="$build" TIDY_ROOT="$root"
unit() {
  local log="$TIDY_OUT/${1//\//_}.log"
  clang-tidy -p "$TIDY_BUILD" --quiet --header-filter="^$TIDY_ROOT/(src|tests|tools|bench)/" "$TIDY_ROOT/$1" \
    >"$log" 2>&1 || echo "$1" >"$log.failed"
}
export -f unit
printf '%s\n' "${files[@]}" | xargs -d '\n' -n 1 -P "$jobs" bash -c 'unit "$1"' _
# A finding is its first line and the notes and source lines under it; the
# same first line from another unit is the same finding.
findings="$(awk -v count="$out/count" '
  FNR == 1 { keep = 1 }
  /^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$/ { next }
  /^\/.*:[0-9]+:[0-9]+: (warning|error): / { keep = !($0 in seen); seen[$0] = 1; if (keep) n++ }
  keep { print }
  END { print n + 0 >count }' "$out"/*.log)"
n="$(cat "$out/count")"
mapfile -t failed < <(find "$out" -name '*.failed' -exec cat {} +)
if ((n > 0)); then
  printf '%s\n' "$findings"
  echo "tidy: $n findings in ${#files[@]} sources checked ($((SECONDS - start)) s); fix them, or silence one with"
  echo "      // NOLINT(check) and the reason (see .clang-tidy)"
  exit 1
elif ((${#failed[@]} > 0)); then
  printf '%s\n' "$findings"
  echo "tidy: clang-tidy failed without a finding on: ${failed[*]}"
  exit 1
fi
echo "tidy: ${#files[@]} sources clean ($((SECONDS - start)) s)"
