#!/usr/bin/env bash
# Ends the Wayland compositor under a running game, as a logout or a crash
# of the desktop does. SDL tells the game with a quit event; the game ends at
# once with code 1 (it does not ask whether to end on a display that is
# gone), says so on standard error and in system.log, touches no file but
# "global.dat", which it writes whole as a normal end does (the same bytes),
# and leaves no temporary file; the saves stay as they were. Cases: the
# renderer SDL gives, OpenGL asked for by name, the game's exit dialog open
# (Escape), the close question open (the window closed: a box in the window,
# which waits for its answer on its own), and a compositor killed outright.
# The compositor is a headless sway (no input devices, the pixman renderer);
# wtype types and grim reads the screen. sway refuses to run as root: under
# root it runs as "nobody" (setpriv), in a runtime folder of its own that
# root's game can reach. Needs sway, swaymsg, wtype and grim (setup.sh
# installs them); without one the test is skipped, or fails where
# REQUIRE_EVERY_TEST=1 (CI).
#   run_wayland_display_loss_test.sh game make_dataset
set -u
game=$(realpath "$1")
make_dataset=$(realpath "$2")
# The ending goes round the exit handlers; the Wayland and GL libraries keep memory to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=wayland
unset SDL_RENDER_DRIVER DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_tools sway:sway sway:swaymsg wtype:wtype grim:grim
as_compositor=()
if [ "$(id -u)" = 0 ]; then
  needs_tools util-linux:setpriv
  as_compositor=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
work=$(mktemp -d)
chmod 711 "$work"  # the compositor's user reaches its runtime folder inside
compositor=
keyboard=
starts=0
trap 'kill -9 ${pid:-} ${keyboard:-} ${compositor:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"

"$make_dataset" "$work/data" >/dev/null || fail "make_dataset"
cd "$work/data"
mkdir -p save && cp trial.dat save/save00.dat
saves=$(md5sum save/*)

# A fresh sway in a runtime folder of its own (a killed one leaves its
# sockets behind), with a virtual keyboard that stays for the game's life:
# a client sees keys only from a keyboard the seat had when it gained the
# focus. Every wait has a limit only a hang reaches.
start_compositor() {
  starts=$((starts + 1))
  runtime=$work/run$starts
  mkdir -m 700 "$runtime"
  [ ${#as_compositor[@]} = 0 ] || chown nobody "$runtime"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${as_compositor[@]}" sway -c /dev/null >"$work/sway.log" 2>&1 &
  compositor=$!
  disown "$compositor"  # killed on purpose: no job notice
  export XDG_RUNTIME_DIR=$runtime
  local started=$SECONDS
  WAYLAND_DISPLAY= SWAYSOCK=
  while [ $((SECONDS - started)) -lt 60 ] && kill -0 "$compositor" 2>/dev/null; do
    WAYLAND_DISPLAY=$(cd "$runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    if [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] && SWAYSOCK=$SWAYSOCK timeout 10 swaymsg -t get_version >/dev/null 2>&1; then
      break
    fi
    WAYLAND_DISPLAY= SWAYSOCK=
    sleep 0.05
  done
  [ -n "$SWAYSOCK" ] || { cat "$work/sway.log"; fail "sway did not start ($((SECONDS - started)) s)"; }
  export WAYLAND_DISPLAY SWAYSOCK
  wtype -s 3600000 &
  keyboard=$!
  disown "$keyboard"
  sway_shows "$keyboard" get_inputs '"type": "keyboard"' || fail "wtype's keyboard did not come"
}

# Waits up to 60 s (a sanitizer build on a busy machine starts slowly),
# while process $1 lives, for what `swaymsg -t $2` prints to match $3.
sway_shows() {
  local started=$SECONDS
  while [ $((SECONDS - started)) -lt 60 ] && kill -0 "$1" 2>/dev/null; do
    timeout 10 swaymsg -t "$2" 2>/dev/null | grep -qE "$3" && return 0
    sleep 0.05
  done
  return 1
}

stop_compositor() {
  kill "-$1" "$compositor" 2>/dev/null
  local until=$((SECONDS + 60))
  while kill -0 "$compositor" 2>/dev/null && [ "$SECONDS" -lt "$until" ]; do
    sleep 0.05
  done
  kill -0 "$compositor" 2>/dev/null && fail "sway did not end"
  compositor=
  kill "$keyboard" 2>/dev/null
  keyboard=
}

# Waits until the compositor shows the game's window.
game_window() {
  local started=$SECONDS
  sway_shows "$pid" get_tree "\"pid\": $pid\b" && return
  check_running "before its window showed"
  fail "$case_name: the game's window did not show ($((SECONDS - started)) s)"
}

# Polls until the screen stays the same for a moment (the first screen
# drawn), then prints its digest; or, given one, until it differs from it.
picture() {
  local from=${1:-} last= now
  for _ in $(seq 1 300); do
    now=$(timeout 10 grim -t ppm - | md5sum) || fail "cannot read the screen"
    if [ -n "$from" ]; then
      [ "$now" != "$from" ] && { echo "$now"; return; }
    elif [ "$now" = "$last" ]; then
      echo "$now"
      return
    fi
    last=$now
    sleep 0.2
  done
  fail "the screen did not settle or change"
}

# The reference: what a normal end writes.
start_compositor
write_reference
stop_compositor TERM

run_case() {
  local setup=$2 signal=$3
  start_compositor
  rm -f global.dat system.log
  start_game "$1" "${@:4}"
  game_window
  local shown
  shown=$(picture) || exit 1
  case "$setup" in
    dialog)  # Escape: the game's own exit dialog, drawn by the scenes
      timeout 10 wtype -k Escape || fail "$case_name: wtype"
      picture "$shown" >/dev/null || exit 1
      ;;
    box)  # the compositor closes the window: the close question, a box in the window with a wait of its own
      timeout 10 swaymsg "[pid=$pid] kill" >/dev/null || fail "$case_name: swaymsg kill"
      picture "$shown" >/dev/null || exit 1
      ;;
  esac
  check_running "before its display"
  kill "-$signal" "$compositor"
  # A game that asks on the dead display never ends: a hang, which only reaches the bound.
  check_lost_display_end "the compositor's SIG$signal"
  stop_compositor KILL
}

run_case "renderer SDL gives" window TERM
run_case "OpenGL" window TERM SDL_RENDER_DRIVER=opengl
run_case "exit dialog open" dialog TERM
run_case "close question open" box TERM
run_case "compositor killed, close question open" box KILL
echo "ok"
