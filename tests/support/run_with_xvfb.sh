#!/usr/bin/env bash
# Runs a test program against an X server of its own (Xvfb, on the first free
# display, which Xvfb picks itself) with SDL's X11 video driver, and stops the
# server afterwards. Without Xvfb the program runs as it is, and its window
# tests skip themselves; with REQUIRE_EVERY_TEST=1 (as CI runs the suite) it
# fails instead, naming what is missing. The X client libraries and GL
# drivers a real display loads keep memory until the process ends: leak
# checking is off here (the tests on SDL's dummy driver keep it).
# ThreadSanitizer leaves the GL drivers' own threads alone (display_tsan.supp).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/script_support.sh"
needs_built "$1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$here/display_tsan.supp"
if ! command -v Xvfb >/dev/null; then
  if [ "${REQUIRE_EVERY_TEST:-}" = 1 ]; then
    echo "FAIL: cannot run $(basename "$1") on an X server: no Xvfb (Debian package xvfb; ./setup.sh installs it)" >&2
    exit 1
  fi
  exec "$@"
fi
make_work
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1
SDL_VIDEODRIVER=x11 "$@"
