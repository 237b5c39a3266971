#!/usr/bin/env bash
# Ends the X server under a running game, as a logout or a dropped remote
# session does: the game ends at once with code 1, says so on standard error
# and in system.log, touches no file but "global.dat", which it writes whole
# as a normal end does (the same bytes), and leaves no temporary file; the
# saves stay as they were. Cases: the renderer SDL gives, OpenGL asked for
# by name, the close question open in the window, SDL's own box open (no
# Japanese font: the box before the game starts, whose end writes nothing),
# and a GL driver that cannot load (an X error while OpenGL is tried: the
# window takes SDL's software renderer and the game starts). Needs Xvfb,
# xdotool and xwininfo (Debian packages xvfb, xdotool and x11-utils, which
# setup.sh installs); without one of them the test is skipped, or fails with
# REQUIRE_EVERY_TEST=1, as CI runs it. It needs no other copy of the game
# open for this user: that one would hold the single-instance lock, and the
# test says so.
#   run_display_loss_test.sh game make_dataset x_window_digest
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
needs_tools xvfb:Xvfb xdotool:xdotool x11-utils:xwininfo
game=$(realpath "$1")
make_dataset=$(realpath "$2")
digest=$(realpath "$3")
make_work
pid=
trap 'kill -9 ${pid:-} 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/display_loss_support.sh"
game_on_display x11
source "$(dirname "$(realpath "$0")")/x11_support.sh"

game_data
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc" >"$work/nofont.conf"

sdl_box_or_gone() {
  x xwininfo -root -tree 2>/dev/null | grep -q "エラーでございます" || gone "$pid"
}

# The reference: what a normal end writes.
start_server
write_reference
stop_xvfb

run_case() {
  local setup=$2
  start_server
  rm -f global.dat system.log
  start_game "$1" "${@:3}"
  case "$setup" in
    window)
      game_window
      picture
      game_running
      ;;
    close)
      game_window
      picture
      x xdotool windowfocus --sync "$window" key Escape || fail "$case_name: xdotool could not press Escape (code $?)"
      picture "$shown"  # the close question drawn over the picture
      ;;
    sdlbox)
      wait_until sdl_box_or_gone
      check_running "before SDL's box showed"
      sdl_box_or_gone || fail "$case_name: SDL's box did not show"
      ;;
  esac
  check_running "before its display"
  stop_xvfb
  if [ "$setup" = sdlbox ]; then
    check_lost_display_end "the X server" nothing-written
  else
    check_lost_display_end "the X server"
  fi
}

run_case "renderer SDL gives" window
run_case "OpenGL" window SDL_RENDER_DRIVER=opengl
run_case "close question open" close
run_case "SDL's own box open" sdlbox FONTCONFIG_FILE="$work/nofont.conf"
run_case "a GL driver that cannot load" window LIBGL_DRIVERS_PATH=/nonexistent
iconv -f CP932 -t UTF-8 system.log | grep -qF "DirectSoundの初期化に成功しました。" ||
  fail "$case_name: the game did not start (no sound line in system.log)"
echo "ok"
