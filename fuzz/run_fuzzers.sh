#!/usr/bin/env bash
# run_fuzzers.sh BUILD_DIR [SECONDS] [JOBS]: runs every fuzz target of a
# -DFUZZ=ON build for SECONDS each (default 25), JOBS at a time (default: all
# at once, so the whole run takes about SECONDS). make_fuzz_seeds writes the
# seed corpora afresh into BUILD_DIR/fuzz-corpus/<target>; inputs the
# fuzzers find are added there. A failing target leaves its input in BUILD_DIR/fuzz-crashes and its
# log in BUILD_DIR/fuzz-logs; the script then ends with a non-zero code.
set -euo pipefail
build=$(cd "${1:?usage: run_fuzzers.sh BUILD_DIR [SECONDS] [JOBS]}" && pwd)
seconds=${2:-25}
jobs=${3:-$(grep -c . "$build/fuzz/targets.txt")}

export FUZZ_BIN=$build/fuzz FUZZ_SECONDS=$seconds
export FUZZ_CORPUS=$build/fuzz-corpus FUZZ_CRASHES=$build/fuzz-crashes FUZZ_LOGS=$build/fuzz-logs
rm -rf "$FUZZ_CORPUS" "$FUZZ_CRASHES" "$FUZZ_LOGS"
mkdir -p "$FUZZ_CORPUS" "$FUZZ_CRASHES" "$FUZZ_LOGS"
"$FUZZ_BIN/make_fuzz_seeds" "$FUZZ_CORPUS"

# An input that runs longer than -timeout counts as a hang: the limit lies far
# beyond the slowest input with every target running at once on a loaded machine.
run_one() {
  local name=$1
  mkdir -p "$FUZZ_CORPUS/$name"
  if "$FUZZ_BIN/fuzz_$name" -max_total_time="$FUZZ_SECONDS" -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -artifact_prefix="$FUZZ_CRASHES/$name-" "$FUZZ_CORPUS/$name" >"$FUZZ_LOGS/$name.log" 2>&1; then
    echo "fuzz ok: $name ($(grep -o 'corp: [0-9]*' "$FUZZ_LOGS/$name.log" | tail -n 1))"
  else
    echo "fuzz FAILED: $name (log: $FUZZ_LOGS/$name.log)"
    tail -n 60 "$FUZZ_LOGS/$name.log"
    return 1
  fi
}
export -f run_one

xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} <"$FUZZ_BIN/targets.txt"
