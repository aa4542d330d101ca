#!/usr/bin/env bash
# The game's room left alone in a window, side by side with two bare SDL2 windows (a program that
# links SDL2 alone), on one Xvfb display in the same run: CPU time over SECONDS (default 60); then
# the time to the first frame.
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
# Needs Xvfb (Debian package xvfb).
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
game="$build/bench/window_idle"
bare="$build/bench/bare_window"
source "$(dirname "$0")/xvfb.sh" 1280x1024 "$game" "$bare"

out=$(mktemp -d)
pids=()
# The game twice: with its music mixed for SDL's dummy sound device, and with no sound device at all
# (an audio driver name SDL does not have), as on a display server without sound.
run() {
  local label=$1 driver=$2 mode=$3
  shift 3
  { ESCAPE_T0=$EPOCHREALTIME SDL_AUDIODRIVER=$driver "$@" "$seconds" 2>"$out/$label.err" |
      sed "s/^$mode /$label /"; } >"$out/$label" &
  pids+=($!)
}
run game dummy game "$game"
run game-silent none game "$game"
run wait dummy wait "$bare" wait
run poll dummy poll "$bare" poll
wait "${pids[@]}"
for label in game game-silent wait poll; do cat "$out/$label"; grep -v "no sound device" "$out/$label.err" || true; done
rm -rf "$out"

# Time to the first frame: the game, the bare window and the bare window drawing one picture, RUNS
# rounds (bench/start_rounds.sh). With BEFORE set to another build's window_idle, it runs in every
# round too. Besides the ratio of the medians, the median of each round's own ratio to the bare
# window, which a host slowing down or speeding up during the run moves less.
source "$(dirname "$0")/start_rounds.sh"
runs=${RUNS:-15}
firsts=$(mktemp)
first() {
  local round=$1 mode=$2
  shift 2
  ESCAPE_T0=$EPOCHREALTIME SDL_AUDIODRIVER=dummy "$@" 0 | sed "s/^game /$mode /; s/first_frame_ms=\([0-9.]*\).*/\1/; s/^/$round /"
}
start_rounds "$runs" first >"$firsts"
middle() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
median() { awk -v m="$1" '$2 == m { print $3 }' "$firsts" | middle; }
# The median over the rounds of PROGRAM's time over the bare window's in the same round.
roundRatio() { awk -v m="$1" '$2 == m { a[$1] = $3 } $2 == "wait" { b[$1] = $3 } END { for (r in a) print a[r] / b[r] }' "$firsts" |
  middle | awk '{ printf "%.2f", $1 }'; }
game=$(median game)
bare=$(median wait)
picture=$(median picture)
before=$([ -z "${BEFORE:-}" ] || median before)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "first frame, median of $runs runs: game $game ms, bare window $bare ms (ratio $(ratio "$game" "$bare"), of the rounds $(roundRatio game)), bare window with one picture $picture ms (ratio $(ratio "$game" "$picture"))"
if [ -n "${BEFORE:-}" ]; then
  echo "first frame, the other build: $before ms (ratio $(ratio "$before" "$bare") to the bare window, of the rounds $(roundRatio before))"
fi
rm -f "$firsts"
