#!/usr/bin/env bash
# Runs the whole client headless in a temporary program folder: a manual
# clock, a close after a few frames; checks the exit code, that no message
# box was shown, the line that says how far the run got and why it ended,
# and that the options (with the window's position) and the window layout
# were saved.
set -euo pipefail
program="$1" build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/config"
cp -r "$build/data" "$build/System" "$work/prog/"
cd "$work/prog"
export TOLV_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
export TOLV_MANUAL_CLOCK=1 TOLV_CLOSE_AFTER_FRAMES=30
set +e
"$program" 2>"$work/stderr"
code=$?
set -e
cat "$work/stderr" >&2
[ "$code" = 0 ] || { echo "exit code $code" >&2; exit 1; }
if grep -q "^\[message box\]" "$work/stderr"; then echo "message boxes were shown" >&2; exit 1; fi
grep -qx "tolvaren: reached the notice; ended: TOLV_CLOSE_AFTER_FRAMES: 30 frames" "$work/stderr" ||
  { echo "no line on how far the run got" >&2; exit 1; }
options="$work/prog/savedata/OptionInfo.lua"
grep -q '^OptionInfoList\["WIDTH"\] = 1024' "$options" || { echo "options not saved" >&2; exit 1; }
grep -q '^OptionInfoList\["Window_XPos"\] = 448' "$options" || { echo "window position not saved" >&2; exit 1; }
grep -q '"Software\\\\Meridox Soft\\\\Tolvaren\\\\UIRectInfo"' "$work/config/tolvaren/local_machine.json" ||
  { echo "window layout not saved" >&2; exit 1; }
echo "client ran and shut down cleanly"
