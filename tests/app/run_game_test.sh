#!/usr/bin/env bash
# Runs the game program headless on the generated data set: it logs its
# start-up; a second start while it runs ends at once with code 0, says the
# running copy has no window, and writes nothing; SIGTERM ends it without the
# close question, with code 0, after writing "global.dat", also when it comes
# during start-up, and soon also when start-up is held for good in a read; of
# 20 copies started at once one runs and the others end with code 0; started
# in an empty folder it shows the missing-file box and ends after OK, without
# the close question. It needs no other copy of the game open for this user:
# that one would hold the single-instance lock, and the test says so.
set -u
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
needs_built "$@"
game=$1
make_dataset=$2
make_work
pids=()
trap 'kill -9 "${pid:-}" "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir "$work/second"
"$make_dataset" "$work/first" || { echo "FAIL: make_dataset"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }

up_or_gone() { grep -q DirectSound system.log 2>/dev/null || gone "$1"; }
log_or_gone() { [ -f system.log ] || gone "$1"; }

# end_code PID WHAT: waits for the process to end; its exit code goes to rc.
end_code() {
  wait_until gone "$1" || fail "the game did not end $2 (waited $wait_limit s)"
  wait "$1"
  rc=$?
}

cd "$work/first"
"$game" 2>stderr.txt &
pid=$!
wait_until up_or_gone "$pid"
if ! kill -0 "$pid" 2>/dev/null && [ ! -e system.log ]; then
  # Ended at once without a log, as a second start does.
  fail "the game ended at once without starting: another copy of it is open for this user" \
    "(the single-instance lock is taken); close that game and run the test again"
fi
grep -q DirectSound system.log || fail "start-up did not finish"

# A second start ends with code 0 and writes nothing. On a loaded machine the
# running copy can be too busy to answer within the second start's wait
# (which it then says): it is asked again until it answers.
second_start_answered() {
  (cd "$work/second" && timeout "$wait_limit" "$game" 2>"$work/second-stderr.txt")
  rc=$?
  [ "$rc" -eq 0 ] || fail "second start ended with $rc"
  [ -z "$(ls -A "$work/second")" ] || fail "second start wrote files"
  ! grep -q "did not answer" "$work/second-stderr.txt"
}
wait_until second_start_answered || fail "the running copy never answered a second start: $(cat "$work/second-stderr.txt")"
# The running copy has no window to bring up, and the second start says so.
[ "$(cat "$work/second-stderr.txt")" = "Another copy of the game is already running, without a window: end it with Ctrl+C in its terminal, or kill, and start the game again" ] \
  || fail "second start said: $(cat "$work/second-stderr.txt")"
kill -0 "$pid" || fail "first instance ended"

kill -TERM "$pid"
end_code "$pid" "after SIGTERM"
[ "$rc" -eq 0 ] || fail "exit code $rc after SIGTERM"
[ -f global.dat ] || fail "no global.dat"
cp global.dat "$work/normal-global.dat"
! grep -q "終了してもよいですか" stderr.txt || fail "SIGTERM asked the close question"
# The start-up lines in order (the survey's lines, which depend on the machine, left out).
iconv -f CP932 -t UTF-8 system.log | sed 's/^.\{20\}//; s/\r$//' \
  | grep -E '^(ファイルバージョン|COMの|Direct3Dの|Text=|Img=|SE=|Voice=|Bgm=|Movie=|DirectInputの|DirectSoundの)' > log.txt
printf '%s\n' "ファイルバージョン 1.0.0.1" "COMの初期化に成功しました。" "Direct3Dの初期化に成功しました。" \
  "Text=text.dat" "Img=" "SE=" "Voice=" "Bgm=" "Movie=" \
  "DirectInputの初期化に成功しました。" "DirectSoundの初期化に成功しました。" > expected.txt
diff expected.txt log.txt || fail "log lines differ"

# SIGTERM and SIGHUP during start-up.
for signal in TERM HUP; do
  rm -f global.dat
  rm -f system.log
  "$game" 2>stderr.txt &
  pid=$!
  # The log is opened early in the start-up; the signals are handled by then.
  wait_poll=0.005 wait_until log_or_gone "$pid" || fail "no system.log (waited $wait_limit s)"
  kill "-$signal" "$pid"
  end_code "$pid" "after SIG$signal during start-up"
  [ "$rc" -eq 0 ] || fail "exit code $rc after SIG$signal during start-up"
  [ -f global.dat ] || fail "no global.dat after SIG$signal during start-up"
