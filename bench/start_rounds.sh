# Sourced by the benchmarks of the time to the first frame (idle_cpu.sh, start_marks.sh), which set
# $game (the game's window_idle) and $bare (the bare window).
#   start_rounds RUNS FUNCTION
# RUNS rounds of the game, the bare window ("wait") and the bare window drawing one picture
# ("picture"), and BEFORE (another build's window_idle) when set, each round in a fresh random order
# (the first program of a round tends to start slower), calling FUNCTION ROUND MODE PROGRAM [ARG]
# for each. Each program starts PAUSE seconds (default 0.3) after the one before has ended, as a
# player's start finds the display: back to back, the display server was still letting go of the
# last program's window and renderer, and the next program's SDL_Init waited for it (15 to 20 ms
# more, and most for a program after the game).
start_rounds() {
  local runs=$1 each=$2 round mode
  for round in $(seq "$runs"); do
    for mode in $(printf '%s\n' game wait picture ${BEFORE:+before} | shuf); do
      sleep "${PAUSE:-0.3}"
      case $mode in
        game) "$each" "$round" "$mode" "$game" ;;
        before) "$each" "$round" "$mode" "$BEFORE" ;;
        *) "$each" "$round" "$mode" "$bare" "$mode" ;;
      esac
    done
  done
}
