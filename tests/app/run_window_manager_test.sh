#!/usr/bin/env bash
# Starts the game while a window manager drops the map requests of its
# window, as one does that starts or is replaced as the game appears
# (tests/support/test_window_manager.cpp). Dropping the first request, the
# game asks again: its window shows, the game runs, and SIGTERM ends it with
# code 0. Dropping every request, SIGTERM while the game waits ends it soon
# with code 0; left waiting, the game gives up after its limit: it ends with
# code 1, saying why on standard error and in system.log. Mapping the first
# request and dropping the later ones, a second start while the window is
# hidden is told the window is not shown yet and ends at once, and the game
# goes on asking for its window without holding its loop: SIGTERM ends it at
# once with code 0. Needs Xvfb and xdotool (Debian packages xvfb and xdotool, which setup.sh
# installs); without one of them the test is skipped, or fails with
# REQUIRE_EVERY_TEST=1, as CI runs it. It needs no other copy of the game
# open for this user: that one would hold the single-instance lock, and the
# test says so.
#   run_window_manager_test.sh game make_dataset test_window_manager
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
needs_tools xvfb:Xvfb xdotool:xdotool
game=$(realpath "$1")
make_dataset=$(realpath "$2")
window_manager=$(realpath "$3")
make_work
pid=
wm_pid=
trap 'kill -9 ${pid:-} ${wm_pid:-} 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
game_on_display x11

game_data
wm_said=$work/wm.txt

# start_window_manager DROPS: the test window manager, once it holds the redirect.
start_window_manager() {
  : >"$wm_said"  # the last case's lines go before the waits below can read them
  "$window_manager" "$1" >"$wm_said" 2>&1 &
  wm_pid=$!
  wait_until managing_or_gone || fail "$case_name: the test window manager did not start"
  grep -qx managing "$wm_said" || fail "$case_name: the test window manager ended: $(cat "$wm_said")"
}
managing_or_gone() { grep -qx managing "$wm_said" || gone "$wm_pid"; }
dropped() { grep -q '^dropped ' "$wm_said"; }

# A case: an X server of its own, the window manager, then the game.
start_case() {
  case_name=$1
  start_xvfb "$work" || fail "$case_name: Xvfb did not start"
  start_window_manager "$2"
  rm -f global.dat system.log
  start_game "$case_name"
}
end_case() {
  kill -TERM "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  wm_pid=
  pid=
  stop_xvfb
}

window_shown_or_gone() {
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] || gone "$pid"
}

start_case "first map request dropped" 1
wait_until window_shown_or_gone
check_running "before its window showed"
[ -n "$window" ] || fail "$case_name: the game's window did not show"
[ "$(cat "$wm_said")" = "$(printf 'managing\ndropped %s\nmapped %s' "$window" "$window")" ] \
  || fail "$case_name: the window manager did not drop the first request and map the second: $(cat "$wm_said")"
up() { grep -q DirectSound system.log 2>/dev/null || gone "$pid"; }
wait_until up
check_running "during its start-up"
kill -TERM "$pid"
end_code "$pid"
[ "$rc" = 0 ] || fail "$case_name: exit code $rc after SIGTERM (timeout: still running)"
[ -f global.dat ] || fail "$case_name: no global.dat after SIGTERM"
cp global.dat "$work/global.reference"
end_case

# Held in the wait for the window, a termination signal still ends the game
# soon, with code 0, writing the settings as a normal end does.
start_case "SIGTERM while every map request is dropped" every
wait_until dropped || check_running "before its window asked to be shown"
check_running "before SIGTERM"
clock_start
kill -TERM "$pid"
end_code "$pid"
clock_took
echo "$case_name: SIGTERM ended the game in $took ms"
[ "$rc" = 0 ] || fail "$case_name: exit code $rc after SIGTERM (timeout: still running)"
# A second is the goal; the limit is passed only by a hang or by the map wait itself.
[ "$took" -lt "$signal_end_limit_ms" ] || fail "$case_name: SIGTERM took $took ms to end the game"
cmp -s global.dat "$work/global.reference" || fail "$case_name: global.dat is not what a normal end writes"
end_case

# Only a broken window manager is waited for this long: about 30 s.
start_case "every map request dropped" every
wait_until dropped || check_running "before its window asked to be shown"
end_code "$pid"
[ "$rc" = 1 ] || fail "$case_name: exit code $rc (timeout: still running $wait_limit s on)"
check_said "InitDXGraphics XMapRaised: the window was not shown within 30.0 s: the window manager took"
[ ! -e global.dat ] || fail "$case_name: global.dat written by a game that never started"
[ "$(grep -c '^dropped ' "$wm_said")" -ge 2 ] || fail "$case_name: the game did not ask again: $(cat "$wm_said")"
end_case

# Shown once, then hidden, and asked for by a second start while the window
# manager shows it no more: the second start hears the truth and ends at
# once; the running game asks again each second from its loop, which goes
# on, so SIGTERM ends it at once, long before the raise would give up.
start_case "a second start while the window manager shows the window no more" first-only
wait_until window_shown_or_gone
check_running "before its window showed"
[ -n "$window" ] || fail "$case_name: the game's window did not show"
wait_until up
check_running "during its start-up"
xdotool windowunmap "$window" || fail "$case_name: xdotool could not hide the window"
hidden_or_gone() { [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] || gone "$pid"; }
wait_until hidden_or_gone
check_running "while its window was hidden"
second_said=$work/second.txt
# second_start: a second start of the game, its time in `second_took` (ms);
# false when the running game is still starting and did not answer.
second_start() {
  : >"$second_said"
  clock_start
  "$game" 2>"$second_said" &
  local second=$!
  end_code "$second"
  clock_took
  second_took=$took
  [ "$rc" = 0 ] || fail "$case_name: the second start ended with code $rc (timeout: still running)"
  ! grep -qF "did not answer" "$second_said"
}
wait_until second_start || fail "$case_name: the running game never took the second start's request"
echo "$case_name: the second start ended in $second_took ms"
[ "$(cat "$second_said")" = "$another_copy: it asked for its window to be shown, but the window manager has not shown it yet" ] \
  || fail "$case_name: the second start said: $(cat "$second_said")"
asked_again() { [ "$(grep -c "^dropped $window\$" "$wm_said")" -ge 3 ] || gone "$pid"; }
wait_until asked_again
check_running "while it asked for its window again"
kill -TERM "$pid"
check_end SIGTERM 0
! grep -qF "Raising the window" "$stderr_file" system.log || fail "$case_name: the game's loop waited until the raise gave up"
end_case
echo "ok"
