# What the tests of the game on a real display share (sourced after
# script_support.sh, with `game` and `work` set): the data folder, the
# running game, the ending it must take, and the files it must leave.

line="Display lost: the connection to the display ended; the game ends now"
# A second start's line begins so, whatever the running copy answered it.
another_copy="Another copy of the game is already running"
# The running game's standard error, shown with every failure.
stderr_file=$work/stderr.txt
pid=

# game_on_display DRIVER: the game shows its window through SDL's DRIVER
# video driver (x11, wayland) with the renderer SDL gives, and no sound
# device. No leak check: a lost display's ending goes round the exit
# handlers, and the display's libraries keep memory to the end.
game_on_display() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=$1
  unset SDL_RENDER_DRIVER
  [ "$1" != wayland ] || unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK
}

# game_data: the generated data set (make_dataset, set by the caller) in
# $work/data, the working folder from here on, with one save; `saves` holds
# the saves' digest.
game_data() {
  "$make_dataset" "$work/data" >/dev/null || fail "make_dataset"
  cd "$work/data" || fail "no data folder"
  mkdir -p save && cp trial.dat save/save00.dat
  saves=$(md5sum save/*)
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$pid" ]; then
    echo "the game's standard error:" >&2
    cat "$stderr_file" >&2
  fi
  exit 1
}

# start_game NAME [VARIABLE=VALUE...]: starts the game in the data folder,
# its standard error kept.
start_game() {
  case_name=$1
  shift
  env "$@" "$game" 2>"$stderr_file" &
  pid=$!
}

# Fails, saying why, when the game has ended before what the case needs of it.
check_running() {
  gone "$pid" || return 0
  wait "$pid"
  local rc=$?
  if [[ "$(cat "$stderr_file")" == "$another_copy"* ]]; then
    fail "$case_name: the game ended at once (code $rc) without starting: another copy of it is open for this user" \
      "(the single-instance lock is taken); close that game and run the test again"
  fi
  fail "$case_name: the game ended (code $rc) $1"
}

# game_running: waits until the game ($pid) runs its main loop, past its
# start-up (where a lost display writes nothing): its window can be up and
# its picture still before that. Only the loop brings the window to the
# front for a second start and says so; a start-up does not answer it.
second_start_raised() {
  check_running "before its main loop ran"
  (cd "$work" && timeout "$wait_limit" "$game" 2>"$work/second.txt")
  grep -qF "$another_copy: its window was brought to the front" "$work/second.txt"
}
game_running() {
  wait_until second_start_raised || fail "$case_name: the game's loop never answered a second start: $(cat "$work/second.txt")"
}

# end_code PID: waits for the process to end, its exit code into rc
# ("timeout" when it has not ended in time: it is killed then).
end_code() {
  if wait_until gone "$1"; then
    wait "$1"
    rc=$?
  else
    kill -9 "$1"
    wait "$1" 2>/dev/null
    rc=timeout
  fi
}

# check_end WHAT CODE [nothing-written]: the game ($pid) ends with CODE
# after WHAT, within a limit only a hang reaches (a sanitizer build on a
# machine loaded many times over took 8 s), leaving "global.dat" byte-equal
# to a normal end's ($work/global.reference; absent with `nothing-written`),
# the saves as they were and no temporary file. The time it took from here
# goes to `took` (ms).
check_end() {
  clock_start
  wait_limit=60 end_code "$pid"
  clock_took
  echo "$case_name: ended $took ms after $1, code $rc"
  [ "$rc" = "$2" ] || fail "$case_name: exit code $rc (timeout: still running 60 s after $1)"
  if [ "${3:-}" = nothing-written ]; then
    [ ! -e global.dat ] || fail "$case_name: global.dat written before the game started"
  else
    cmp -s global.dat "$work/global.reference" || fail "$case_name: global.dat is not what a normal end writes"
  fi
  [ "$(md5sum save/*)" = "$saves" ] || fail "$case_name: the saves changed"
  [ -z "$(find . -name '*.tmp-*')" ] || fail "$case_name: a temporary file was left: $(find . -name '*.tmp-*')"
}

# check_said TEXT: the game said TEXT (why it ended) on standard error and in system.log.
check_said() {
  grep -qF "$1" "$stderr_file" || fail "$case_name: standard error does not say why"
  iconv -f CP932 -t UTF-8 system.log | grep -qF "$1" || fail "$case_name: system.log does not say why"
}

# check_lost_display_end WHAT [nothing-written]: check_end with code 1 after
# the display ($pid's) went, and the line ($line) once on standard error and
# in system.log.
check_lost_display_end() {
  check_end "$1" 1 "${2:-}"
  [ "$(grep -cxF "$line" "$stderr_file")" = 1 ] || fail "$case_name: standard error"
  [ "$(iconv -f CP932 -t UTF-8 system.log | grep -cF "$line")" = 1 ] || fail "$case_name: system.log"
}

# write_reference: what a normal end (SIGTERM) writes from a start without
# "global.dat", into $work/global.reference (the display is up; each script
# has its own game_window).
write_reference() {
  rm -f global.dat
  start_game reference
  game_window
  kill -TERM "$pid"
  end_code "$pid"
  [ "$rc" = 0 ] || fail "reference: exit code $rc after SIGTERM"
  pid=
  cp global.dat "$work/global.reference"
}
