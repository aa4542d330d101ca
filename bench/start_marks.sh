#!/usr/bin/env bash
# Where the time to the first frame goes, stretch by stretch, for the game, the bare window and the
# bare window drawing one picture (and another build's game with BEFORE set to its window_idle), on
# one Xvfb display: RUNS rounds (default 21), each in a fresh random order, every program run with
# bench/start_marks.c loaded, PAUSE seconds (default 0.3) after the one before
# (bench/start_rounds.sh). Prints the median of each stretch for every program, then the median
# over the rounds of each program's stretch less the bare window's in the same round.
#   bench/start_marks.sh [BUILD_DIR]
# Needs Xvfb (Debian package xvfb) and python3.
set -euo pipefail
build=${1:-build}
game="$build/bench/window_idle"
bare="$build/bench/bare_window"
marks="$build/bench/libstart_marks.so"
source "$(dirname "$0")/xvfb.sh" 1280x1024 "$game" "$bare"
source "$(dirname "$0")/start_rounds.sh"
[ -f "$marks" ] || { echo "no $marks: build with the benchmarks first" >&2; exit 1; }
marks=$(realpath "$marks")

lines=$(mktemp)
trap 'rm -f "$lines"; xvfb_stop' EXIT
# A run that printed no marks (it failed) is left out and counted.
marked() {
  local round=$1 mode=$2 line
  shift 2
  line=$(ESCAPE_T0=$EPOCHREALTIME SDL_AUDIODRIVER=dummy LD_PRELOAD="$marks" "$@" 0 2>&1 >/dev/null | grep '^start_marks ' || true)
  if [ -n "$line" ]; then echo "$round $mode ${line#start_marks }"; else echo "$mode gave no marks in round $round" >&2; fi
}
start_rounds "${RUNS:-21}" marked >"$lines"

python3 - "$lines" <<'PY'
import collections, statistics, sys
rounds = collections.defaultdict(dict)
for line in open(sys.argv[1]):
    words = line.split()
    rounds[words[0]][words[1]] = {k: float(v) for k, v in (w.split("=") for w in words[2:])}
stretches = [("exec to main", None, "main"), ("main to SDL_Init", "main", "init<"), ("SDL_Init", "init<", "init>"),
             ("to the window", "init>", "window<"), ("window", "window<", "window>"),
             ("to the renderer", "window>", "renderer<"), ("renderer", "renderer<", "renderer>"),
             ("to the first present", "renderer>", "present<"), ("first present", "present<", "present>"),
             ("exec to first frame", None, "present>")]
programs = [p for p in ("game", "before", "wait", "picture") if any(p in r for r in rounds.values())]
def span(m, a, b):
    return m[b] - (m[a] if a else 0) if b in m and (a is None or a in m) else None
def med(values):
    values = [v for v in values if v is not None]
    return "%8.1f" % statistics.median(values) if values else "%8s" % "-"
print("%-22s" % "median, ms" + "".join("%10s" % p for p in programs) + "   " + "".join("%15s" % (p + " - wait") for p in programs if p != "wait"))
for name, a, b in stretches:
    row = "%-22s" % name + "".join("  " + med(span(r[p], a, b) for r in rounds.values() if p in r) for p in programs)
    row += "   " + "".join("       " + med(span(r[p], a, b) - span(r["wait"], a, b) for r in rounds.values()
                                     if p in r and "wait" in r and span(r[p], a, b) is not None and span(r["wait"], a, b) is not None)
                           for p in programs if p != "wait")
    print(row)
print("rounds:", len(rounds))
PY
