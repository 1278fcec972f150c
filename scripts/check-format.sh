#!/usr/bin/env bash
# Checks that every C++ source and header of the repository is laid out as
# .clang-format says; run by .ci/run. Prints each file that differs and exits 1
# when there is one. To lay a file out: clang-format -i <file>.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="${TOLV_JOBS:-$(nproc)}"
# --Werror turns each difference into an error that names the file and line;
# only the file names are printed, once each.
if ! out="$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$jobs" -n 100 clang-format --dry-run --Werror 2>&1)"; then
  echo "These files are not laid out as .clang-format says (clang-format -i <file>):"
  grep -o '^[^:]*\.\(cpp\|h\):' <<<"$out" | sort -u | sed 's/:$//; s/^/  /'
  exit 1
fi
