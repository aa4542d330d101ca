#!/usr/bin/env bash
# SIGTERM to exit: the game's window (build/escape-room, on the first scene) beside the bare SDL2
# window (bench/bare_window wait), each started on one Xvfb display, left WAIT seconds (default 1.5)
# to show its first frame, sent SIGTERM, and timed until its process has ended. RUNS rounds
# (default 15), each in a fresh random order; prints every time and the medians. With BEFORE set to
# another build of the game's program (with its arguments), that one runs in every round too.
#   [BEFORE=OTHER/escape-room] bench/stop_time.sh [BUILD_DIR]
# Needs Xvfb (Debian package xvfb).
set -euo pipefail
build=${1:-build}
game="$build/escape-room"
bare="$build/bench/bare_window"
source "$(dirname "$0")/xvfb.sh" 1280x1024 "$game" "$bare"
prefs=$(mktemp -d)
times=$(mktemp)
trap 'xvfb_stop; rm -rf "$prefs" "$times"' EXIT
export SDL_AUDIODRIVER=dummy

# Milliseconds from the signal to the end of the process.
stop() {
  local label=$1
  shift
  "$@" 2>/dev/null &
  local pid=$!
  sleep "${WAIT:-1.5}"
  local start=$EPOCHREALTIME
  kill -TERM "$pid"
  wait "$pid" || true
  local end=$EPOCHREALTIME
  echo "$label $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')"
}
labels="game bare${BEFORE:+ before}"
for _ in $(seq "${RUNS:-15}"); do
  for label in $(printf '%s\n' $labels | shuf); do
    case $label in
      game) stop game "$game" --prefs "$prefs" ;;
      before) stop before $BEFORE --prefs "$prefs" ;;
      bare) stop bare "$bare" wait 30 ;;
    esac
  done
done | tee "$times"
median() { grep "^$1 " "$times" | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 }
  END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "SIGTERM to exit, median of ${RUNS:-15} rounds: game $(median game) ms, bare window $(median bare) ms${BEFORE:+, before $(median before) ms}"
