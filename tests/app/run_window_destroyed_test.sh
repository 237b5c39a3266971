#!/usr/bin/env bash
# Another program destroys the game's window under a running game (xdotool
# windowclose: XDestroyWindow from another X client): the game ends at once
# with code 1, as for a lost display, saying "Window destroyed: …" once on
# standard error and in system.log; it writes "global.dat" as a normal end
# does (the same bytes), leaves the saves as they were, and no X error goes
# to Xlib's own handler ("X Error of failed request"), which would end the
# process in its place; none is said twice. Cases: the renderer SDL gives,
# OpenGL asked for by name, and the window destroyed while the game is
# stopped (SIGSTOP) with SIGTERM sent before it goes on, where either may
# come first: the window's end (code 1, the line) or the game's own end
# (code 0, nothing said), which destroys the window that is gone.
# Needs Xvfb, xdotool and xwininfo (Debian packages xvfb, xdotool and
# x11-utils, which setup.sh installs); without one of them the test is
# skipped, or fails with REQUIRE_EVERY_TEST=1, as CI runs it.
#   run_window_destroyed_test.sh game make_dataset x_window_digest
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
needs_tools xvfb:Xvfb xdotool:xdotool x11-utils:xwininfo
game=$(realpath "$1")
make_dataset=$(realpath "$2")
digest=$(realpath "$3")
make_work
pid=
trap 'kill -9 ${pid:-} 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
game_on_display x11
source "$(dirname "$(realpath "$0")")/x11_support.sh"
line="Window destroyed: another program destroyed the game's window; the game ends now"

game_data

# check_x_errors: no X error reached Xlib's own handler, and none was said twice.
check_x_errors() {
  ! grep -qF "X Error of failed request" "$stderr_file" || fail "$case_name: an X error went to Xlib's own handler"
  [ -z "$(grep '^X error ' "$stderr_file" | sort | uniq -d)" ] || fail "$case_name: an X error was said more than once"
}

# check_destroyed_end WHAT: the window's end, after WHAT, and nothing else said of it.
check_destroyed_end() {
  check_lost_display_end "$1"
  check_x_errors
}

start_server
write_reference

run_case() {
  local how=$2
  rm -f global.dat system.log
  start_game "$1" "${@:3}"
  game_window
  picture
  game_running
  check_running "before its window was destroyed"
  case "$how" in
    running)
      x xdotool windowclose "$window" || fail "$case_name: xdotool could not destroy the window (code $?)"
      check_destroyed_end "its window was destroyed"
      ;;
    stopped)
      kill -STOP "$pid"
      x xdotool windowclose "$window" || fail "$case_name: xdotool could not destroy the window (code $?)"
      kill -TERM "$pid"
      kill -CONT "$pid"
      # Which end came is told by the line, once the game has ended.
      wait_limit=60 wait_until gone "$pid"
      if grep -qF "Window destroyed" "$stderr_file"; then
        check_destroyed_end "SIGCONT (it had ended)"
      else
        check_end "SIGCONT (it had ended)" 0
        check_x_errors
      fi
      ;;
  esac
}

run_case "renderer SDL gives" running
run_case "OpenGL" running SDL_RENDER_DRIVER=opengl
run_case "stopped, then SIGTERM" stopped
run_case "stopped, then SIGTERM, OpenGL" stopped SDL_RENDER_DRIVER=opengl
echo "ok"
