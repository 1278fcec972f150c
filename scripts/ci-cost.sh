#!/usr/bin/env bash
# What a clean CI run costs on a small machine: clones the repository afresh,
# runs .ci/run pinned to two cores with the compiler cache disabled, and prints
# the wall and CPU (user + system) time of its steps: the include check and
# the clang step together, the build, the tests; then the slowest compiler
# runs and tests.
#
# Usage: scripts/ci-cost.sh [git ref]            one ref (default: HEAD)
#        scripts/ci-cost.sh <before> <after>     two refs side by side
# Only committed work is measured. Two refs run at the same time on two core
# pairs, so both see the same load on the machine, and the figures are
# printed in two columns. Environment: TOLV_CI_CPUS (default 0,1) the cores
# of the first ref, TOLV_CI_CPUS2 (default 2,3) those of the second,
# TOLV_CI_KEEP=1 keeps the clones and their logs in /tmp.
#
# CPU time varies less than wall time when the machine is shared; the load
# average is printed before, during (the mean of a sample each 30 s) and
# after for the same reason.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if (($# > 2)); then
  echo "usage: scripts/ci-cost.sh [git ref] | <before ref> <after ref>" >&2
  exit 2
fi
refs=("${@:-HEAD}")
cpus=("${TOLV_CI_CPUS:-0,1}" "${TOLV_CI_CPUS2:-2,3}")
work="$(mktemp -d /tmp/tolv-ci-cost.XXXXXX)"
keep="${TOLV_CI_KEEP:-0}"
sampler=""
cleanup() {
  if [ -n "$sampler" ]; then kill "$sampler" 2>/dev/null || true; fi
  if [ "$keep" != 1 ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

tick="$(getconf CLK_TCK)"
# User and system ticks of a process's reaped children (fields 16 and 17 of
# /proc/PID/stat; the command name holds no spaces here).
child_ticks() { local s; read -r -a s <"/proc/$1/stat" || return 1; echo $(( s[15] + s[16] )); }
now() { date +%s.%N; }
fmt() { awk -v s="$1" 'BEGIN { printf "%d min %04.1f s", s / 60, s - 60 * int(s / 60) }'; }
cpu() { awk -v t="$1" -v k="$tick" 'BEGIN { printf "%.1f min", t / k / 60 }'; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

# measure <ref> <cores> <folder>: one clean run; its log is <folder>/ci.log,
# its figures <folder>/result (name=value lines).
measure() {
  local ref="$1" cores="$2" dir="$3" tag="$4"
  local log="$dir/ci.log" fifo="$dir/out" line start ci before t p code
  local clang_end="" build_end="" build_ticks="" early_ticks="" self=$BASHPID
  mkdir -p "$dir"
  git clone -q --no-local "$root" "$dir/repo"
  git -C "$dir/repo" checkout -q --detach "$(git -C "$root" rev-parse "$ref")"
  echo "ci-cost:$tag $(git -C "$dir/repo" log --oneline -1) on cores $cores, ccache off"
  mkfifo "$fifo"
  before="$(child_ticks "$self")"
  start="$(now)"
  (cd "$dir/repo" && exec env CCACHE_DISABLE=1 taskset -c "$cores" .ci/run) >"$fifo" 2>&1 &
  ci=$!
  # The clang step's line ends the include check and the clang step; ctest's
  # first line ("Test project ...") ends the build. By then the build's
  # processes are reaped, so .ci/run's child (scripts/test.sh) holds their
  # CPU, and .ci/run itself that of the two steps before.
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [ -z "$clang_end" ] && [[ "$line" == "clang: "* ]]; then
      clang_end="$(now)"
    elif [ -z "$build_end" ] && [[ "$line" == "Test project "* ]]; then
      build_end="$(now)"
      early_ticks="$(child_ticks "$ci")"
      build_ticks=0
      for p in $(pgrep -P "$ci"); do
        t="$(child_ticks "$p")" && build_ticks=$(( build_ticks + t ))
      done
      # Said at once, so a failing or interrupted test step still leaves the
      # build's figure behind.
      echo "ci-cost:$tag build done: wall $(fmt "$(since "$start" "$build_end")")," \
        "cpu $(cpu "$build_ticks")"
    fi
  done <"$fifo"
  set +e
  wait "$ci"
  code=$?
  set -e
  local end total_ticks
  end="$(now)"
  total_ticks=$(( $(child_ticks "$self") - before ))
  {
    echo "code=$code"
    echo "commit=$(git -C "$dir/repo" log --format=%h -1)"
    if [ -n "$build_end" ]; then
      [ -n "$clang_end" ] || clang_end="$start"
      echo "clang_wall=$(since "$start" "$clang_end") clang_ticks=$early_ticks"
      echo "build_wall=$(since "$clang_end" "$build_end") build_ticks=$build_ticks"
      echo "tests_wall=$(since "$build_end" "$end") tests_ticks=$(( total_ticks - build_ticks - early_ticks ))"
    fi
    echo "total_wall=$(since "$start" "$end") total_ticks=$total_ticks"
  } >"$dir/result"
}

# slowest <folder>: the compiler runs and tests that took longest.
slowest() {
  local dir="$1"
  echo "ci-cost: slowest compiler runs of the build (s):"
  awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' \
    "$dir/repo/build/test/.ninja_log" 2>/dev/null | sort -rn | head -n 8 || true
  echo "ci-cost: slowest tests (s):"
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$dir/ci.log" |
    sort -rn | head -n 8 | awk '{ printf "%8.1f  %s\n", $1, $2 }' || true
}

echo "ci-cost: load before: $(load)"
while sleep 30; do load | cut -d' ' -f1; done >"$work/load" &
sampler=$!
pids=()
for i in "${!refs[@]}"; do
  tag=""
  ((${#refs[@]} == 1)) || tag=" [${refs[$i]}]"
  measure "${refs[$i]}" "${cpus[$i]}" "$work/run$i" "$tag" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
kill "$sampler" 2>/dev/null || true
sampler=""
mean="$(awk '{ s += $1; n++ } END { if (n) printf "%.2f", s / n; else print "-" }' "$work/load")"
echo "ci-cost: load after: $(load); mean load during the run: $mean (of $(nproc) cores)"
((status == 0)) || { echo "ci-cost: a measurement failed to run (log: $work)"; trap - EXIT; exit 1; }

failed=0
for i in "${!refs[@]}"; do
  code="$(sed -n 's/^code=//p' "$work/run$i/result")"
  if [ "$code" != 0 ]; then
    tail -n 60 "$work/run$i/ci.log"
    echo "ci-cost: .ci/run of ${refs[$i]} failed with code $code (log: $work/run$i/ci.log)"
    failed=1
  elif ! grep -q '^build_wall=' "$work/run$i/result"; then
    echo "ci-cost: no ctest output seen for ${refs[$i]} (log: $work/run$i/ci.log)"
    failed=1
  fi
done
if ((failed)); then trap - EXIT; exit 1; fi

# One row per step, one column per ref.
value() { tr ' ' '\n' <"$work/run$1/result" | sed -n "s/^$2=//p"; }
row() {
  local label="$1" step="$2" i out=""
  for i in "${!refs[@]}"; do
    out+="$(printf '  wall %-13s cpu %-10s' "$(fmt "$(value "$i" "${step}_wall")")" "$(cpu "$(value "$i" "${step}_ticks")")")"
  done
  printf 'ci-cost: %-14s%s\n' "$label" "$out"
}
for i in "${!refs[@]}"; do
  echo "ci-cost: ${refs[$i]} ($(value "$i" commit), cores ${cpus[$i]}):"
  grep -E '^[0-9]+% tests passed|^Total Test time' "$work/run$i/ci.log" || true
  slowest "$work/run$i"
done
header=""
for i in "${!refs[@]}"; do header+="$(printf '  %-38s' "${refs[$i]} ($(value "$i" commit))")"; done
printf 'ci-cost: %-14s%s\n' "" "$header"
row "checks+clang" clang
row "build" build
row "tests" tests
row "total" total
