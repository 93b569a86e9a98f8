#!/usr/bin/env bash
# Recorded replays: a run in a real window (under Xvfb) with --record, played again with
# --replay headless and in a window, ends in the same state: the whole dump but its log
# (the window's own lines) and its sound device's clock. Once with the corridor walk from
# an input file and frames of the nominal length (its replay in a window draws the same
# last picture, and takes as long as the recording did), once on the wall clock with keys
# typed into the window by xdotool, the focus lost to another window (the game pauses)
# and the run ended by SIGTERM, and once on a phone's
# screen with the on-screen pad pressed by the mouse (its replay takes the phone from the
# recording). A file that is not a recording of
# this game is refused with its line, before any window opens.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"
export SDL_AUDIODRIVER=dummy

# A replay in a window, under Xvfb, its sound through SDL's disk driver: replay_window NAME
# ARGS... writes NAME.json and NAME.log, and NAME.secs, how long it took.
replay_window() {
  local name=$1
  shift
  local t0 t1
  t0=$(date +%s.%N)
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/$name.raw" xvfb_run -a -s "-screen 0 1280x1024x24" "$bin" "$@" \
    --dump-state "$dir/$name.json" >"$dir/$name.log" 2>&1 || echo "     $name exited $?"
  t1=$(date +%s.%N)
  echo "$t0 $t1" | awk '{ print $2 - $1 }' >"$dir/$name.secs"
}
# The recording's own length of play in seconds.
played() { grep "^F " "$1" | python3 -c 'import sys; print(sum(float.fromhex(l.split()[1]) for l in sys.stdin))'; }
same_picture() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

# 1. Counted frames, the input file's keys.
xvfb_run -a -s "-screen 0 1280x1024x24" "$bin" --windowed --frames 150 --seed 11 --ads none --room Pasillo_1_2 \
  --data-dir "$dir/w1" --input "$here/game_data/walk_corridor.txt" --record "$dir/walk.rec" \
  --screenshot-at 150 "$dir/walk_window.png" --dump-state "$dir/walk_window.json" >"$dir/walk_window.log" 2>&1
"$bin" --headless --replay "$dir/walk.rec" --ads none --data-dir "$dir/h1" --dump-state "$dir/walk_replay.json" \
  >"$dir/walk_replay.log" 2>&1
check "the recording has a line for each frame" '(($(grep -c "^F " "$dir/walk.rec") == 150))'
check "the walk reached Sala_2 in the window" '[[ $(jq_ "$dir/walk_window.json" "d[\"salaActual\"]") == Sala_2 ]]'
check "its replay ends in the same state" 'e2e_same_game "$dir/walk_window.json" "$dir/walk_replay.json"'
replay_window walk_shown --replay "$dir/walk.rec" --ads none --screenshot-at 150 "$dir/walk_shown.png"
check "its replay in a window ends in the same state" 'e2e_same_game "$dir/walk_window.json" "$dir/walk_shown.json"'
check "and draws the same last picture" 'same_picture "$dir/walk_window.png" "$dir/walk_shown.png"'
check "and plays it at the recorded pace (not faster)" \
  'awk -v t="$(cat "$dir/walk_shown.secs")" -v p="$(played "$dir/walk.rec")" "BEGIN { exit !(t >= 0.95 * p) }"'
check "and plays its sound" '(($(stat -c %s "$dir/walk_shown.raw") > 0))'
echo "     walk: $(played "$dir/walk.rec") s recorded, replayed in a window in $(cat "$dir/walk_shown.secs") s"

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
# Another window takes the focus: the game pauses the run.
xmessage -name otra "otra ventana" &
other=$!
msg=$(timeout 30 xdotool search --sync --onlyvisible --classname otra | head -1)
xdotool windowfocus --sync "$msg" 2>/dev/null || true
sleep 1
kill -TERM $pid
wait $pid
kill $other 2>/dev/null || true
INNER
xvfb_run -a -s "-screen 0 1280x1024x24" bash "$dir/live.sh" "$bin" "$dir"
"$bin" --headless --replay "$dir/live.rec" --ads none --data-dir "$dir/h2" --dump-state "$dir/live_replay.json" \
  >"$dir/live_replay.log" 2>&1
check "the live run's keys were recorded" '(($(grep -c "^E 0 " "$dir/live.rec") >= 2))'
check "the live run's frames had their own lengths" '(($(grep "^F " "$dir/live.rec" | cut -d" " -f2 | sort -u | wc -l) > 1))'
check "the live run lost the focus and paused" \
  'grep -q "^A 0" "$dir/live.rec" && [[ $(jq_ "$dir/live_window.json" "d[\"menu\"][\"panelAbierto\"]") == opciones ]]'
