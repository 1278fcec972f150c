#!/usr/bin/env bash
# What a clean CI run costs on a small machine: clones the repository afresh,
# runs .ci/run pinned to two cores with the compiler cache disabled, and prints
# the wall and CPU (user + system) time of the build and of the tests apart.
#
# Usage: scripts/ci-cost.sh [git ref]   (default: HEAD; only committed work is
# measured). Environment: TOLV_CI_CPUS (default 0,1) the cores to pin to,
# TOLV_CI_KEEP=1 keeps the clone and its log in /tmp.
#
# CPU time varies less than wall time when the machine is shared; the load
# average is printed before and after for the same reason.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ref="${1:-HEAD}"
cpus="${TOLV_CI_CPUS:-0,1}"
work="$(mktemp -d /tmp/tolv-ci-cost.XXXXXX)"
if [ "${TOLV_CI_KEEP:-0}" != 1 ]; then trap 'rm -rf "$work"' EXIT; fi

git clone -q --no-local "$root" "$work/repo"
git -C "$work/repo" checkout -q --detach "$(git -C "$root" rev-parse "$ref")"
echo "ci-cost: $(git -C "$work/repo" log --oneline -1) on cores $cpus, ccache off"
echo "ci-cost: load before: $(uptime)"

tick="$(getconf CLK_TCK)"
# User and system ticks of a process's reaped children (fields 16 and 17 of
# /proc/PID/stat; the command name holds no spaces here).
child_ticks() { local s; read -r -a s <"/proc/$1/stat" || return 1; echo $(( s[15] + s[16] )); }
now() { date +%s.%N; }
fmt() { awk -v s="$1" 'BEGIN { printf "%d min %04.1f s", s / 60, s - 60 * int(s / 60) }'; }

log="$work/ci.log"
fifo="$work/out"
mkfifo "$fifo"
before="$(child_ticks $$)"
start="$(now)"
(cd "$work/repo" && exec env CCACHE_DISABLE=1 taskset -c "$cpus" .ci/run) >"$fifo" 2>&1 &
ci=$!

# ctest's first line ("Test project ...") ends the build. By then the build's
# processes are reaped, so .ci/run's child (scripts/test.sh) holds their CPU.
build_end="" build_ticks=""
while IFS= read -r line; do
  printf '%s\n' "$line" >>"$log"
  if [ -z "$build_end" ] && [[ "$line" == "Test project "* ]]; then
    build_end="$(now)"
    build_ticks=0
    for p in $(pgrep -P "$ci"); do
      t="$(child_ticks "$p")" && build_ticks=$(( build_ticks + t ))
    done
    # Said at once, so a failing or interrupted test step still leaves the
    # build's figure behind.
    echo "ci-cost: build done: wall $(awk -v a="$start" -v b="$build_end" 'BEGIN { printf "%.0f s", b - a }')," \
      "cpu $(awk -v t="$build_ticks" -v k="$tick" 'BEGIN { printf "%.1f min", t / k / 60 }')"
  fi
done <"$fifo"
set +e
wait "$ci"
code=$?
set -e
end="$(now)"
total_ticks=$(( $(child_ticks $$) - before ))

echo "ci-cost: load after:  $(uptime)"
if [ "$code" != 0 ]; then
  tail -n 60 "$log"
  echo "ci-cost: .ci/run failed with code $code (log: $log)"
  trap - EXIT
  exit "$code"
fi
[ -n "$build_end" ] || { echo "ci-cost: no ctest output seen (log: $log)"; trap - EXIT; exit 1; }
grep -E '^[0-9]+% tests passed|^Total Test time' "$log" || true
cpu() { awk -v t="$1" -v k="$tick" 'BEGIN { printf "%.1f min", t / k / 60 }'; }
build_wall="$(awk -v a="$start" -v b="$build_end" 'BEGIN { print b - a }')"
test_wall="$(awk -v a="$build_end" -v b="$end" 'BEGIN { print b - a }')"
total_wall="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
echo "ci-cost: build  wall $(fmt "$build_wall")  cpu $(cpu "$build_ticks")"
echo "ci-cost: tests  wall $(fmt "$test_wall")  cpu $(cpu $(( total_ticks - build_ticks )))"
echo "ci-cost: total  wall $(fmt "$total_wall")  cpu $(cpu "$total_ticks")"
