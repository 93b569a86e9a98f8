#!/usr/bin/env bash
# The desktop window as a player meets it, under Xvfb on a 1080p screen: a landscape
# 1280 × 720 window whose picture holds the room and the whole rhythm bar in the wide
# rooms Sala_10 and Sala_4 (checked on the screenshot's pixels and in the dump); the
# phone mode keeps its portrait window and its pad; and the window opens again where
# the player left it: its place and size, and its fullscreen choice unless the command
# line says otherwise.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"
export XDG_DATA_HOME="$dir/xdg"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
screen="-screen 0 1920x1080x24"
run() { xvfb-run -a -s "$screen" "$bin" --ads none "$@"; }
# The bounding box "w h x y" of the pixels of one colour.
box() { convert "$1" -fuzz 2% -fill '#FFFFFF' -opaque "$2" -fill '#000000' +opaque '#FFFFFF' -trim -format '%w %h %X %Y' info:; }
count() { convert "$1" -fuzz 2% -fill '#FFFFFF' -opaque "$2" -fill '#000000' +opaque '#FFFFFF' -format '%[fx:int(mean*w*h)]' info:; }

for room in Sala_10 Sala_4; do
  run --room "$room" --data-dir "$dir/$room" --screenshot-at 30 "$dir/$room.png" --dump-state "$dir/$room.json" \
    >"$dir/$room.log" 2>&1 || { cat "$dir/$room.log"; exit 1; }
  check "$room: a 1280 x 720 picture" '[[ $(identify -format "%wx%h" "$dir/$room.png") == 1280x720 ]]'
  check "$room: the dump knows the window and the keyboard" \
    '[[ $(jq_ "$dir/$room.json" "d[\"camera\"][\"window\"], d[\"input\"][\"mode\"], d[\"input\"][\"padShown\"]") == "([1280, 720], '"'"'keyboard'"'"', False)" ]]'
  check "$room: the bar's extent lies inside the camera's view" \
    '[[ $(jq_ "$dir/$room.json" "int(d[\"camera\"][\"visible\"][0] <= d[\"barraRitmica\"][\"extent\"][0] and d[\"barraRitmica\"][\"extent\"][2] <= d[\"camera\"][\"visible\"][2] and d[\"barraRitmica\"][\"shown\"])") == 1 ]]'
  # The rows the dump puts the bar in (the room's traps wear the holes' colour too).
  read -r top rows <<<"$(jq_ "$dir/$room.json" "'%d %d' % ((d['camera']['visible'][3] - d['barraRitmica']['extent'][3]) * 720 / (d['camera']['visible'][3] - d['camera']['visible'][1]), (d['barraRitmica']['extent'][3] - d['barraRitmica']['extent'][1]) * 720 / (d['camera']['visible'][3] - d['camera']['visible'][1]))")"
  convert "$dir/$room.png" -crop "1280x${rows}+0+${top}" +repage "$dir/$room-bar.png"
  # The row of sixteen slots is 16 × 1.04 × 0.992 tiles long, 33.5 pixels a tile: the
  # empty holes (and the gold marker among them) reach from the first slots to the last.
  read -r bw bh bx by <<<"$(box "$dir/$room-bar.png" '#241E38')"
  echo "     $room: in the bar's rows from y = $top, empty slots span $bw x $bh pixels from x = $bx"
  check "$room: the whole bar is in the picture" '((bw > 450 && bw < 580 && bx > 0 && bx + bw < 1280 && bh > 25))'
  check "$room: above it the room's floor" '(($(count "$dir/$room.png" '"'"'#C4AB80'"'"') + $(count "$dir/$room.png" '"'"'#D8C29A'"'"') > 20000))'
done

run --platform android --room Sala_100 --data-dir "$dir/phone" --screenshot-at 30 "$dir/phone.png" \
  --dump-state "$dir/phone.json" >"$dir/phone.log" 2>&1 || { cat "$dir/phone.log"; exit 1; }
