# What the test scripts share (sourced): a test that cannot run here, a
# program that is not built, a work folder and home, a clock, bounded
# waits, and an X server of one's own.

# cannot_run REASON: the test cannot run on this machine. A developer's
# machine skips it (CTest's code 77); with REQUIRE_EVERY_TEST=1, as CI runs
# the suite, it fails, naming what is missing.
cannot_run() {
  if [ "${REQUIRE_EVERY_TEST:-}" = 1 ]; then
    echo "FAIL: cannot run here: $* (REQUIRE_EVERY_TEST=1: a test that cannot run fails)" >&2
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}

# needs_tools PACKAGE:TOOL...: each tool (from the Debian package named
# before it, which setup.sh installs) is on PATH, or the test cannot run.
needs_tools() {
  local entry
  for entry in "$@"; do
    command -v "${entry#*:}" >/dev/null || cannot_run "no ${entry#*:} (Debian package ${entry%%:*}; ./setup.sh installs it)"
  done
}

# needs_built PROGRAM...: each program the test was given is built, or the
# test fails at once, naming it (a build of one target leaves the others out).
needs_built() {
  local program
  for program in "$@"; do
    [ -f "$program" ] && [ -x "$program" ] \
      || { echo "FAIL: $program is not built (cmake --build on the build folder builds every test program)" >&2; exit 1; }
  done
}

# make_work: a fresh folder for the test in `work` (the caller removes it).
# Its home/ is the home of every program the test starts from here on: the
# display's libraries keep caches there (Mesa's shader cache under OpenGL),
# not in the home of whoever runs the tests.
make_work() {
  work=$(mktemp -d) || { echo "FAIL: no temporary folder (mktemp -d)" >&2; exit 1; }
  export HOME=$work/home XDG_CACHE_HOME=$work/home/.cache
  mkdir "$HOME"
}

# clock_start, then clock_took: the milliseconds in between into `took`.
# Read from bash's own clock: a forked `date` or `sleep` is slow on a loaded
# machine and would count its own start in what it measures.
clock_start() { clock_started=${EPOCHREALTIME/[.,]/}; }
clock_took() { took=$(((${EPOCHREALTIME/[.,]/} - clock_started) / 1000)); }

# The limit (ms) on the time a termination signal takes to end the game.
# The game takes 0.3-1 s, a sanitizer build on a machine loaded many times
# over up to 8 s: twice that is still half the game's longest wait (30 s
# for a window manager to show its window), so a signal left waiting behind
# that wait fails, and load alone does not.
signal_end_limit_ms=15000

# Every wait below ends as soon as what it waits for happens. Its limit (in
# seconds) lies far beyond what that takes even in a sanitizer build on a
# loaded machine: it only ends a run that would otherwise hang.
wait_limit=${wait_limit:-120}
wait_poll=${wait_poll:-0.05}

# wait_until COMMAND...: runs the command every $wait_poll s until it
# succeeds; false once $wait_limit s have passed.
wait_until() {
  local end=$((SECONDS + wait_limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep "$wait_poll"
  done
}

# gone PID: the process has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# start_xvfb DIR: starts Xvfb on the first free display (Xvfb picks it
# itself), its pid in xvfb_pid, and exports DISPLAY once it takes clients;
# false (its log on standard error) when it does not start. -noreset: by
# default the server resets once its last client has gone, and a client that
# connects then is refused or never served.
start_xvfb() {
  xvfb_dir=$1
  : >"$xvfb_dir/display"  # the last number goes: the wait can look before the new server opens the file
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$xvfb_dir/display" 2>"$xvfb_dir/xvfb.log" &
  xvfb_pid=$!
  wait_until xvfb_said_display_or_ended
  if [ ! -s "$xvfb_dir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$xvfb_dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$xvfb_dir/display")"
}
xvfb_said_display_or_ended() { [ -s "$xvfb_dir/display" ] || gone "$xvfb_pid"; }

# stop_xvfb: ends the server as a logout does (SIGTERM: it closes its
# clients' connections and leaves no lock behind) and waits for it; one that
# has not ended within $wait_limit s is killed.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill -TERM "$xvfb_pid" 2>/dev/null
  if ! wait_until gone "$xvfb_pid"; then
    echo "Xvfb did not end within $wait_limit s of SIGTERM: killed" >&2
    kill -KILL "$xvfb_pid" 2>/dev/null
  fi
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}
