#!/usr/bin/env bash
# Starts the game where DISPLAY or WAYLAND_DISPLAY names a display that is
# not there (a typing error, an ssh session without forwarding) and no video
# driver is asked for, where SDL's X11 driver is asked for and Xlib cannot
# open DISPLAY, or where SDL's Wayland driver is asked for and the
# compositor its client library would connect to is not there (a wrong name,
# a path to nothing, an empty name, no runtime folder): it makes no window,
# says which display it cannot open on standard error and in system.log,
# writes no "global.dat" and ends with code 1, leaving the one-copy lock
# free: a next start is not told that another copy runs. Where no display is named at all, the game runs without
# a window, saying so, and SIGTERM ends it with code 0. It needs no other
# copy of the game open for this user: that one would hold the
# single-instance lock, and the test says so.
#   run_named_display_test.sh game make_dataset
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
game=$(realpath "$1")
make_dataset=$(realpath "$2")
make_work
trap 'kill -9 ${pid:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
# No leak check: the libraries SDL's fallback driver loads keep memory to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A runtime folder with no compositor's socket in it.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
game_data

# An X display number with no server: neither its abstract socket nor its file.
no_server=
for number in $(seq 800 999); do
  if ! grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix && [ ! -e "/tmp/.X11-unix/X$number" ]; then
    no_server=:$number
    break
  fi
done
[ -n "$no_server" ] || fail "no free X display number"

started_or_gone() { grep -q DirectSound system.log 2>/dev/null || gone "$pid"; }

# named_case NAME DISPLAY [ENV-ARGUMENT...]: started with the environment
# changed so (env's arguments), the game cannot open the display it names
# as DISPLAY.
named_case() {
  rm -f global.dat system.log
  local display=$2
  start_game "$1" "${@:3}"
  wait_until started_or_gone
  gone "$pid" || fail "$case_name: the game runs on without a window"
  end_code "$pid"
  [ "$rc" = 1 ] || fail "$case_name: exit code $rc"
  check_said "InitDXGraphics cannot open display $display"
  [ ! -e global.dat ] || fail "$case_name: global.dat written by a game that never started"
  no_display_named "$case_name, next start"
}

# no_display_named NAME: with no display named the game runs without a
# window, saying so, and ends with code 0 on SIGTERM; it is not told that
# another copy runs.
no_display_named() {
  rm -f global.dat system.log
  start_game "$1"
  wait_until started_or_gone
  check_running "before its start-up finished"
  grep -qF 'No display: SDL fell back to its "' "$stderr_file" \
    || fail "$case_name: standard error does not say the game runs without a window"
  kill -TERM "$pid"
  end_code "$pid"
  [ "$rc" = 0 ] || fail "$case_name: exit code $rc after SIGTERM"
  [ -f global.dat ] || fail "$case_name: no global.dat after SIGTERM"
  pid=
}

no_display_named "no display named"
named_case "DISPLAY naming nothing" "\"$no_server\" (DISPLAY)" DISPLAY="$no_server"
named_case "WAYLAND_DISPLAY naming nothing" '"wayland-nonesuch" (WAYLAND_DISPLAY)' WAYLAND_DISPLAY=wayland-nonesuch
# SDL's X11 driver asked for: the display Xlib cannot open is named.
named_case "X11, DISPLAY naming nothing" "\"$no_server\" (DISPLAY)" SDL_VIDEODRIVER=x11 DISPLAY="$no_server"
named_case "X11, no DISPLAY" "(DISPLAY not set)" SDL_VIDEODRIVER=x11
# SDL's Wayland driver asked for: what its client library connects to is named.
run=$XDG_RUNTIME_DIR
named_case "Wayland, a wrong name" "\"$run/wayland-nonesuch\" (WAYLAND_DISPLAY)" \
  SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-nonesuch
named_case "Wayland, a path to nothing" "\"$work/none/wayland-0\" (WAYLAND_DISPLAY)" \
  SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$work/none/wayland-0"
named_case "Wayland, an empty name" "\"$run/\" (WAYLAND_DISPLAY, empty)" SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=
named_case "Wayland, no name" "\"$run/wayland-0\" (WAYLAND_DISPLAY not set)" SDL_VIDEODRIVER=wayland
named_case "Wayland, no runtime folder" '"wayland-nonesuch" (WAYLAND_DISPLAY; XDG_RUNTIME_DIR not set)' \
  -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-nonesuch
echo "ok"
