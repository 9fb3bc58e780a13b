#!/usr/bin/env bash
# Installs what is missing, builds the debug and sanitizer trees and runs every test in both.
# Pass CTest arguments to narrow the run, e.g. `scripts/test.sh -L physics`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
for preset in dev asan; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
done

# GL drivers keep a few hundred bytes alive at exit; everything else runs with leak checks on.
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
status=0
for preset in dev asan; do
  echo "== ${preset}: tests"
  ctest --preset "${preset}" -j "${jobs}" "$@" || status=1
done
exit "${status}"
