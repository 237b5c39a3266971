#!/usr/bin/env bash
# The game's main thread held where a library can hold it, while start-up
# has a termination request waiting: SIGTERM still ends the game within the
# run watch's bound, code 0, with "global.dat" as a normal end writes it,
# the saves as they were and no temporary file. A library preloaded into the
# game (tests/support/hold_main_thread.cpp) holds the main thread:
#   loader   inside the dynamic loader, its lock held, as the OpenGL
#            renderer loads its driver (SDL_RENDER_DRIVER=opengl)
#   look     inside its own look at the display, the display watch's lock
#            held, beside SDL's own box (no Japanese font)
# Needs Xvfb and xdotool (Debian packages xvfb and xdotool, which setup.sh
# installs); without one of them the test is skipped, or fails with
# REQUIRE_EVERY_TEST=1, as CI runs it. It needs no other copy of the game
# open for this user.
#   run_held_main_thread_test.sh game make_dataset hold_main_thread blocking_constructor
set -u
here=$(dirname "$(realpath "$0")")
source "$here/../support/script_support.sh"
needs_built "$@"
needs_tools xvfb:Xvfb xdotool:xdotool
game=$(realpath "$1")
make_dataset=$(realpath "$2")
hold_main_thread=$(realpath "$3")
blocking_constructor=$(realpath "$4")
make_work
pid=
trap 'kill -9 ${pid:-} 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
source "$here/display_loss_support.sh"
source "$here/x11_support.sh"
game_on_display x11
# The preloaded library goes before the sanitizer's runtime.
export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"

game_data
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc" >"$work/nofont.conf"
start_server

# What a normal end writes: SIGTERM once the main loop runs, from a start without global.dat.
rm -f global.dat
start_game reference
game_window  # the one-copy lock is taken before the window shows: a second start now finds the game
game_running
kill -TERM "$pid"
end_code "$pid"
[ "$rc" = 0 ] || fail "reference: exit code $rc after SIGTERM"
pid=
cp global.dat "$work/global.reference"

notice=$work/held.txt
held_or_gone() { [ -s "$notice" ] || gone "$pid"; }

# held_case NAME HOLD [VARIABLE=VALUE...]: the game started from the same
# state as the reference's, its main thread held at HOLD, then SIGTERM.
held_case() {
  local name=$1 hold=$2
  shift 2
  rm -f global.dat system.log
  : >"$notice"
  start_game "$name" LD_PRELOAD="$hold_main_thread" HOLD_MAIN_THREAD="$hold" HOLD_LIBRARY="$blocking_constructor" \
    BLOCKING_CONSTRUCTOR_NOTICE="$notice" "$@"
  wait_until held_or_gone
  check_running "before its main thread was held"
  [ -s "$notice" ] || fail "$case_name: the main thread was not held"
  kill -TERM "$pid"
  check_end "SIGTERM" 0
  [ "$took" -lt "$signal_end_limit_ms" ] || fail "$case_name: SIGTERM took $took ms to end the game"
  pid=
}

held_case "main thread inside the dynamic loader" dlopen:_dri SDL_RENDER_DRIVER=opengl
held_case "main thread inside its look at the display, beside SDL's box" display-look FONTCONFIG_FILE="$work/nofont.conf"
echo "ok"
