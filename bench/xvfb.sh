# Sourced by the window benchmarks: checks that each program named exists, then starts Xvfb on a
# display of its own, SCREEN pixels (WIDTHxHEIGHT), and points DISPLAY at it. Xvfb ends with the
# script (xvfb_stop, on EXIT; a script with more to clean calls it from its own trap).
#   source bench/xvfb.sh SCREEN PROGRAM...
# Needs Xvfb (Debian package xvfb).
xvfb_screen=$1
shift
for program in "$@"; do
  [ -x "$program" ] || { echo "no $program: build with the benchmarks first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

xvfb_display=:$((90 + RANDOM % 400))
Xvfb "$xvfb_display" -screen 0 "${xvfb_screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
xvfb_stop() { kill "$xvfb_pid" 2>/dev/null || true; }
trap xvfb_stop EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${xvfb_display#:}" ] && break; sleep 0.1; done
export DISPLAY=$xvfb_display
unset SDL_VIDEODRIVER
