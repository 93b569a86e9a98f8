#!/usr/bin/env bash
# Recorded replays: a run in a real window (under Xvfb) with --record, played again
# headless with --replay, ends in the same state: the whole dump but its log (the
# window's own lines) and its sound device's clock. Once with the corridor walk from an
# input file and frames of the nominal length, once on the wall clock with keys typed
# into the window by xdotool and the run ended by SIGTERM. A file that is not a
# recording is refused with its line.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"
export SDL_AUDIODRIVER=dummy

same_game() {  # same_game A.json B.json: the dumps agree but for the log and the sound device
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for d in (a, b):
    d.pop("log", None)
    d.pop("audio", None)
bad = [k for k in a if a[k] != b.get(k)] + [k for k in b if k not in a]
if bad:
    print("     differ:", ", ".join(bad[:8]))
sys.exit(1 if bad else 0)
PY
}

# 1. Counted frames, the input file's keys.
xvfb_run -a -s "-screen 0 1280x1024x24" "$bin" --windowed --frames 150 --seed 11 --ads none --room Pasillo_1_2 \
  --data-dir "$dir/w1" --input "$here/game_data/walk_corridor.txt" --record "$dir/walk.rec" \
  --dump-state "$dir/walk_window.json" >"$dir/walk_window.log" 2>&1
"$bin" --headless --replay "$dir/walk.rec" --ads none --data-dir "$dir/h1" --dump-state "$dir/walk_replay.json" \
  >"$dir/walk_replay.log" 2>&1
check "the recording has a line for each frame" '(($(grep -c "^F " "$dir/walk.rec") == 150))'
check "the walk reached Sala_2 in the window" '[[ $(jq_ "$dir/walk_window.json" "d[\"salaActual\"]") == Sala_2 ]]'
check "its replay ends in the same state" 'same_game "$dir/walk_window.json" "$dir/walk_replay.json"'

# 2. The wall clock, real keys, a SIGTERM.
cat >"$dir/live.sh" <<'INNER'
set -euo pipefail
bin=$1; dir=$2
"$bin" --windowed --seed 5 --ads none --room Sala_1 --data-dir "$dir/w2" --record "$dir/live.rec" \
  --dump-state "$dir/live_window.json" >"$dir/live_window.log" 2>&1 &
pid=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name Laberinto | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
for k in Up Up Right Right Right Down Left Up; do
  xdotool keydown --window "$win" "$k"; sleep 0.4; xdotool keyup --window "$win" "$k"; sleep 0.1
done
kill -TERM $pid
wait $pid
INNER
xvfb_run -a -s "-screen 0 1280x1024x24" bash "$dir/live.sh" "$bin" "$dir"
"$bin" --headless --replay "$dir/live.rec" --ads none --data-dir "$dir/h2" --dump-state "$dir/live_replay.json" \
  >"$dir/live_replay.log" 2>&1
check "the live run's keys were recorded" '(($(grep -c "^E 0 " "$dir/live.rec") >= 2))'
check "the live run's frames had their own lengths" '(($(grep "^F " "$dir/live.rec" | cut -d" " -f2 | sort -u | wc -l) > 1))'
check "its replay ends in the same state" 'same_game "$dir/live_window.json" "$dir/live_replay.json"'
echo "     live run: $(grep -c "^F " "$dir/live.rec") frames, $(grep -c "^E " "$dir/live.rec") events, minotaur at" \
  "$(jq_ "$dir/live_replay.json" "d[\"player\"][\"tile\"]")"

# 3. Not a recording.
printf 'laberinto replay 1\nseed 4\nF 0x1p-5 100 100 0x1.4p+7 0\nE 0 99999 1 1 0x0p+0 0x0p+0 -\n' >"$dir/bad.rec"
if "$bin" --headless --replay "$dir/bad.rec" --ads none >"$dir/bad.log" 2>&1; then rc=0; else rc=$?; fi
check "a broken recording is refused with its line" '((rc == 2)) && grep -q "bad.rec:4:" "$dir/bad.log"'
if ((fail)); then exit 1; fi
echo "replay_record: passed"
