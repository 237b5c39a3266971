#!/usr/bin/env bash
# Idle cost where players are: the game's first screen in a window, on the
# default renderer and on SDL's software renderer, each measured `runs`
# times (5 by default) by idle_cpu.sh --window; prints every run's share of
# a core and the median per renderer, with the machine's load beside them.
# Starts its own X server with xvfb-run -a.
#
#   bench/idle_window.sh build/app/game build/tools/dataset/make_dataset [seconds] [runs]
set -eu
here=$(dirname "$(realpath "$0")")
game=$(realpath "$1")
make_dataset=$(realpath "$2")
seconds=${3:-20}
runs=${4:-5}

for renderer in default software; do
  shares=()
  for _ in $(seq 1 "$runs"); do
    if [ "$renderer" = software ]; then
      out=$(SDL_RENDER_DRIVER=software xvfb-run -a "$here/idle_cpu.sh" --window "$game" "$make_dataset" "$seconds")
    else
      out=$(env -u SDL_RENDER_DRIVER xvfb-run -a "$here/idle_cpu.sh" --window "$game" "$make_dataset" "$seconds")
    fi
    share=$(printf '%s\n' "$out" | sed -n 's/.*CPU, \([0-9.]*\) %.*/\1/p')
    shares+=("$share")
    echo "$renderer: $share % of a core  (load $(cut -d' ' -f1-3 /proc/loadavg))"
  done
  printf '%s\n' "${shares[@]}" | sort -g | awk -v r="$renderer" -v n="$runs" \
    '{v[NR] = $1} END {printf "%s renderer, in a window: median %.2f %% of a core over %d runs (goal: under 2 %%)\n", r, v[int((NR + 1) / 2)], n}'
done
