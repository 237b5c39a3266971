#!/usr/bin/env bash
# A display that stops answering the game while it runs or ends (a hung
# desktop, where a player reaches for SIGTERM): the game still ends within a
# few seconds with code 0, having written "global.dat" as a normal end does
# (the same bytes) before any step that waits on the display; the saves stay
# as they were, no temporary file is left, and a line on standard error and
# in system.log says the game ended without closing its window, and which
# of the game's bounds ended it. Cases, on X11 (Xvfb) and on Wayland (a
# headless sway), with the renderer SDL gives and with OpenGL asked for by
# name:
#   stopped  the server stopped (SIGSTOP), a frame held waiting on it, then
#            SIGTERM to the game: the main loop cannot take the request
#   dialog   Escape, then Y in the game's exit dialog: the end cannot finish
#   close    the window closed (the close question in the window), then Y
# In the last two a relay stands between the game and the server
# (x_relay, wayland_relay): keys still reach the game, but from the first
# step of hiding its window on none of its requests reach the server, which
# so never answers the game's end. Needs Xvfb, xdotool, xwininfo, sway,
# swaymsg, wtype and grim (setup.sh installs them); without one of them the
# test is skipped, or fails where REQUIRE_EVERY_TEST=1 (CI).
#   run_frozen_display_test.sh game make_dataset x_window_digest x_close_window x_relay wayland_relay
# The X11 and Wayland parts run apart (a first argument "x11" or "wayland"
# runs one of them).
set -u
here=$(dirname "$(realpath "$0")")
if [ "$1" != x11 ] && [ "$1" != wayland ]; then
  bash "$0" x11 "$@"
  x11_rc=$?
  bash "$0" wayland "$@"
  wayland_rc=$?
  for rc in "$x11_rc" "$wayland_rc"; do
    [ "$rc" = 0 ] || [ "$rc" = 77 ] && continue
    exit 1
  done
  [ "$x11_rc" = 0 ] && [ "$wayland_rc" = 0 ] && exit 0
  exit 77
fi
part=$1
source "$here/../support/script_support.sh"
needs_built "${@:2}"
game=$(realpath "$2")
make_dataset=$(realpath "$3")
digest=$(realpath "$4")
close_window=$(realpath "$5")
x_relay=$(realpath "$6")
wayland_relay=$(realpath "$7")
make_work
pid=
second=
# A stopped server is let go on before it is ended.
trap 'kill -CONT ${xvfb_pid:-} ${compositor:-} 2>/dev/null; kill -9 ${pid:-} ${second:-} ${relay_pid:-} ${keyboard:-} ${compositor:-} 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
source "$here/display_loss_support.sh"
source "$here/relay_support.sh"

# The lines of the game's two bounds: the main loop's on a request it
# does not take, the end's on an end it does not finish.
held_loop="The game did not take the request to end within 2 s: it wrote its settings and ended without closing its window"
held_end="The game did not finish ending within 3 s: it ended without closing its window"

# check_watch_line LINE: standard error and system.log hold LINE once, and
# not the other bound's line.
check_watch_line() {
  local other=$held_loop
  [ "$1" != "$held_loop" ] || other=$held_end
  [ "$(grep -cxF "$1" "$stderr_file")" = 1 ] || fail "$case_name: standard error does not say \"$1\" once"
  ! grep -qF "$other" "$stderr_file" || fail "$case_name: the other bound acted: \"$other\""
  [ "$(iconv -f CP932 -t UTF-8 system.log | grep -cF "$1")" = 1 ] || fail "$case_name: system.log does not say \"$1\" once"
}

# frame_held_on_server: the game's main thread waits in a frame on the
# stopped server, so that it cannot take a termination request. A second
# start asks the game to raise its window, which the main loop does in a
# frame, presenting the picture anew: on X11 with a round trip to the
# server, on Wayland once the compositor holds every buffer it was given (a
# few presents: a start each). Waits until the main thread blocks in poll()
# with no timeout, as Xlib and libwayland wait for the server: between
# frames it sleeps in nanosleep. A start the game answered ends at once;
# the last one, unanswered, goes then: it would take the game's place once
# the game ended.
main_thread_waits_on_server() {
  local call
  check_running "before its main thread waited on the stopped server"
  read -ra call 2>/dev/null <"/proc/$pid/task/$pid/syscall"
  # poll (7 on x86-64) with a timeout of -1
  [ "${call[0]:-}" = 7 ] && [ $((${call[3]:-0} & 0xffffffff)) = $((0xffffffff)) ]
}
frame_held_on_server() {
  local starts=0 end=$((SECONDS + wait_limit))
  until main_thread_waits_on_server; do
    [ "$SECONDS" -lt "$end" ] ||
      fail "$case_name: the game's main thread did not wait on the stopped server ($starts starts): $(cat "/proc/$pid/task/$pid/syscall")"
    if [ -z "$second" ] || gone "$second"; then
      [ -z "$second" ] || wait "$second"
      (cd "$work" && exec "$game" 2>"$work/second.txt") &
      second=$!
      starts=$((starts + 1))
    fi
    sleep "$wait_poll"
  done
  kill -9 "$second" 2>/dev/null
  wait "$second" 2>/dev/null
  second=
  echo "$case_name: the main thread waits on the stopped server after $starts second starts"
}

