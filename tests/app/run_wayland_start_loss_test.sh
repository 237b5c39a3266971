#!/usr/bin/env bash
# The Wayland compositor ends, or the game is asked to end, while the game
# starts: its window made but not yet shown, SDL waiting for the window's
# first configure. A relay (wayland_relay) stands between the game and a
# headless sway and holds the game there: it passes nothing from the
# compositor on once the game asks for its window's xdg_surface. Cases:
#   cut      the relay closes the connection, as a compositor's end does:
#            the game ends as a lost display (code 1, the line once on
#            standard error and in system.log), writing nothing
#   SIGTERM, SIGINT  the game ends with code 0 within a second, writing
#            "global.dat" as a normal end does
#   cut on registry, cut on surface  the relay ends earlier, as SDL's video
#            subsystem starts (the registry's first answer) or as the window
#            is made (the window's surface), and stops listening: SDL fails
#            there, and the game ends as a lost display, writing nothing
#   no EGL   no window can be made with the compositor there (EGL cannot
#            load): the game ends with code 1, saying so on standard error
#            and in system.log, naming the video driver; no lost display
# Each case leaves the saves as they were and no temporary file, and a next
# start of the game shows its window (the single-instance lock is free).
# Needs sway and swaymsg (setup.sh installs them); without them the test is
# skipped, or fails where REQUIRE_EVERY_TEST=1 (CI).
#   run_wayland_start_loss_test.sh game make_dataset wayland_relay
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
game=$(realpath "$1")
make_dataset=$(realpath "$2")
relay=$(realpath "$3")
make_work
trap 'kill -9 ${pid:-} ${relay_pid:-} ${compositor:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
game_on_display wayland
source "$(dirname "$(realpath "$0")")/sway_support.sh"
source "$(dirname "$(realpath "$0")")/relay_support.sh"

game_data
start_sway
compositor_display=$WAYLAND_DISPLAY
write_reference

# fresh_relay [--cut-on=STEP]: a fresh relay, listening; no files of an earlier case.
fresh_relay() {
  rm -f global.dat system.log "$XDG_RUNTIME_DIR/relay"
  start_relay "$relay" "$@" "$XDG_RUNTIME_DIR/relay" "$XDG_RUNTIME_DIR/$compositor_display"
}

# The game started through a fresh relay, held before its window shows.
start_held_game() {
  fresh_relay
  start_game "$1" WAYLAND_DISPLAY=relay
  wait_until relay_said held
  check_running "before it asked for its window"
  grep -qx held "$relay_out" || fail "$case_name: the relay ended before the game asked for its window"
}

# The lock is free: a next start shows its window and ends normally.
check_next_start() {
  start_game "$case_name, next start"
  game_window
  kill -TERM "$pid"
  end_code "$pid"
  [ "$rc" = 0 ] || fail "$case_name: exit code $rc after SIGTERM"
  pid=
}

cut_case() {
  start_held_game "cut"
  kill -USR1 "$relay_pid"
  wait_until relay_said cut
  grep -qx cut "$relay_out" || fail "$case_name: the relay did not cut"
  stop_relay
  check_lost_display_end "the cut" nothing-written
  check_next_start
}

# signal_case SIGNAL: a termination request ends the held game with code 0
# within a second; only a hang, or a wait of the game's own in the way,
# passes the limit below.
signal_case() {
  start_held_game "SIG$1"
  kill "-$1" "$pid"
  # The settings were read before the window was made: they are written as a normal end writes them.
  check_end "the signal" 0
  [ "$took" -lt "$signal_end_limit_ms" ] || fail "$case_name: took $took ms to end"
  stop_relay
  check_next_start
}

# early_cut_case STEP: the relay cuts at that step of the game's start.
early_cut_case() {
  fresh_relay "--cut-on=$1"
  start_game "cut on $1" WAYLAND_DISPLAY=relay
  wait_until relay_said cut
  grep -qx cut "$relay_out" || fail "$case_name: the relay did not cut"
  stop_relay
  check_lost_display_end "the cut" nothing-written
  check_next_start
}

window_error_case() {
  rm -f global.dat system.log
  start_game "no EGL" SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1
  check_end "the window's failure" 1 nothing-written
  check_said "InitDXGraphics no window can be made on SDL's \"wayland\" video driver ("
  ! grep -qF "$line" "$stderr_file" || fail "$case_name: a display that is there was called lost"
  check_next_start
}

cut_case
signal_case TERM
signal_case INT
early_cut_case registry
early_cut_case surface
window_error_case
echo "ok"
