#!/usr/bin/env bash
# The animated capture (--record-gif), read back by ImageMagick. The minotaur walks up the
# bend of Pasillo_1_2: in a desktop window the GIF has the asked frames at the window's
# size, delays of 1/30 s in hundredths, and its frame N is the --screenshot-at N picture
# pixel for pixel; a phone window's capture keeping one frame in two is portrait, with
# doubled delays, and again equals its screenshot; a headless capture shows him walk and
# leaves the run's state as a run without it. Bad arguments stop with exit 2, a file that
# cannot be written with exit 1.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
bin=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
e2e_scratch_home "$dir"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
screen="-screen 0 1280x1024x24"
walk="$here/game_data/walk_corridor.txt"
run=(--ads none --room Pasillo_1_2 --seed 5 --input "$walk")

frames() { identify -format '%n\n' "$1" | head -1; }
delays() { identify -format '%T ' "$1"; }
size() { identify -format '%wx%h\n' "$1" | head -1; }
# Differing pixels between frame N (from 0) of a GIF, as a viewer shows it, and a PNG.
differ() { convert "$1" -coalesce "$dir/coalesced_%d.png" && compare -metric AE "$dir/coalesced_$2.png" "$3" null: 2>&1 || true; }
# The minotaur's fur colour: in the corridor nothing else wears it. Prints his mean y.
minotaur_y() {
  convert "$1" -fuzz 3% -fill '#FFFFFF' -opaque '#7A4226' -fill '#000000' +opaque '#FFFFFF' txt:- |
    awk -F'[,: ]+' '/#FFFFFF/ {y += $2; n++} END {if (n > 20) printf "%d\n", y / n; else print -1}'
}

# A desktop window: the first 36 frames, as he walks up to the corner.
xvfb-run -a -s "$screen" "$bin" --windowed "${run[@]}" --data-dir "$dir/a" --frames 36 --record-gif 36 "$dir/desk.gif" \
  --dump-state "$dir/desk.json" >"$dir/desk.log" 2>&1 || { cat "$dir/desk.log"; exit 1; }
xvfb-run -a -s "$screen" "$bin" --windowed "${run[@]}" --data-dir "$dir/b" --screenshot-at 30 "$dir/desk30.png" \
  >"$dir/desk30.log" 2>&1 || { cat "$dir/desk30.log"; exit 1; }
window=$(jq_ "$dir/desk.json" '"%dx%d" % tuple(d["camera"]["window"])')
check "the desktop capture has its 36 frames" '[[ $(frames "$dir/desk.gif") == 36 ]]'
check "at the window's size ($window, landscape)" \
  '[[ $(size "$dir/desk.gif") == "$window" && $(size "$dir/desk30.png") == "$window" && ${window%x*} -gt ${window#*x} ]]'
check "each shown 1/30 s, in hundredths that keep the whole 1.2 s" \
  '[[ $(delays "$dir/desk.gif") == "$(printf "3 4 3 %.0s" {1..12})" ]]'
check "frame 30 is the --screenshot-at 30 picture, pixel for pixel" '[[ $(differ "$dir/desk.gif" 29 "$dir/desk30.png") == 0 ]]'
convert "$dir/coalesced_0.png" "$dir/desk1.png"
y0=$(minotaur_y "$dir/desk1.png")
y1=$(minotaur_y "$dir/desk30.png")
check "and the minotaur walked up the picture between frames 1 and 30 ($y0 -> $y1)" '((y0 > 0 && y1 > 0 && y0 - y1 > 60))'
check "the log named the file written" 'grep -q "GIF written: $dir/desk.gif, 36 frames of ${window/x/ x }" "$dir/desk.log"'

# The phone: frames 11 to 30, one in two, then the same frame as a screenshot.
xvfb-run -a -s "$screen" "$bin" --windowed --platform android "${run[@]}" --data-dir "$dir/c" --frames 30 \
  --record-gif 20 "$dir/phone.gif" --gif-from 11 --gif-step 2 >"$dir/phone.log" 2>&1 || { cat "$dir/phone.log"; exit 1; }
xvfb-run -a -s "$screen" "$bin" --windowed --platform android "${run[@]}" --data-dir "$dir/d" --screenshot-at 29 \
  "$dir/phone29.png" >"$dir/phone29.log" 2>&1 || { cat "$dir/phone29.log"; exit 1; }
psize=$(size "$dir/phone29.png")
check "the phone capture keeps 10 frames of 20" '[[ $(frames "$dir/phone.gif") == 10 ]]'
check "portrait, at the window's size ($psize)" '[[ $(size "$dir/phone.gif") == "$psize" && ${psize%x*} -lt ${psize#*x} ]]'
check "each shown for the two frames it stands for" '[[ $(delays "$dir/phone.gif") == "7 6 7 7 6 7 7 6 7 7 " ]]'
check "its tenth frame is frame 29, the pad included" '[[ $(differ "$dir/phone.gif" 9 "$dir/phone29.png") == 0 ]]'

# Headless: no --frames needed, the run lasts as long as its capture.
"$bin" --headless "${run[@]}" --record-gif 40 "$dir/headless.gif" --gif-step 4 --dump-state "$dir/h1.json" \
  >"$dir/headless.log" 2>&1 || { cat "$dir/headless.log"; exit 1; }
"$bin" --headless "${run[@]}" --frames 40 --dump-state "$dir/h2.json" >"$dir/h2.log" 2>&1
check "the headless capture has 10 frames of the headless screen" \
  '[[ $(frames "$dir/headless.gif") == 10 && $(size "$dir/headless.gif") == 540x960 ]]'
check "each shown 4/30 s" '[[ $(delays "$dir/headless.gif") == "13 14 13 13 14 13 13 14 13 13 " ]]'
convert "$dir/headless.gif" -coalesce "$dir/hframe_%d.png"
y0=$(minotaur_y "$dir/hframe_0.png")
y1=$(minotaur_y "$dir/hframe_9.png")
check "the minotaur walks up the headless picture too ($y0 -> $y1)" '((y0 > 0 && y1 > 0 && y0 - y1 > 60))'
# The whole state but the log, whose lines (and their count) tell of the capture.
state() { jq_ "$1" '(d.get("counts", {}).pop("log", None), json.dumps({k: v for k, v in d.items() if k != "log"}, sort_keys=True))[1]'; }
check "and the capture changed nothing of the run" '[[ -n "$(state "$dir/h1.json")" && "$(state "$dir/h1.json")" == "$(state "$dir/h2.json")" ]]'

# Bad arguments, and a file that cannot be made.
for bad in "--record-gif 30" "--record-gif x.gif 30" "--record-gif 30 a.gif --gif-step 0" "--gif-from 3"; do
  set +e
  # shellcheck disable=SC2086
  "$bin" --headless $bad >"$dir/bad.log" 2>&1
  rc=$?
  set -e
  check "'$bad' is refused with exit 2 ($(head -c 90 "$dir/bad.log"))" '((rc == 2)) && grep -q "^laberinto: --" "$dir/bad.log"'
done
set +e
"$bin" --headless "${run[@]}" --record-gif 3 "$dir/no/such/folder/x.gif" >"$dir/unwritable.log" 2>&1
rc=$?
set -e
check "an unwritable capture ends with exit 1 and says why" \
  '((rc == 1)) && grep -q "Recording $dir/no/such/folder/x.gif failed: cannot write" "$dir/unwritable.log"'

e2e_done record_gif "$dir"/*.log
