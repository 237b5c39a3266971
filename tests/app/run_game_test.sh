#!/usr/bin/env bash
# Runs the game program headless on the generated data set: it logs its start-up,
# SIGTERM brings the close question (answered Yes with no display), and it
# ends with code 0 after writing "global.dat". A second start while it runs
# ends at once with code 0 and writes nothing.
set -u
game=$1
make_dataset=$2
work=$(mktemp -d)
trap 'kill -9 "${pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir "$work/second"
"$make_dataset" "$work/first" || { echo "FAIL: make_dataset"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }

cd "$work/first"
"$game" 2>stderr.txt &
pid=$!
for _ in $(seq 1 100); do
  grep -q DirectSound system.log 2>/dev/null && break
  sleep 0.1
done
grep -q DirectSound system.log || fail "start-up did not finish"

(cd "$work/second" && timeout 10 "$game")
rc=$?
[ "$rc" -eq 0 ] || fail "second start ended with $rc"
[ -z "$(ls -A "$work/second")" ] || fail "second start wrote files"
kill -0 "$pid" || fail "first instance ended"

kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc after SIGTERM"
[ -f global.dat ] || fail "no global.dat"
grep -q "終了してもよいですか" stderr.txt || fail "no close question"
# The start-up lines in order (the survey's lines, which depend on the machine, left out).
iconv -f CP932 -t UTF-8 system.log | sed 's/^.\{20\}//; s/\r$//' \
  | grep -E '^(ファイルバージョン|COMの|Direct3Dの|Text=|Img=|SE=|Voice=|Bgm=|Movie=|DirectInputの|DirectSoundの)' > log.txt
printf '%s\n' "ファイルバージョン 1.0.0.1" "COMの初期化に成功しました。" "Direct3Dの初期化に成功しました。" \
  "Text=text.dat" "Img=" "SE=" "Voice=" "Bgm=" "Movie=" \
  "DirectInputの初期化に成功しました。" "DirectSoundの初期化に成功しました。" > expected.txt
diff expected.txt log.txt || fail "log lines differ"
echo "ok"
