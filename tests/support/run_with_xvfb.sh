#!/usr/bin/env bash
# Runs a test program against an X server of its own (Xvfb, on the first free
# display, which Xvfb picks itself) with SDL's X11 video driver, and stops the
# server afterwards. Without Xvfb the program runs as it is, and its window
# tests skip themselves. The X client libraries and GL drivers a real display
# loads keep memory until the process ends: leak checking is off here (the
# tests on SDL's dummy driver keep it). ThreadSanitizer leaves the GL
# drivers' own threads alone (display_tsan.supp).
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/display_tsan.supp"
if ! command -v Xvfb >/dev/null; then
  exec "$@"
fi
dir=$(mktemp -d)
# -noreset: by default the server resets once its last client has gone, and
# a program whose cases connect one after the other can find it away.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
# The server says its display once it takes clients. The limit only ends a
# wait for a server that hangs: on a loaded machine it starts in seconds.
end=$((SECONDS + 60))
until [ -s "$dir/display" ] || ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -ge "$end" ]; do
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")" SDL_VIDEODRIVER=x11 "$@"
