#!/usr/bin/env bash
# Measures the headless client on the default data folder, as scripts/run.sh
# starts it, split into start-up (launch to the first mode's loop), the first
# frame, and shutdown (the first frame's end to the process's end). Prints
# each run, the median of the runs, and the steps of the median run.
# Usage: scripts/startup-time.sh [runs]   (default 5, after one warm-up run)
# TOLV_STARTUP_BUILD chooses the build folder (default build/startup, Release).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOLV_STARTUP_BUILD:-$root/build/startup}"
runs="${1:-5}"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DTOLV_BUILD_TESTS=OFF
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
cd "$build"
XDG_CONFIG_HOME="$config" TOLV_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  TOLV_CLOSE_AFTER_FRAMES=1 TOLV_STARTUP_TIMES=1 python3 - "$build/tolvaren" "$runs" <<'PY'
import statistics, subprocess, sys, time

program, runs = sys.argv[1], int(sys.argv[2])

def run_once():
    start = time.monotonic_ns() // 1000
    proc = subprocess.run([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, errors="replace")
    end = time.monotonic_ns() // 1000
    marks = []
    for line in proc.stderr.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[0] == "tolv-time:":
            marks.append((int(parts[1]), parts[2]))
    names = {name: t for t, name in marks}
    if proc.returncode != 0 or "CModeMgr::Run" not in names or "first frame" not in names:
        sys.exit("the client did not reach its first frame (exit %d):\n%s" % (proc.returncode, proc.stderr))
    run, frame = names["CModeMgr::Run"], names["first frame"]
    return {"start-up": (run - start) / 1000, "first frame": (frame - run) / 1000,
            "shutdown": (end - frame) / 1000, "to first frame": (frame - start) / 1000,
            "total": (end - start) / 1000, "marks": [(start, "launch (loader, static objects)")] + marks + [(end, "exit")]}

run_once()  # warm-up: page cache, shader caches, the registry store's first write
results = []
for i in range(runs):
    r = run_once()
    results.append(r)
    print("run %d: start-up %8.1f ms  first frame %6.1f ms  shutdown %7.1f ms  to first frame %8.1f ms"
          % (i + 1, r["start-up"], r["first frame"], r["shutdown"], r["to first frame"]))
keys = ["start-up", "first frame", "shutdown", "to first frame", "total"]
print("median of %d: " % runs + "  ".join("%s %.1f ms" % (k, statistics.median(r[k] for r in results)) for k in keys))
median_run = sorted(results, key=lambda r: r["to first frame"])[len(results) // 2]
print("steps of the median run (ms spent from each mark to the next):")
marks = median_run["marks"]
for (t0, name), (t1, _) in zip(marks, marks[1:]):
    print("  %8.1f  %s" % ((t1 - t0) / 1000, name))
PY
