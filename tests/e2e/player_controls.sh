#!/usr/bin/env bash
# The minotaur driven through the game's real window under Xvfb: on a desktop the arrow
# keys and WASD walk him and no pad is drawn; with --platform android the pad is drawn,
# and a mouse press held on its right button walks him right and shows that button
# pressed. Where he ended up is read from the state dump.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
bin=$1
dir=$2
e2e_scratch "$dir"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

cat >"$dir/run.sh" <<'INNER'
set -euo pipefail
bin=$1; dir=$2; mode=$3
export XDG_DATA_HOME="$dir/xdg-$mode"
args=(--windowed --ads none --room Pasillo_0_1 --screenshot-at 150 "$dir/$mode.png" --dump-state "$dir/$mode.json")
[[ $mode == android ]] && args+=(--platform android)
"$bin" "${args[@]}" >"$dir/$mode.log" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name Laberinto | head -1)
sleep 2  # past the one-second choice of keyboard or pad
case $mode in
  android)
    # The pad's right button: panel pinned to the bottom centre 24 px up, 308 px square
    # at scale 0.8, the button 104 px right of its centre (a 540 x 960 window).
    xdotool mousemove --window "$wid" 353 813 mousedown 1
    sleep 1.2
    ;;
  arrows) xdotool keydown --window "$wid" Right; sleep 0.6; xdotool keyup --window "$wid" Right ;;
  wasd) xdotool keydown --window "$wid" d; sleep 0.6; xdotool keyup --window "$wid" d ;;
esac
wait $pid
INNER

tile_x() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["player"]["tile"][0])' "$1"; }
for mode in arrows wasd android; do
  xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/run.sh" "$bin" "$dir" "$mode" || { cat "$dir/$mode.log"; exit 1; }
  x=$(tile_x "$dir/$mode.json")
  echo "$mode: the minotaur ended on x = $x"
  if ! awk -v x="$x" 'BEGIN { exit !(x > 32) }'; then echo "$mode: he did not walk right of his spawn (32, 10)"; fail=1; fi
done

pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
# The face of the up button (104 px above the panel's centre) and of the right button,
# held down when the screenshot is taken, against the empty strip under the pad.
up=$(pixel "$dir/android.png" 270 730)
right=$(pixel "$dir/android.png" 353 813)
desk=$(pixel "$dir/arrows.png" 270 730)
bg=$(pixel "$dir/arrows.png" 270 950)
echo "pad pixels: up $up, right (held) $right; desktop $desk; background $bg"
[[ $up != "$bg" ]] || { echo "the pad is not drawn on the phone"; fail=1; }
[[ $desk == "$bg" ]] || { echo "something is drawn where the pad would be on the desktop: $desk"; fail=1; }
lum() { local h=${1#\#}; echo $(( 16#${h:0:2} + 16#${h:2:2} + 16#${h:4:2} )); }
(( $(lum "$right") < $(lum "$up") )) || { echo "the held right button is not shown pressed (darker than the up button)"; fail=1; }
exit $fail
