#!/usr/bin/env bash
# The game in a real window under Xvfb. Scripted keys walk the minotaur up the bend of
# Pasillo_1_2: the screenshots before and after show him four tiles higher, and the dump
# agrees. Then real key presses sent with xdotool walk him through the corridor's exit:
# the dump shows Sala_2, and its screenshot shows the rhythm bar that rooms have and
# corridors do not.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
screen="-screen 0 1024x1280x24"
walk="$here/game_data/walk_corridor.txt"

# The minotaur's fur colour: in a corridor nothing else wears it. Prints "x y pixels".
minotaur() {
  convert "$1" -fuzz 3% -fill '#FFFFFF' -opaque '#7A4226' -fill '#000000' +opaque '#FFFFFF' txt:- |
    awk -F'[,: ]+' '/#FFFFFF/ {x += $1; y += $2; n++} END {if (n) printf "%d %d %d\n", x / n, y / n, n; else print "0 0 0"}'
}
# Pixels of the rhythm bar's empty card slots in the strip below the room.
bar_pixels() {
  convert "$1" -fuzz 2% -fill '#FFFFFF' -opaque '#241E38' -fill '#000000' +opaque '#FFFFFF' -format '%[fx:int(mean*w*h)]' info:
}

xvfb-run -a -s "$screen" "$bin" --windowed --ads none --room Pasillo_1_2 --data-dir "$dir/a" --input "$walk" \
  --screenshot-at 5 "$dir/start.png" >"$dir/start.log" 2>&1 || { cat "$dir/start.log"; exit 1; }
xvfb-run -a -s "$screen" "$bin" --windowed --ads none --room Pasillo_1_2 --data-dir "$dir/b" --input "$walk" \
  --screenshot-at 36 "$dir/corner.png" --dump-state "$dir/corner.json" >"$dir/corner.log" 2>&1 ||
  { cat "$dir/corner.log"; exit 1; }

read -r x0 y0 n0 <<<"$(minotaur "$dir/start.png")"
read -r x1 y1 n1 <<<"$(minotaur "$dir/corner.png")"
echo "     minotaur at ($x0, $y0) [$n0 px], then ($x1, $y1) [$n1 px]"
check "the minotaur is on the first screenshot" '((n0 > 60))'
check "and on the second" '((n1 > 60))'
check "he walked up the screen (by $((y0 - y1)) px)" '((y0 - y1 > 80 && x1 - x0 < 8 && x0 - x1 < 8))'
check "the dump puts him on the corner tile" '[[ $(jq_ "$dir/corner.json" "d[\"player\"][\"tile\"]") == "[91.0, 13.0]" ]]'
check "no rhythm bar in the corridor" '(($(bar_pixels "$dir/start.png") < 50))'

# Real key presses from outside, on the wall clock: hold each direction long enough.
cat >"$dir/keys.sh" <<'INNER'
set -euo pipefail
source "$E2E_LIB"
bin=$1; dir=$2
"$bin" --windowed --ads none --room Pasillo_1_2 --data-dir "$dir/c" --screenshot-at 300 "$dir/end.png" \
  --dump-state "$dir/end.json" >"$dir/end.log" 2>&1 &
pid=$!
wid=$(timeout 120 xdotool search --sync --onlyvisible --name Laberinto | head -1)
# Keys pressed before the game reads them would be lost: it says when it draws.
e2e_wait_for "$dir/end.log" "First picture shown"
# The wall stops him at the corner and the room holds him after the exit, so holding
# longer than the walk needs is harmless and covers a slow machine.
xdotool keydown --window "$wid" Up; sleep 2; xdotool keyup --window "$wid" Up
xdotool keydown --window "$wid" Right; sleep 3; xdotool keyup --window "$wid" Right
wait $pid
INNER
xvfb-run -a -s "$screen" bash "$dir/keys.sh" "$bin" "$dir" || { cat "$dir/end.log"; exit 1; }
check "the keys took him through the exit into Sala_2" '[[ $(jq_ "$dir/end.json" "d[\"salaActual\"]") == Sala_2 ]]'
check "where he stands on the room's floor, not in the corridor" \
  '[[ $(jq_ "$dir/end.json" "int(d[\"player\"][\"tile\"][0] >= 124 and d[\"player\"][\"tile\"][1] == 7)") == 1 ]]'
check "the room's screenshot shows the rhythm bar ($(bar_pixels "$dir/end.png") px)" '(($(bar_pixels "$dir/end.png") > 2000))'

e2e_done game_window "$dir"/*.log