check "its replay ends in the same state" 'e2e_same_game "$dir/live_window.json" "$dir/live_replay.json"'
replay_window live_shown --replay "$dir/live.rec" --ads none
check "its replay in a window ends in the same state" 'e2e_same_game "$dir/live_window.json" "$dir/live_shown.json"'
echo "     live run: $(grep -c "^F " "$dir/live.rec") frames, $(grep -c "^E " "$dir/live.rec") events, minotaur at" \
  "$(jq_ "$dir/live_replay.json" "d[\"player\"][\"tile\"]")"

# 3. A phone's window: a mouse press on the on-screen pad is a touch there, and in its
# replay too. Where the pad's right button lies on the phone's screen (540 x 960, as the
# window opens under Xvfb) comes from a headless run's dump; input files give pointers
# from the bottom left.
"$bin" --headless --frames 30 --platform android --ads none --room Pasillo_0_1 --dump-state "$dir/pad.json" \
  >"$dir/pad.log" 2>&1
jq_ "$dir/pad.json" "(lambda r, h: '40 pointer down %d %d\n200 pointer up %d %d' % (2 * ((r[0] + r[2]) / 2, h - (r[1] + r[3]) / 2)))(d['input']['buttons'][1]['rect'], d['camera']['window'][1])" \
  >"$dir/press.txt"
xvfb_run -a -s "-screen 0 1280x1024x24" "$bin" --windowed --frames 240 --platform android --ads none \
  --room Pasillo_0_1 --data-dir "$dir/w3" --input "$dir/press.txt" --record "$dir/phone.rec" \
  --dump-state "$dir/phone_window.json" >"$dir/phone_window.log" 2>&1
# The recording says it was a phone's: its replay needs no --platform android.
"$bin" --headless --replay "$dir/phone.rec" --data-dir "$dir/h3" \
  --dump-state "$dir/phone_replay.json" >"$dir/phone_replay.log" 2>&1
check "the pad's right button walked the minotaur right on the phone" \
  '(($(jq_ "$dir/phone_window.json" "int(d[\"player\"][\"tile\"][0])") > $(jq_ "$dir/pad.json" "int(d[\"player\"][\"tile\"][0])")))'
check "its replay, without --platform, ends in the same state" 'e2e_same_game "$dir/phone_window.json" "$dir/phone_replay.json"'

# 4. Not a recording of this game, headless or in a window: refused with the file and line
# (or the option) before anything runs; no window is asked for.
printf 'laberinto replay 1\nseed 4\nF 0x1p-5 100 100 0x1.4p+7 0\nE 0 99999 1 1 0x0p+0 0x0p+0 -\n' >"$dir/bad.rec"
printf 'laberinto replay 1\nseed 4\nroom Sala_77\nF 0x1p-5 100 100 0x1.4p+7 0\n' >"$dir/rooms.rec"
printf 'laberinto replay 9\nseed 4\n' >"$dir/later.rec"
refused() {  # refused WHAT FILE... -- ARGS...: exit 2 with WHAT on standard error, headless and windowed
  local what=$1 mode rc
  shift
  for mode in --headless --windowed; do
    if env -u DISPLAY "$bin" "$mode" "$@" --ads none >"$dir/refused.log" 2>&1; then rc=0; else rc=$?; fi
    ((rc == 2)) && grep -qF "$what" "$dir/refused.log" || { echo "     $mode $*: exit $rc, $(cat "$dir/refused.log")"; return 1; }
  done
}
check "an event of something there is not is refused with its line" 'refused "bad.rec:4:" --replay "$dir/bad.rec"'
check "a room this game does not have is refused with its line" 'refused "rooms.rec:3: the room" --replay "$dir/rooms.rec"'
check "another version of the format is refused" 'refused "later.rec:1: not a replay of this game" --replay "$dir/later.rec"'
check "a room other than the recording's is refused" \
  'refused "the recording $dir/walk.rec was made in Pasillo_1_2" --replay "$dir/walk.rec" --room Sala_1'
check "a platform other than the recording's is refused" \
  'refused "phone.rec: recorded with --platform android, replayed with --platform linux" --replay "$dir/phone.rec" --platform linux'
if ((fail)); then exit 1; fi
echo "replay_record: passed"