check "phone: the portrait window" '[[ $(identify -format "%wx%h" "$dir/phone.png") == 540x960 ]]'
check "phone: the pad shows" '[[ $(jq_ "$dir/phone.json" "d[\"input\"][\"padShown\"]") == True ]]'

# Moved and resized while it runs: the next run opens there, at that size.
cat >"$dir/move.sh" <<'INNER'
set -euo pipefail
source "$E2E_LIB"
bin=$1; dir=$2
"$bin" --ads none --room Sala_1 --data-dir "$dir/keep" --frames 150 >"$dir/move.log" 2>&1 &
pid=$!
wid=$(timeout 120 xdotool search --sync --onlyvisible --name Laberinto | head -1)
# Once it draws, the game has placed its window itself and hears the window system.
e2e_wait_for "$dir/move.log" "First picture shown"
xdotool windowsize "$wid" 800 450 windowmove "$wid" 150 90
wait $pid
INNER
xvfb-run -a -s "$screen" bash "$dir/move.sh" "$bin" "$dir" || { cat "$dir/move.log"; exit 1; }
run --room Sala_1 --data-dir "$dir/keep" --screenshot-at 5 "$dir/kept.png" >"$dir/kept.log" 2>&1 ||
  { cat "$dir/kept.log"; exit 1; }
check "the window opens at the size it was left at" '[[ $(identify -format "%wx%h" "$dir/kept.png") == 800x450 ]]'
check "and where it was left, kept with the saved settings" 'grep -Eq "Ventana 150(%20| )90(%20| )800(%20| )450(%20| )0" "$dir/keep/store.kv"'
run --room Sala_1 --data-dir "$dir/keep" --fullscreen --screenshot-at 5 "$dir/full.png" >"$dir/full.log" 2>&1 ||
  { cat "$dir/full.log"; exit 1; }
run --room Sala_1 --data-dir "$dir/keep" --screenshot-at 5 "$dir/full2.png" >"$dir/full2.log" 2>&1 ||
  { cat "$dir/full2.log"; exit 1; }
check "fullscreen is remembered" '[[ $(identify -format "%wx%h" "$dir/full2.png") == 1920x1080 ]]'
run --room Sala_1 --data-dir "$dir/keep" --windowed --screenshot-at 5 "$dir/win.png" >"$dir/win.log" 2>&1 ||
  { cat "$dir/win.log"; exit 1; }
check "--windowed beats it, at the remembered size" '[[ $(identify -format "%wx%h" "$dir/win.png") == 800x450 ]]'

# F12 while playing: the file lands in the data folder's screenshots, and a notice at
# the foot of the picture (its light gold text) says where.
cat >"$dir/f12.sh" <<'INNER'
set -euo pipefail
source "$E2E_LIB"
bin=$1; dir=$2
# The notice lasts 3 s (90 counted frames) from the key that saved the picture, so the
# picture at frame 90 shows it; F12 before the first drawn frame saves nothing (and says
# so), so the key goes once the game says it draws.
"$bin" --ads none --room Sala_1 --data-dir "$dir/f12" --screenshot-at 90 "$dir/f12.png" >"$dir/f12.log" 2>&1 &
pid=$!
wid=$(timeout 120 xdotool search --sync --onlyvisible --name Laberinto | head -1)
e2e_wait_for "$dir/f12.log" "First picture shown"
xdotool key --window "$wid" F12
wait $pid
INNER
xvfb-run -a -s "$screen" bash "$dir/f12.sh" "$bin" "$dir" || { cat "$dir/f12.log"; exit 1; }
check "F12 wrote its picture into the screenshots folder" 'ls "$dir/f12/screenshots/"laberinto-*.png >/dev/null'
convert "$dir/f12.png" -crop 1280x70+0+650 +repage "$dir/f12-foot.png"
check "the notice shows at the foot of the picture ($(count "$dir/f12-foot.png" '#FFECAA') px of its text)" \
  '(($(count "$dir/f12-foot.png" '"'"'#FFECAA'"'"') > 150))'

e2e_done desktop_window "$dir"/*.log
