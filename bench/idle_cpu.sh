#!/usr/bin/env bash
# Idle cost: runs the game on a generated data set for a while (20 s by
# default) and prints the CPU time it used, as a share of one core, and how
# often each of its threads woke up. The game idles on one screen the whole
# time: its first screen, or with --screen the title (its entry pulsing), the
# camp (a game saved at the camp, loaded from the title) or the first story
# page waiting for a key, reached as a player reaches them: a click on
# スタート, then keys (xdotool). Headless by default; with --window it opens
# its window on the display in $DISPLAY (run it under xvfb-run -a), on the
# renderer SDL picks or the one SDL_RENDER_DRIVER names (software, opengl).
#
#   bench/idle_cpu.sh [--window] [--screen first|title|camp|story] build/app/game build/tools/dataset/make_dataset [seconds]
set -eu
window=
screen=first
while [ $# -gt 0 ]; do
  case "$1" in
    --window) window=1 ;;
    --screen) screen=$2; shift ;;
    *) break ;;
  esac
  shift
done
case "$screen" in
  first) ;;
  title | camp | story)
    if [ -z "$window" ] || ! command -v xdotool >/dev/null; then
      echo "--screen $screen needs --window and xdotool (setup.sh installs it)" >&2
      exit 1
    fi ;;
  *) echo "unknown screen: $screen" >&2; exit 1 ;;
esac
game=$(realpath "$1")
make_dataset=$(realpath "$2")
seconds=${3:-20}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
if [ -z "$window" ]; then
  export SDL_VIDEODRIVER=dummy
elif [ -z "${DISPLAY:-}" ]; then
  echo "--window needs a display: run under xvfb-run -a" >&2
  exit 1
fi
"$make_dataset" "$work/data" >/dev/null

cd "$work/data"
if [ "$screen" = camp ]; then
  # A game saved at the camp in slot 6: the new game's save with chapter 1, part 1
  # (little-endian words at bytes 4 and 8). A save of part 0 would load into the route select.
  mkdir -p save
  cp trial.dat save/save06.dat
  printf '\001\000\000\000\001\000\000\000' | dd of=save/save06.dat bs=1 seek=4 conv=notrunc 2>/dev/null
fi
"$game" 2>/dev/null &
pid=$!
# Let start-up finish before measuring.
for _ in $(seq 1 100); do
  grep -q DirectSound system.log 2>/dev/null && break
  sleep 0.1
done
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  # One copy runs per user: a second start only raises the first one's window.
  echo "the game ended at start: is another copy of it running?" >&2
  pid=
  exit 1
fi

# A key pressed for a tenth of a second (the game reads keys once a frame), then `wait` seconds.
key() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep "${2:-0.5}"
}
if [ "$screen" != first ]; then
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  if [ -z "$win" ]; then
    echo "the game's window did not show" >&2
    exit 1
  fi
  xdotool windowfocus --sync "$win"
  xdotool mousemove --window "$win" 319 350 click 1  # スタート on the settings screen
  # The title drops keys until its guide has faded in: on a busy machine that takes a while.
  sleep 5
  case "$screen" in
    camp) key Up 1.5; key x 1.5; key x 4 ;;  # slot 6, load it, yes
    story) key x 1.5; key x 3; key x 1.5; key x 6 ;;  # new game, yes; the route, yes
  esac
  sleep 1
fi

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Per thread: "tid name switches ticks" (voluntary plus involuntary context
# switches; user plus system clock ticks).
threads() {
  for t in /proc/"$pid"/task/*; do
    # A thread may end while it is read: its line is then left out by the join.
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' '_' 2>/dev/null <"$t/comm")" \
      "$(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status" 2>/dev/null)" \
      "$(sed 's/.*) //' "$t/stat" 2>/dev/null | awk '{print $12 + $13}')"
  done
}
hz=$(getconf CLK_TCK)
before=$(ticks)
threads >before.txt
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
threads >after.txt
end=$(date +%s.%N)

goal=2  # per cent of a core; a screen with a pulsing entry may take a little more
case "$screen" in title | camp) goal=3 ;; esac
awk -v scr="$screen" -v goal="$goal" -v b="$before" -v a="$after" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  printf "idle for %.1f s on the " scr " screen: %.2f s of CPU, %.2f %% of a core (goal: under " goal " %%)\n", e - s, (a - b) / hz, 100 * (a - b) / hz / (e - s)
}'
echo "by thread: wake-ups per second (goal: under about 60), share of a core"
join before.txt after.txt | awk -v s="$start" -v e="$end" -v hz="$hz" '$2 == $5 {
  printf "  %-8s %-16s %7.1f /s %6.2f %%\n", $1, $2, ($6 - $3) / (e - s), 100 * ($7 - $4) / hz / (e - s) }'

kill -TERM "$pid"
wait "$pid" || true
pid=
