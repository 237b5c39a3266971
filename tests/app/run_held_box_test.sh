#!/usr/bin/env bash
# SDL's own box (no Japanese font: the box before the game starts) is a
# process of its own on X11. SIGTERM while it is up and the game's main
# thread is held (tests/support/hold_thread.cpp stops it, as a starved or
# stuck main thread is), so that only the run watch can end the game:
# the game ends with code 0, and the box goes with it, its window and its
# process. Needs Xvfb and xwininfo (Debian packages xvfb and x11-utils,
# which setup.sh installs) and leave to trace the game's main thread (root
# with CAP_SYS_PTRACE, or /proc/sys/kernel/yama/ptrace_scope set to 0);
# without one of them the test is skipped, or fails with
# REQUIRE_EVERY_TEST=1, as CI runs it. It needs no other copy of the game
# open for this user: that one would hold the single-instance lock, and the
# test says so.
#   run_held_box_test.sh game make_dataset hold_thread
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
needs_tools xvfb:Xvfb x11-utils:xwininfo
game=$(realpath "$1")
make_dataset=$(realpath "$2")
hold_thread=$(realpath "$3")
make_work
pid=
holder=
box=
trap 'kill -9 ${pid:-} ${holder:-} ${box:-} 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
game_on_display x11

game_data
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc" >"$work/nofont.conf"
start_xvfb "$work" || fail "Xvfb did not start"

# The box's window is up, from a look at the whole tree (false when the look fails).
box_window() {
  local tree
  tree=$(timeout 30 xwininfo -root -tree 2>/dev/null) || return 2
  grep -q "エラーでございます" <<<"$tree"
}
box_window_or_game_gone() { box_window || gone "$pid"; }
no_box_window() {
  box_window
  [ $? = 1 ]
}
# The game's child process that shows the box (it carries the name of the thread that forked it).
box_process() {
  local child
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "sdl message box" ] && echo "$child"
  done
}
# The box's process has ended (a zombie no one has reaped yet counts).
box_gone() {
  local stat
  stat=$(cat "/proc/$box/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}
held=$work/held.txt
held_or_holder_gone() { grep -qx held "$held" || gone "$holder"; }

start_game "SDL's own box up, main thread held" FONTCONFIG_FILE="$work/nofont.conf"
wait_until box_window_or_game_gone
check_running "before SDL's box showed"
box_window || fail "$case_name: SDL's box did not show"
box=$(box_process)
[ -n "$box" ] || fail "$case_name: SDL's box is no process of the game's own"

: >"$held"
"$hold_thread" "$pid" >"$held" 2>"$work/hold.txt" &
holder=$!
wait_until held_or_holder_gone
if ! grep -qx held "$held"; then
  wait "$holder"
  [ $? = 77 ] && cannot_run "$(cat "$work/hold.txt")"
  fail "$case_name: the game's main thread was not held: $(cat "$work/hold.txt")"
fi

clock_start
kill -TERM "$pid"
end_code "$pid"
clock_took
echo "$case_name: ended $took ms after SIGTERM, code $rc"
[ "$rc" = 0 ] || fail "$case_name: exit code $rc after SIGTERM (timeout: still running)"
[ "$took" -lt "$signal_end_limit_ms" ] || fail "$case_name: SIGTERM took $took ms to end the game"
pid=
wait_until box_gone || fail "$case_name: SDL's box process outlived the game"
box=
wait_until no_box_window || fail "$case_name: SDL's box window stayed after the game ended"
echo "ok"
