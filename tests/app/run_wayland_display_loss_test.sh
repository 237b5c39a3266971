#!/usr/bin/env bash
# Ends the Wayland compositor under a running game, as a logout or a crash
# of the desktop does. SDL tells the game with a quit event; the game ends at
# once with code 1 (it does not ask whether to end on a display that is
# gone), says so on standard error and in system.log, touches no file but
# "global.dat", which it writes whole as a normal end does (the same bytes),
# and leaves no temporary file; the saves stay as they were. Cases: the
# renderer SDL gives, OpenGL asked for by name, the game's exit dialog open
# (Escape), the close question open (the window closed: a box in the window,
# which waits for its answer on its own), and a compositor killed outright.
# The compositor is a headless sway (no input devices, the pixman renderer);
# wtype types and grim reads the screen. sway refuses to run as root: under
# root it runs as "nobody" (setpriv), in a runtime folder of its own that
# root's game can reach. Needs sway, swaymsg, wtype and grim (setup.sh
# installs them), and under root a nobody to become; without one the test is
# skipped, or fails where REQUIRE_EVERY_TEST=1 (CI).
#   run_wayland_display_loss_test.sh game make_dataset
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
needs_tools wtype:wtype grim:grim
game=$(realpath "$1")
make_dataset=$(realpath "$2")
make_work
trap 'kill -9 ${pid:-} ${keyboard:-} ${compositor:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
game_on_display wayland
source "$(dirname "$(realpath "$0")")/sway_support.sh"

game_data

# The reference: what a normal end writes.
start_compositor
write_reference
stop_compositor TERM

run_case() {
  local setup=$2 signal=$3
  start_compositor
  rm -f global.dat system.log
  start_game "$1" "${@:4}"
  game_window
  local shown
  shown=$(picture) || exit 1
  game_running
  case "$setup" in
    dialog)  # Escape: the game's own exit dialog, drawn by the scenes
      tool wtype -k Escape || fail "$case_name: wtype"
      picture "$shown" >/dev/null || exit 1
      ;;
    box)  # the compositor closes the window: the close question, a box in the window with a wait of its own
      tool swaymsg "[pid=$pid] kill" >/dev/null || fail "$case_name: swaymsg kill"
      picture "$shown" >/dev/null || exit 1
      ;;
  esac
  check_running "before its display"
  kill "-$signal" "$compositor"
  # A game that asks on the dead display never ends: a hang, which only reaches the bound.
  check_lost_display_end "the compositor's SIG$signal"
  stop_compositor KILL
}

run_case "renderer SDL gives" window TERM
run_case "OpenGL" window TERM SDL_RENDER_DRIVER=opengl
run_case "exit dialog open" dialog TERM
run_case "close question open" box TERM
run_case "compositor killed, close question open" box KILL
echo "ok"
