#!/usr/bin/env bash
# Ends the X server under a running game, as a logout or a dropped remote
# session does: the game ends at once with code 1, says so on standard error
# and in system.log, touches no file but "global.dat", which it writes whole
# as a normal end does (the same bytes), and leaves no temporary file; the
# saves stay as they were. Cases: the renderer SDL gives, OpenGL asked for
# by name, the close question open in the window, and SDL's own box open
# (no Japanese font: the box before the game starts, whose end writes
# nothing). Needs Xvfb and xdotool (setup.sh installs them); without them
# the test is skipped.
#   run_display_loss_test.sh game make_dataset x_window_digest
set -u
game=$(realpath "$1")
make_dataset=$(realpath "$2")
digest=$(realpath "$3")
# The ending goes round the exit handlers; the X and GL libraries keep memory to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
unset SDL_RENDER_DRIVER
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
server=
pid=
trap 'kill -9 ${pid:-} ${server:-} 2>/dev/null; rm -rf "$work"' EXIT
# Also from the functions below, which run in command substitutions: their callers exit too.
fail() { echo "FAIL: $*" >&2; exit 1; }
# A loaded machine running sanitizer builds is slow to start a game, never to end one.
line="Display lost: the connection to the display ended; the game ends now"

"$make_dataset" "$work/data" >/dev/null || fail "make_dataset"
cd "$work/data"
mkdir -p save && cp trial.dat save/save00.dat
saves=$(md5sum save/*)
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc" >"$work/nofont.conf"

start_server() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  for _ in $(seq 1 600); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  : >"$work/display"
}

# Waits up to `seconds` for process $1 to end; its exit code goes to rc.
wait_end() {
  local seconds=$2
  for _ in $(seq 1 $((seconds * 20))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -9 "$1"
    wait "$1" 2>/dev/null
    rc=timeout
    return
  fi
  wait "$1"
  rc=$?
}

# The game's window, once shown (60 s: a sanitizer build on a busy machine
# starts slowly). A search can fail on a window that goes while it looks
# (SDL makes the window anew for some renderers): it is asked again.
game_window() {
  local window= started=$SECONDS
  while [ $((SECONDS - started)) -lt 60 ] && kill -0 "$pid" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "$1: the game's window did not show ($((SECONDS - started)) s;" \
    "game $(kill -0 "$pid" 2>/dev/null && echo running || echo ended): $(cat "$work/stderr.txt" 2>/dev/null))"
  echo "$window"
}

# Polls until the window's picture stays the same for a moment (the first
# screen drawn), then prints it; or, given a picture, until it differs from it.
picture() {
  local window=$1 from=${2:-} last= now
  for _ in $(seq 1 300); do
    now=$("$digest" "$window") || fail "cannot read the game's window"
    if [ -n "$from" ]; then
      [ "$now" != "$from" ] && { echo "$now"; return; }
    elif [ "$now" = "$last" ]; then
      echo "$now"
      return
    fi
    last=$now
    sleep 0.2
  done
  fail "the game's window did not settle or change"
}

# The reference: what a normal end (SIGTERM) writes from a start without "global.dat".
start_server
rm -f global.dat
"$game" 2>/dev/null &
pid=$!
game_window reference >/dev/null || exit 1
kill -TERM "$pid"
wait_end "$pid" 60
[ "$rc" = 0 ] || fail "reference: exit code $rc after SIGTERM"
cp global.dat "$work/global.reference"
kill "$server"
wait "$server" 2>/dev/null

run_case() {
  local name=$1 setup=$2
  shift 2
  start_server
  rm -f global.dat system.log
  env "$@" "$game" 2>"$work/stderr.txt" &
  pid=$!
  case "$setup" in
    window)
      local window
      window=$(game_window "$name") || exit 1
      picture "$window" >/dev/null || exit 1
      ;;
    close)
      local window shown
      window=$(game_window "$name") || exit 1
      shown=$(picture "$window") || exit 1
      xdotool windowfocus --sync "$window" key Escape
      picture "$window" "$shown" >/dev/null || exit 1  # the close question drawn over the picture
      ;;
    sdlbox)
      local shown= started=$SECONDS
      while [ $((SECONDS - started)) -lt 60 ] && kill -0 "$pid" 2>/dev/null; do
        xwininfo -root -tree 2>/dev/null | grep -q "エラーでございます" && { shown=yes; break; }
        sleep 0.1
      done
      [ -n "$shown" ] || fail "$name: SDL's box did not show: $(cat "$work/stderr.txt")"
      ;;
  esac
  kill -0 "$pid" 2>/dev/null || fail "$name: the game ended before its display"
  # Ended as a logout ends it: the server closes its clients' connections
  # (and leaves no lock behind for the other tests' servers to trip on).
  kill -TERM "$server"
  wait "$server" 2>/dev/null
  local started=$(date +%s%N)
  wait_end "$pid" 10
  local took=$(( ($(date +%s%N) - started) / 1000000 ))
  echo "$name: ended $took ms after the X server, code $rc"
  [ "$rc" = 1 ] || fail "$name: exit code $rc (timeout: still running 10 s after the X server ended)"
  [ "$(grep -cxF "$line" "$work/stderr.txt")" = 1 ] || { cat "$work/stderr.txt"; fail "$name: standard error"; }
  iconv -f CP932 -t UTF-8 system.log | grep -qF "$line" || fail "$name: no line in system.log"
  if [ "$setup" = sdlbox ]; then
    [ ! -e global.dat ] || fail "$name: global.dat written before the game started"
  else
    cmp -s global.dat "$work/global.reference" || fail "$name: global.dat is not what a normal end writes"
  fi
  [ "$(md5sum save/*)" = "$saves" ] || fail "$name: the saves changed"
  [ -z "$(find . -name '*.tmp-*')" ] || fail "$name: a temporary file was left: $(find . -name '*.tmp-*')"
}

run_case "renderer SDL gives" window
run_case "OpenGL" window SDL_RENDER_DRIVER=opengl
run_case "close question open" close
run_case "SDL's own box open" sdlbox FONTCONFIG_FILE="$work/nofont.conf"
echo "ok"
