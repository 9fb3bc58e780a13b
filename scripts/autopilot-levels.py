#!/usr/bin/env python3
"""Plays levels under the autopilot, headless, and reports each level's time used.

    scripts/autopilot-levels.py [--kerbside PROGRAM] [--levels 1-20] [--jobs N] [--limit 0.85]

Levels play one per core at once unless --jobs says otherwise.

Each level is one run of `kerbside --headless --level N --autopilot --report json`. A level
fails when it does not end "completed" or uses more than --limit of its countdown. The last
line gives the game seconds played per wall second of the runs (each run's whole process,
start-up included): run it on one core with --jobs 1 for the figure a player's machine sees,
e.g. `taskset -c 2 scripts/autopilot-levels.py --kerbside build/release/app/kerbside --jobs 1`.
The benchmark `BM_AutopilotAllLevels` (`taskset -c 2 build/release/bench/kerbside_bench
--benchmark_filter=BM_AutopilotAllLevels`) plays the same 20 levels one after another in one
process, as the game does, and gives the figure with and without the level builds.
The exit status is 0 when every level passed.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import time

# Longer than the longest countdown: the run ends with the level, this only guards a hang.
GUARD_SECONDS = 400


def parse_levels(text):
    levels = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        levels += range(int(first), int(last or first) + 1)
    return levels


def play(kerbside, level):
    """One level's run: its report (or an "error" explaining why there is none) and wall time."""
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory(prefix="kerbside-autopilot-") as data:
        started = time.monotonic()
        run = subprocess.run([kerbside, "--headless", "--level", str(level), "--autopilot", "--max-seconds",
                              str(GUARD_SECONDS), "--report", "json", "--data-dir", data],
                             capture_output=True, text=True, env=env)
        wall = time.monotonic() - started
    reports = [line for line in run.stdout.splitlines() if line.startswith("{")]
    if run.returncode != 0 or not reports:
        tail = (run.stderr.strip().splitlines() or ["no output"])[-1]
        return {"level": level, "error": f"exit status {run.returncode}: {tail}"}, wall
    return json.loads(reports[-1]), wall


def verdict(report, limit):
    """The line for one level and whether it passed."""
    level = report["level"]
    if "error" in report:
        return f"level {level:2}: FAIL, no report ({report['error']})", False
    countdown, left = report["countdown"], report["seconds_left"]
    used = countdown - left
    share = used / countdown
    line = (f"level {level:2}: {report['result']:9}  used {used:3} s of {countdown:3} ({share:4.0%})  "
            f"stations {report['stations_served']}")
    if report["result"] != "completed":
        return f"{line}  FAIL: not completed, stopped at {[round(v, 1) for v in report['where']]}", False
    if share > limit:
        return f"{line}  FAIL: over {limit:.0%} of the countdown", False
    return line, True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kerbside", default="build/release/app/kerbside", help="the game program")
    parser.add_argument("--levels", default="1-20", help="levels to play, e.g. 1-10 or 2,4,7")
    parser.add_argument("--jobs", type=int, default=0, help="levels played at once (0: one per core it may use)")
    parser.add_argument("--limit", type=float, default=0.85, help="largest share of the countdown a level may use")
    args = parser.parse_args()

    levels = parse_levels(args.levels)
    jobs = args.jobs if args.jobs > 0 else len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda n: play(args.kerbside, n), levels))
    passed, game, wall = True, 0.0, 0.0
    for report, seconds in results:
        line, ok = verdict(report, args.limit)
        print(line, flush=True)
        passed &= ok
        game += report.get("game_seconds", 0.0)
        wall += seconds
    print(f"{len(levels)} levels: {game:.0f} game seconds in {wall:.1f} wall seconds of runs, "
          f"{game / wall if wall else 0.0:.1f} game seconds per wall second")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
