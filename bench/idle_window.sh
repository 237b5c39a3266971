#!/usr/bin/env bash
# Idle cost where players are: screens of the game in a window, on the
# default renderer and on SDL's software renderer, each measured `runs`
# times (5 by default) by idle_cpu.sh --window; prints every run's share of
# a core and the median per screen and renderer, with the machine's load
# beside them. The screens are the first one (still), the title and the camp
# (their selected entry pulsing) and a story page waiting for a key; set
# SCREENS to measure fewer ("title camp"). Starts its own X server with
# xvfb-run -a.
#
#   bench/idle_window.sh build/app/game build/tools/dataset/make_dataset [seconds] [runs]
set -eu
here=$(dirname "$(realpath "$0")")
game=$(realpath "$1")
make_dataset=$(realpath "$2")
seconds=${3:-20}
runs=${4:-5}
screens=${SCREENS:-first title camp story}

summary=()
for screen in $screens; do
  goal=2
  case "$screen" in title | camp) goal=3 ;; esac
  for renderer in default software; do
    shares=()
    for _ in $(seq 1 "$runs"); do
      if [ "$renderer" = software ]; then
        out=$(SDL_RENDER_DRIVER=software xvfb-run -a "$here/idle_cpu.sh" --window --screen "$screen" "$game" "$make_dataset" "$seconds")
      else
        out=$(env -u SDL_RENDER_DRIVER xvfb-run -a "$here/idle_cpu.sh" --window --screen "$screen" "$game" "$make_dataset" "$seconds")
      fi
      share=$(printf '%s\n' "$out" | sed -n 's/.*CPU, \([0-9.]*\) %.*/\1/p')
      shares+=("$share")
      echo "$screen, $renderer: $share % of a core  (load $(cut -d' ' -f1-3 /proc/loadavg))"
    done
    summary+=("$(printf '%s\n' "${shares[@]}" | sort -g | awk -v s="$screen" -v r="$renderer" -v n="$runs" -v g="$goal" \
      '{v[NR] = $1} END {printf "%-6s %-8s renderer, in a window: median %5.2f %% of a core over %d runs (goal: under %d %%)", s, r, v[int((NR + 1) / 2)], n, g}')")
  done
done
printf '%s\n' "${summary[@]}"
