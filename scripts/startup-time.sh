#!/usr/bin/env bash
# Measures the headless client on the default data folder, as scripts/run.sh
# starts it, split into start-up (launch to the first mode's loop, with the
# launch itself apart: the loader and the static objects, up to the program's
# first mark), the first frame, and shutdown (the first frame's end to the
# process's end), with the CPU time of the whole run (user and system, every
# thread). Prints each run, the median of the runs, the steps of the median
# run and the load average before and after.
#
# Usage: scripts/startup-time.sh [runs]            (default 5, after one warm-up run)
#        scripts/startup-time.sh --pair <ref> [runs]
# The pair mode builds a Release of <ref> as well (in a detached worktree of
# its own) and runs the two programs alternately, so that both see the same
# load, then prints both medians and their ratios (this tree over <ref>).
# Compare figures within one run only: on a loaded machine the wall times
# grow with the load; the CPU times much less.
#
# TOLV_STARTUP_BUILD chooses the build folder of this tree (default
# build/startup, Release); TOLV_STARTUP_REF_TREE the worktree of <ref>
# (default build/startup-ref/tree, made with `git worktree add --detach`; remove
# it with `git worktree remove`) and TOLV_STARTUP_REF_BUILD its build folder
# (default <tree>/build/startup).
# TOLV_STARTUP_CPUS pins the runs to these cores (taskset list, e.g. 4-7).
# Extra CMake options for both builds: TOLV_STARTUP_CMAKE (e.g.
# "-DCMAKE_CXX_FLAGS_RELEASE=-O1" for a quicker build on a busy machine).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOLV_STARTUP_BUILD:-$root/build/startup}"
ref=""
if [ "${1:-}" = "--pair" ]; then
  ref="${2:?--pair needs a git ref}"
  shift 2
fi
runs="${1:-5}"
# shellcheck disable=SC2206
extra=(${TOLV_STARTUP_CMAKE:-})
# Only the program and its data folder: a build folder of benches stays as it is.
build_program() {
  cmake -S "$2" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLV_BUILD_TESTS=OFF "${extra[@]}" >/dev/null
  cmake --build "$1" -j "${TOLV_JOBS:-$(nproc)}" --target tolvaren default_data
}
build_program "$build" "$root"
programs=("$build")
if [ -n "$ref" ]; then
  tree="${TOLV_STARTUP_REF_TREE:-$root/build/startup-ref/tree}"
  commit="$(git -C "$root" rev-parse --verify "$ref^{commit}")"
  if [ ! -d "$tree" ]; then
    git -C "$root" worktree add --detach "$tree" "$commit" >/dev/null
  elif [ "$(git -C "$tree" rev-parse HEAD)" != "$commit" ]; then
    echo "$tree holds $(git -C "$tree" rev-parse --short HEAD), not $ref" >&2
    exit 1
  fi
  ref_build="${TOLV_STARTUP_REF_BUILD:-$tree/build/startup}"
  build_program "$ref_build" "$tree"
  programs=("$ref_build" "$build")
fi
pin=()
if [ -n "${TOLV_STARTUP_CPUS:-}" ]; then pin=(taskset -c "$TOLV_STARTUP_CPUS"); fi
export TOLV_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOLV_CLOSE_AFTER_FRAMES=1 TOLV_STARTUP_TIMES=1
python3 - "$runs" "${ref:-}" "${pin[@]}" -- "${programs[@]}" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

runs, ref = int(sys.argv[1]), sys.argv[2]
split = sys.argv.index("--")
pin, folders = sys.argv[3:split], sys.argv[split + 1:]
names = (["ref " + ref, "this tree"] if ref else ["this tree"])

def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])

def run_once(folder, config):
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    start = time.monotonic_ns() // 1000
    proc = subprocess.Popen(pin + [os.path.join(folder, "tolvaren")], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    end = time.monotonic_ns() // 1000
    proc.returncode = os.waitstatus_to_exitcode(status)
    marks = []
    for line in err.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[0] in ("tolv-time:", "tolv-time") and parts[1].isdigit():
            marks.append((int(parts[1]), parts[2]))
    seen = {name: t for t, name in marks}
    if proc.returncode != 0 or "CModeMgr::Run" not in seen or "first frame" not in seen:
        sys.exit("%s did not reach its first frame (exit %d):\n%s" % (folder, proc.returncode, err))
    run, frame = seen["CModeMgr::Run"], seen["first frame"]
    return {"launch": (marks[0][0] - start) / 1000 if marks else 0.0,
            "start-up": (run - start) / 1000, "first frame": (frame - run) / 1000,
            "to first frame": (frame - start) / 1000, "shutdown": (end - frame) / 1000,
            "total": (end - start) / 1000, "cpu": (usage.ru_utime + usage.ru_stime) * 1000,
            "marks": [(start, "launch (loader, static objects)")] + marks + [(end, "exit")]}

configs = [tempfile.mkdtemp() for _ in folders]
try:
    print("load average before: %s" % load())
    for folder, config in zip(folders, configs):
        run_once(folder, config)  # warm-up: page cache, the registry store's first writes
    results = [[] for _ in folders]
    for i in range(runs):
        for n, (folder, config) in enumerate(zip(folders, configs)):
            r = run_once(folder, config)
            results[n].append(r)
            print("run %d %-12s launch %6.1f  start-up %7.1f  first frame %6.1f  to first frame %7.1f  "
                  "shutdown %6.1f  total %7.1f  cpu %7.1f ms" % (i + 1, names[n], r["launch"], r["start-up"],
                                                                 r["first frame"], r["to first frame"], r["shutdown"],
                                                                 r["total"], r["cpu"]))
    print("load average after: %s" % load())
    keys = ["launch", "start-up", "first frame", "to first frame", "shutdown", "total", "cpu"]
    medians = []
    for n, name in enumerate(names):
        m = {k: statistics.median(r[k] for r in results[n]) for k in keys}
        medians.append(m)
        print("median of %d, %s: " % (runs, name) + "  ".join("%s %.1f ms" % (k, m[k]) for k in keys))
    if len(medians) == 2:
        print("this tree over ref: " + "  ".join("%s %.2fx" % (k, medians[1][k] / max(medians[0][k], 1e-9))
                                                 for k in keys))
    for n, name in enumerate(names):
        median_run = sorted(results[n], key=lambda r: r["total"])[len(results[n]) // 2]
        print("steps of the median run, %s (ms from each mark to the next):" % name)
        marks = median_run["marks"]
        for (t0, step), (t1, _) in zip(marks, marks[1:]):
            print("  %8.1f  %s" % ((t1 - t0) / 1000, step))
finally:
    for config in configs:
        shutil.rmtree(config, ignore_errors=True)
PY
