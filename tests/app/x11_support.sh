# What the tests of the game on an X server share (sourced after
# display_loss_support.sh, with `digest` naming x_window_digest and
# DISPLAY the server the tools talk to): bounded X client calls, a server
# of the test's own, the game's window, and what it shows.

# x COMMAND...: an X client call, bounded: a server can take a client and
# never serve it. The limit lies far beyond what a call takes on a loaded machine.
x() { timeout 30 "$@"; }

# An X server of its own (in $work) that answers a client.
start_server() {
  pid=
  start_xvfb "$work" || fail "Xvfb did not start"
  x xwininfo -root >/dev/null || fail "the X server at $DISPLAY does not answer (xwininfo: code $?)"
}

# The game's window, once shown, into `window`. A search can fail on a
# window that goes while it looks (SDL makes the window anew for some
# renderers): it is asked again.
window_shown_or_gone() {
  window=$(x xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] || gone "$pid"
}
game_window() {
  local started=$SECONDS
  wait_until window_shown_or_gone
  check_running "before its window showed"
  [ -n "$window" ] || fail "$case_name: the game's window did not show ($((SECONDS - started)) s)"
}

# Polls until the window's picture stays the same for a moment (the first
# screen drawn); or, given a picture, until it differs from it. The picture
# goes to `shown`.
picture() {
  local from=${1:-} last=
  for _ in $(seq 1 300); do
    check_running "while its window was read"
    shown=$(x "$digest" "$window") || fail "$case_name: cannot read the game's window (x_window_digest: code $?)"
    if [ -n "$from" ]; then
      [ "$shown" != "$from" ] && return
    elif [ "$shown" = "$last" ]; then
      return
    fi
    last=$shown
    sleep 0.2
  done
  fail "$case_name: the game's window did not settle or change"
}
