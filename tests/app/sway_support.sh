# A headless sway for the Wayland tests (sourced after script_support.sh and
# display_loss_support.sh, with `work` set): no input devices, the pixman
# renderer, no Xwayland; with a virtual keyboard (wtype) where a test
# types to the game, and the screen as grim reads it (tests that use them
# check for wtype and grim). sway refuses to run as root: under root it
# runs as "nobody" (setpriv), in a runtime folder of its own that root's
# game can reach. Sourcing it checks for sway and swaymsg (setup.sh installs them)
# and, under root, that it can become nobody. Every wait has a limit only a
# hang reaches.

needs_tools sway:sway sway:swaymsg
as_compositor=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || cannot_run "no setpriv (Debian package util-linux, part of every Debian install)"
  nobody_group=$(id -g nobody 2>/dev/null) || cannot_run "sway refuses root, and this machine has no user nobody to run it as"
  as_compositor=(setpriv --reuid=nobody --regid="$nobody_group" --clear-groups)
  # A user namespace that maps only root (unshare -r) has no nobody to become.
  why=$("${as_compositor[@]}" true 2>&1) \
    || cannot_run "sway refuses root, and this root cannot become nobody here (a user namespace mapping only root?): $why"
fi
chmod 711 "$work"  # the compositor's user reaches its runtime folder and its config inside
printf 'xwayland disable\n' >"$work/sway.conf"
chmod 644 "$work/sway.conf"
compositor=
keyboard=  # a client that lives as long as the compositor, if the test starts one
starts=0

# tool COMMAND...: a call to swaymsg or another client tool, ended should it hang.
tool() { timeout "$wait_limit" "$@"; }

# start_sway: a fresh sway in a runtime folder of its own (a killed one
# leaves its sockets behind), its pid in `compositor`; exports
# XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK once it answers.
start_sway() {
  starts=$((starts + 1))
  runtime=$work/run$starts
  mkdir -m 700 "$runtime"
  [ ${#as_compositor[@]} = 0 ] || chown nobody "$runtime"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${as_compositor[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  compositor=$!
  disown "$compositor"  # killed on purpose: no job notice
  export XDG_RUNTIME_DIR=$runtime
  local started=$SECONDS
  WAYLAND_DISPLAY= SWAYSOCK=
  while [ $((SECONDS - started)) -lt "$wait_limit" ] && kill -0 "$compositor" 2>/dev/null; do
    WAYLAND_DISPLAY=$(cd "$runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    if [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] && SWAYSOCK=$SWAYSOCK tool swaymsg -t get_version >/dev/null 2>&1; then
      break
    fi
    WAYLAND_DISPLAY= SWAYSOCK=
    sleep 0.05
  done
  [ -n "$SWAYSOCK" ] || { cat "$work/sway.log"; fail "sway did not start ($((SECONDS - started)) s)"; }
  export WAYLAND_DISPLAY SWAYSOCK
}

# Waits up to $wait_limit s (a sanitizer build on a busy machine starts
# slowly), while process $1 lives, for what `swaymsg -t $2` prints to match $3.
sway_shows() {
  local started=$SECONDS
  while [ $((SECONDS - started)) -lt "$wait_limit" ] && kill -0 "$1" 2>/dev/null; do
    tool swaymsg -t "$2" 2>/dev/null | grep -qE "$3" && return 0
    sleep 0.05
  done
  return 1
}

# stop_compositor SIGNAL: ends sway with the signal, waits for it, and ends
# the keyboard client.
stop_compositor() {
  kill "-$1" "$compositor" 2>/dev/null
  local until=$((SECONDS + wait_limit))
  while kill -0 "$compositor" 2>/dev/null && [ "$SECONDS" -lt "$until" ]; do
    sleep 0.05
  done
  kill -0 "$compositor" 2>/dev/null && fail "sway did not end"
  compositor=
  [ -z "$keyboard" ] || kill "$keyboard" 2>/dev/null
  keyboard=
}

# A sway with a virtual keyboard that stays for the game's life: a client
# sees keys only from a keyboard the seat had when it gained the focus.
start_compositor() {
  start_sway
  wtype -s 3600000 &
  keyboard=$!
  disown "$keyboard"
  sway_shows "$keyboard" get_inputs '"type": "keyboard"' || fail "wtype's keyboard did not come"
}

# Polls until the screen stays the same for a moment (the first screen
# drawn), then prints its digest (grim reads it); or, given one, until it differs from it.
# Only a picture grim read whole counts: a failed or cut-short read fails.
picture() {
  local from=${1:-} last= now end=$((SECONDS + wait_limit))
  while [ "$SECONDS" -lt "$end" ]; do
    rm -f "$work/screen.ppm"
    tool grim -t ppm "$work/screen.ppm" && [ -s "$work/screen.ppm" ] \
      || fail "$case_name: cannot read the screen (status $?)"
    now=$(md5sum <"$work/screen.ppm")
    if [ -n "$from" ]; then
      [ "$now" != "$from" ] && { echo "$now"; return; }
    elif [ "$now" = "$last" ]; then
      echo "$now"
      return
    fi
    last=$now
    sleep 0.2
  done
  fail "$case_name: the screen did not settle or change ($wait_limit s)"
}

# Waits until the compositor shows the game's window.
game_window() {
  local started=$SECONDS
  sway_shows "$pid" get_tree "\"pid\": $pid\b" && return
  check_running "before its window showed"
  fail "$case_name: the game's window did not show ($((SECONDS - started)) s)"
}
