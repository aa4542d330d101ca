#!/usr/bin/env bash
# The game's window in the room resized RESIZES times (default 1000) on an Xvfb display, as dragging
# its edge does: the resident memory before and after, RUNS runs (default 3).
#   bench/resize_memory.sh [BUILD_DIR] [RESIZES]
# Needs Xvfb (Debian package xvfb).
set -euo pipefail
build=${1:-build}
resizes=${2:-1000}
program="$build/bench/window_resize"
source "$(dirname "$0")/xvfb.sh" 1280x1280 "$program"

for _ in $(seq "${RUNS:-3}"); do
  SDL_AUDIODRIVER=dummy "$program" "$resizes" 2> >(grep -v "no sound device" >&2)
done
