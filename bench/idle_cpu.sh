#!/usr/bin/env bash
# The game's room left alone in a window, side by side with two bare SDL2 windows, on one Xvfb
# display in the same run: CPU time over SECONDS (default 60) and time to the first frame.
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
# Needs Xvfb (Debian package xvfb). Sound goes to SDL's dummy device.
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
program="$build/bench/window_idle"
[ -x "$program" ] || { echo "no $program: build with the benchmarks first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY=$display SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
out=$(mktemp -d)
pids=()
for mode in game wait poll; do
  ESCAPE_T0=$EPOCHREALTIME "$program" "$mode" "$seconds" >"$out/$mode" 2>"$out/$mode.err" &
  pids+=($!)
done
wait "${pids[@]}"
for mode in game wait poll; do cat "$out/$mode" "$out/$mode.err"; done
rm -rf "$out"

# Time to the first frame: the game and the bare window one after the other, RUNS times each.
runs=${RUNS:-15}
firsts=$(mktemp)
for _ in $(seq "$runs"); do
  for mode in game wait; do ESCAPE_T0=$EPOCHREALTIME "$program" "$mode" 0; done
done >"$firsts"
median() { grep "^$1 " "$firsts" | sed 's/.*first_frame_ms=\([0-9.]*\).*/\1/' | sort -n | awk '{ v[NR] = $1 }
  END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game=$(median game)
bare=$(median wait)
rm -f "$firsts"
echo "first frame, median of $runs runs: game $game ms, bare window $bare ms, ratio $(awk -v g="$game" -v b="$bare" 'BEGIN { printf "%.2f", g / b }')"
