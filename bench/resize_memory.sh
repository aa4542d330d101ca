#!/usr/bin/env bash
# The game's window in the room resized RESIZES times (default 1000) on an Xvfb display, as dragging
# its edge does: the resident memory before and after, RUNS runs (default 3).
#   bench/resize_memory.sh [BUILD_DIR] [RESIZES]
# Needs Xvfb (Debian package xvfb).
set -euo pipefail
build=${1:-build}
resizes=${2:-1000}
program="$build/bench/window_resize"
[ -x "$program" ] || { echo "no $program: build with the benchmarks first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY=$display
unset SDL_VIDEODRIVER
for _ in $(seq "${RUNS:-3}"); do
  SDL_AUDIODRIVER=dummy "$program" "$resizes" 2> >(grep -v "no sound device" >&2)
done
