#!/usr/bin/env bash
# The walk in the room's window (bench/window_walk) beside the bare SDL2 window, on one Xvfb display:
# RUNS rounds (default 3), each running, in a fresh random order, the bare window's peak memory
# (/usr/bin/time, SDL's dummy sound driver), the same for the bare window drawing one picture (what
# the renderer pages in to draw any texture), and the walk with the dummy driver and with none. With
# BEFORE set to another build folder, its walk runs in every round too. Prints every figure of every
# run (and each walk's costliest turns, where the build prints them), then the median of each figure
# by program and sound.
#   [BEFORE=OTHER_BUILD] [RUNS=3] bench/window_walk.sh [BUILD_DIR]
# Needs Xvfb (Debian package xvfb) and GNU time.
set -euo pipefail
build=${1:-build}
walks=("$build/bench/window_walk")
[ -n "${BEFORE:-}" ] && walks+=("$BEFORE/bench/window_walk")
source "$(dirname "$0")/xvfb.sh" 1280x1024 "${walks[@]}" "$build/bench/bare_window"
lines=$(mktemp)
trap 'xvfb_stop; rm -f "$lines"' EXIT

# Each figure of a run as "LABEL SOUND NAME VALUE".
walk() {
  local label=$1 sound=$2 program=$3
  SDL_AUDIODRIVER=$sound "$program" 2>/dev/null | awk -v p="$label $sound" '
    $1 == "costly" { print p, $0; next }
    { key = $1 ($1 == "tap" || $1 == "memory" ? "." $2 : "") }
    { for (i = 2; i <= NF; ++i) if (split($i, kv, "=") == 2) print p, key "." kv[1], kv[2] }'
}
labels="bare bare-picture now-dummy now-none${BEFORE:+ before-dummy before-none}"
# Peak memory of the bare window in MODE, in MB.
bare() {
  SDL_AUDIODRIVER=dummy /usr/bin/time -f %M "$build/bench/bare_window" "$1" 2 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}
for _ in $(seq "${RUNS:-3}"); do
  for label in $(printf '%s\n' $labels | shuf); do
    case $label in
      bare) echo "bare dummy peak_mb $(bare wait)" ;;
      bare-picture) echo "bare-picture dummy peak_mb $(bare picture)" ;;
      now-*) walk now "${label#now-}" "$build/bench/window_walk" ;;
      before-*) walk before "${label#before-}" "$BEFORE/bench/window_walk" ;;
    esac
  done | tee -a "$lines"
done
echo "medians:"
awk '$3 != "costly"' "$lines" | sort -k1,3 -k4,4g | awk '
  { key = $1 " " $2 " " $3 }
  key != last && last != "" { print last, v[int((n + 1) / 2)]; n = 0 }
  { v[++n] = $4; last = key }
  END { if (n) print last, v[int((n + 1) / 2)] }'
