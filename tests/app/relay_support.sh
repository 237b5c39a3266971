# A display relay between the game and its server (sourced after
# display_loss_support.sh, with `work` set): started afresh, waited for,
# ended. Its output is in $relay_out, its pid in relay_pid.

relay_out=$work/relay.txt
relay_pid=

# relay_said LINE: the relay has printed the line, or the game or the relay has ended.
relay_said() { grep -qx "$1" "$relay_out" || { [ -n "$pid" ] && gone "$pid"; } || gone "$relay_pid"; }

# start_relay PROGRAM ARGUMENT...: a fresh relay, once it takes clients.
# The game of an earlier case (ended) no longer counts in relay_said.
start_relay() {
  pid=
  : >"$relay_out"  # emptied here: the relay may not have opened it when the wait looks
  "$@" >"$relay_out" &
  relay_pid=$!
  disown "$relay_pid"  # killed on purpose: no job notice
  wait_until relay_said ready
  grep -qx ready "$relay_out" || fail "the relay did not start"
}

stop_relay() {
  kill "$relay_pid" 2>/dev/null
  wait_until gone "$relay_pid" || fail "the relay did not end"
  relay_pid=
}