done

# Start-up held for good in a read that never returns (a file that is a pipe
# nobody writes): each termination signal still ends the game, soon, with
# code 0. Held after the settings were read (the text pack), it writes them
# as a normal end does; held while reading them (global.dat), nothing.
mv text.dat "$work/text.dat"
rm -f global.dat
# in_fifo_or_gone PID FIFO: a thread of the game waits on the FIFO: in its
# open, which blocks while the FIFO has no writer (the kernel's
# wait_for_partner), or, opened, in a read; or the game has ended.
in_fifo_or_gone() {
  local task wchan fd
  gone "$1" && return
  for task in /proc/"$1"/task/*; do
    wchan=
    read -r wchan 2>/dev/null <"$task/wchan"
    [ "$wchan" = wait_for_partner ] && return
  done
  for fd in /proc/"$1"/fd/*; do
    [ "$fd" -ef "$2" ] && return
  done
  return 1
}
for held in text.dat global.dat; do
  for signal in TERM INT HUP; do
    rm -f system.log "$held"
    mkfifo "$held"
    "$game" 2>stderr.txt &
    pid=$!
    wait_until in_fifo_or_gone "$pid" "$held" || fail "the game did not wait on $held (waited $wait_limit s)"
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the signal, held in $held"
    clock_start
    kill "-$signal" "$pid"
    end_code "$pid" "after SIG$signal, held in $held"
    clock_took
    echo "held in $held: SIG$signal ended the game in $took ms"
    [ "$rc" -eq 0 ] || fail "exit code $rc after SIG$signal, held in $held"
    # A second is the goal; the limit is passed only by a hang or a wait of the game's own.
    [ "$took" -lt "$signal_end_limit_ms" ] || fail "SIG$signal took $took ms to end the game, held in $held"
    if [ "$held" = text.dat ]; then
      cmp -s global.dat "$work/normal-global.dat" || fail "global.dat differs from a normal end's after SIG$signal, held in $held"
      rm global.dat
    else
      [ -p global.dat ] || fail "global.dat was written after SIG$signal, held before the settings were read"
    fi
    rm "$held"
    [ -z "$(find . -name '*.tmp-*')" ] || fail "a temporary file was left after SIG$signal, held in $held"
  done
done
mv "$work/text.dat" text.dat

# 20 copies at once: one runs, the others end with 0 (none killed by a closed socket).
for _ in $(seq 1 20); do
  "$game" 2>/dev/null &
  pids+=($!)
done
# Wait until at most one is left.
at_most_one_left() {
  local left=0 p
  for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && left=$((left + 1)); done
  [ "$left" -le 1 ]
}
wait_until at_most_one_left
sleep 0.5  # a copy that wrongly took the lock as well would still be running
running=()
for p in "${pids[@]}"; do
  if kill -0 "$p" 2>/dev/null; then
    running+=("$p")
  else
    wait "$p"
    rc=$?
    [ "$rc" -eq 0 ] || fail "a copy started at once ended with $rc"
  fi
done
[ "${#running[@]}" -eq 1 ] || fail "${#running[@]} copies run"
kill -TERM "${running[0]}"
end_code "${running[0]}" "after SIGTERM (the copy that ran)"
[ "$rc" -eq 0 ] || fail "exit code $rc of the running copy after SIGTERM"

# An empty folder: the missing-file box says the game ends, and after its OK
# (the headless default) it does, with code 0 and "global.dat", asking nothing.
mkdir "$work/empty" && cd "$work/empty"
"$game" 2>stderr.txt &
pid=$!
end_code "$pid" "in an empty folder"
[ "$rc" -eq 0 ] || fail "exit code $rc in an empty folder"
[ -f global.dat ] || fail "no global.dat in an empty folder"
grep -q "ファイルが開けませんでしたので終了します" stderr.txt || fail "no missing-file box"
! grep -q "終了してもよいですか" stderr.txt || fail "the missing-file box was followed by the close question"
echo "ok"