# check_bound: the end took a few seconds (the game's own bounds); only a
# hang reaches the limit.
check_bound() {
  [ "$took" -lt "$signal_end_limit_ms" ] || fail "$case_name: took $took ms to end"
}

# check_frozen_end: after the player's Y, the game's end stopped at the
# hiding of its window (the relay passed nothing more) and still ended.
check_frozen_end() {
  check_end "the answer Y" 0
  check_bound
  grep -qx frozen "$relay_out" || fail "$case_name: the game's end did not reach the hiding of its window"
  check_watch_line "$held_end"
}

x11_part() {
  needs_tools xvfb:Xvfb xdotool:xdotool x11-utils:xwininfo
  game_on_display x11
  source "$here/x11_support.sh"
  game_data
  start_server
  write_reference
  stop_xvfb

  # stopped_case NAME [VARIABLE=VALUE...]
  stopped_case() {
    start_server
    rm -f global.dat system.log
    start_game "$@"
    game_window
    game_running
    picture
    kill -STOP "$xvfb_pid"
    frame_held_on_server
    kill -TERM "$pid"
    check_end "SIGTERM under a stopped X server" 0
    check_bound
    check_watch_line "$held_loop"
    kill -CONT "$xvfb_pid"
    stop_xvfb
  }

  # frozen_end_case NAME dialog|close [VARIABLE=VALUE...]: the game on
  # the relay's display; the tools talk to the server itself.
  frozen_end_case() {
    local how=$2
    start_server
    start_relay "$x_relay" "${DISPLAY#:}"
    rm -f global.dat system.log
    start_game "$1" DISPLAY="$(sed -n 's/^display //p' "$relay_out")" "${@:3}"
    game_window
    game_running
    picture
    if [ "$how" = dialog ]; then
      x xdotool windowfocus --sync "$window" key Escape || fail "$case_name: xdotool could not press Escape (code $?)"
    else
      x "$close_window" "$window" || fail "$case_name: x_close_window (code $?)"
    fi
    picture "$shown"  # the question drawn over the picture
    kill -USR2 "$relay_pid"
    x xdotool windowfocus --sync "$window" key y || fail "$case_name: xdotool could not press Y (code $?)"
    check_frozen_end
    stop_relay
    stop_xvfb
  }

  stopped_case "X11, server stopped, renderer SDL gives"
  stopped_case "X11, server stopped, OpenGL" SDL_RENDER_DRIVER=opengl
  frozen_end_case "X11, exit dialog's Y" dialog
  frozen_end_case "X11, close question's Y" close
  frozen_end_case "X11, exit dialog's Y, OpenGL" dialog SDL_RENDER_DRIVER=opengl
}

wayland_part() {
  needs_tools wtype:wtype grim:grim
  game_on_display wayland
  source "$here/sway_support.sh"
  game_data
  start_compositor
  write_reference
  stop_compositor TERM

  # stopped_case NAME [VARIABLE=VALUE...]
  stopped_case() {
    start_compositor
    rm -f global.dat system.log
    start_game "$@"
    game_window
    game_running
    picture >/dev/null || exit 1
    kill -STOP "$compositor"
    frame_held_on_server
    kill -TERM "$pid"
    check_end "SIGTERM under a stopped compositor" 0
    check_bound
    check_watch_line "$held_loop"
    kill -CONT "$compositor"
    stop_compositor TERM
  }

  # frozen_end_case NAME dialog|close [VARIABLE=VALUE...]: the game on the
  # relay's socket; the compositor sees the relay as the window's client.
  frozen_end_case() {
    local how=$2 shown
    start_compositor
    start_relay "$wayland_relay" "$XDG_RUNTIME_DIR/relay" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" pass
    rm -f global.dat system.log
    start_game "$1" WAYLAND_DISPLAY=relay "${@:3}"
    sway_shows "$pid" get_tree "\"pid\": $relay_pid\b" || {
      check_running "before its window showed"
      fail "$case_name: the game's window did not show"
    }
    game_running
    shown=$(picture) || exit 1
    if [ "$how" = dialog ]; then
      tool wtype -k Escape || fail "$case_name: wtype"
    else
      tool swaymsg "[pid=$relay_pid] kill" >/dev/null || fail "$case_name: swaymsg kill"
    fi
    picture "$shown" >/dev/null || exit 1  # the question drawn over the picture
    kill -USR2 "$relay_pid"
    tool wtype -k y || fail "$case_name: wtype"
    check_frozen_end
    stop_relay
    stop_compositor TERM
  }

  stopped_case "Wayland, compositor stopped, renderer SDL gives"
  stopped_case "Wayland, compositor stopped, OpenGL" SDL_RENDER_DRIVER=opengl
  frozen_end_case "Wayland, exit dialog's Y" dialog
  frozen_end_case "Wayland, close question's Y" close
  frozen_end_case "Wayland, exit dialog's Y, OpenGL" dialog SDL_RENDER_DRIVER=opengl
}

"${part}_part"
echo "ok"
