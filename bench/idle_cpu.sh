#!/usr/bin/env bash
# Idle cost: runs the game on a generated data set for a while (20 s by
# default) and prints the CPU time it used, as a share of one core, and how
# often each of its threads woke up. The game idles on its first screen the
# whole time. Headless by default; with --window it opens its window on the
# display in $DISPLAY (run it under xvfb-run -a), on the renderer SDL picks
# or the one SDL_RENDER_DRIVER names (software, opengl).
#
#   bench/idle_cpu.sh [--window] build/app/game build/tools/dataset/make_dataset [seconds]
set -eu
window=
if [ "${1:-}" = --window ]; then
  window=1
  shift
fi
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
"$game" 2>/dev/null &
pid=$!
# Let start-up finish before measuring.
for _ in $(seq 1 100); do
  grep -q DirectSound system.log 2>/dev/null && break
  sleep 0.1
done
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Per thread: "tid name switches ticks" (voluntary plus involuntary context
# switches; user plus system clock ticks).
threads() {
  for t in /proc/"$pid"/task/*; do
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' '_' <"$t/comm")" \
      "$(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status")" \
      "$(sed 's/.*) //' "$t/stat" | awk '{print $12 + $13}')"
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

awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  printf "idle for %.1f s: %.2f s of CPU, %.2f %% of a core (goal: under 2 %%)\n", e - s, (a - b) / hz, 100 * (a - b) / hz / (e - s)
}'
echo "by thread: wake-ups per second (goal: under about 60), share of a core"
join before.txt after.txt | awk -v s="$start" -v e="$end" -v hz="$hz" '$2 == $5 {
  printf "  %-8s %-16s %7.1f /s %6.2f %%\n", $1, $2, ($6 - $3) / (e - s), 100 * ($7 - $4) / hz / (e - s) }'

kill -TERM "$pid"
wait "$pid" || true
pid=
