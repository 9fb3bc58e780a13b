#!/usr/bin/env bash
# Nightly soak (not in CI): plays every level headless under ASan and UBSan for an hour of
# game frames each and fails on any sanitizer finding, a non-zero exit, or resident memory
# growing more than 10 % from the warmed-up level to the end of the run.
#
#   scripts/soak.sh                      every level, 3600 s of 1/60 s frames each
#   SOAK_SECONDS=120 SOAK_LEVELS="1 11" scripts/soak.sh
#
# SOAK_JOBS levels run at once (default 2). Memory is sampled once a second; the baseline is
# the sample a quarter of the way through, and never before SOAK_WARMUP_S seconds (default 90:
# start-up, the level and the sanitizers' caches take about 40 s to settle under ASan), or
# half-way in a shorter run; it is compared with the highest sample of the last quarter.
# ASan's quarantine of freed memory is kept small, so its filling up is not read as growth.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${SOAK_SECONDS:-3600}
levels=${SOAK_LEVELS:-$(seq -s ' ' 1 20)}
jobs=${SOAK_JOBS:-2}
warmup=${SOAK_WARMUP_S:-90}
frames=$((seconds * 60))
out=${SOAK_OUT:-build/soak}

cmake --preset asan >/dev/null
cmake --build --preset asan -j 4 --target kerbside
program=build/asan/app/kerbside
rm -rf "${out}"
mkdir -p "${out}"

export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:thread_local_quarantine_size_kb=256"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Plays one level and writes its figures to <out>/level-N.result ("ok ..." or "FAIL ...").
soak_level() {
  local level=$1 dir="${out}/level-$1"
  mkdir -p "${dir}"
  local started=${SECONDS}
  "${program}" --headless --level "${level}" --frames "${frames}" --report json --data-dir "${dir}/data" \
    >"${dir}/report.json" 2>"${dir}/stderr.log" &
  local pid=$!
  : >"${dir}/rss.kb"
  while kill -0 "${pid}" 2>/dev/null; do
    awk '/^VmRSS:/ {print $2}' "/proc/${pid}/status" 2>/dev/null >>"${dir}/rss.kb" || true
    sleep 1
  done
  local status=0
  wait "${pid}" || status=$?
  local wall=$((SECONDS - started))
  local figures
  figures=$(awk -v warmup="${warmup}" '{ rss[NR] = $1 } END {
      if (NR < 4) { print "samples=" NR " base=0 peak=0 growth=0"; exit }
      at = int(NR / 4); if (at < warmup) at = warmup; if (at > int(NR / 2)) at = int(NR / 2)
      base = rss[at]; peak = 0
      for (i = int(3 * NR / 4); i <= NR; ++i) if (rss[i] > peak) peak = rss[i]
      printf "samples=%d base_kb=%d peak_kb=%d growth=%.1f%%\n", NR, base, peak, (peak - base) * 100 / base
    }' "${dir}/rss.kb")
  local verdict=ok
  if [[ ${status} -ne 0 ]]; then verdict="FAIL exit ${status}"; fi
  if grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "${dir}/stderr.log"; then verdict="FAIL sanitizer finding"; fi
  if awk -v f="${figures}" 'BEGIN { split(f, a, "growth="); exit !(a[2] + 0 > 10) }'; then verdict="FAIL memory grew"; fi
  echo "${verdict} level=${level} wall_s=${wall} ${figures} $(cat "${dir}/report.json")" >"${out}/level-${level}.result"
}

running=0
for level in ${levels}; do
  soak_level "${level}" &
  running=$((running + 1))
  if [[ ${running} -ge ${jobs} ]]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for level in ${levels}; do
  cat "${out}/level-${level}.result"
  grep -q '^ok' "${out}/level-${level}.result" || status=1
done
exit "${status}"
