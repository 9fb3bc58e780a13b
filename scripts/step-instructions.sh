#!/usr/bin/env bash
# Instructions per physics step of one benchmark, counted by callgrind (stable on a busy machine).
# Usage: scripts/step-instructions.sh BM_WheelBus/6 [min seconds]   (needs the release build and valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/release/bench/kerbside_bench
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --benchmark_filter="^$1\$" \
  --benchmark_min_time="${2:-0.5}" >/dev/null 2>&1
python3 - "$out" <<'PY'
import re, sys
names, calls, cost = {}, 0, 0
lines = open(sys.argv[1]).read().split('\n')
for i, line in enumerate(lines):
    m = re.match(r'^c?fn=\((\d+)\)(?: (.*))?$', line)
    if not m:
        continue
    if m.group(2):
        names[m.group(1)] = m.group(2)
    if line.startswith('cfn=') and 'DynamicsWorld::Step' in names.get(m.group(1), ''):
        calls += int(lines[i + 1].split('calls=')[1].split()[0])
        cost += int(lines[i + 2].split()[-1])
print(f"{calls} steps, {cost / max(calls, 1):.0f} instructions per step")
PY
