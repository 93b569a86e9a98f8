#!/usr/bin/env bash
# The minotaur driven through a real window under Xvfb (tests/helpers/player_showcase,
# the game scene with a line of his tile at the end):
# on a desktop the arrow keys and WASD walk him and no pad is drawn; with
# --platform android the pad is drawn and a mouse press held on its right button walks
# him right, the button shown pressed.
# Args: the laberinto binary (unused: the showcase helper lives next to this scratch
# folder), a scratch folder.
set -euo pipefail
dir=$2
helper="$(dirname "$dir")/player_showcase"
[[ -x $helper ]] || { echo "no helper at $helper"; exit 1; }
rm -rf "$dir"
mkdir -p "$dir/xdg"
export XDG_DATA_HOME="$dir/xdg"
export LP_NUM_THREADS=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cat >"$dir/run.sh" <<'INNER'
set -euo pipefail
helper=$1; dir=$2; mode=$3
if [[ $mode == android ]]; then
  "$helper" --platform android --ads none --screenshot-at 150 "$dir/$mode.png" >"$dir/$mode.out" 2>"$dir/$mode.log" &
else
  "$helper" --ads none --screenshot-at 150 "$dir/$mode.png" >"$dir/$mode.out" 2>"$dir/$mode.log" &
fi
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name 'Laberinto' | head -1)
sleep 2  # past the one-second choice of keyboard or pad
case $mode in
  android)
    # The pad's right button: panel pinned to the bottom centre at 24 px, 308 px square
    # at scale 0.8, the button 104 px right of its centre (a 540 x 960 window).
    xdotool mousemove --window "$wid" 353 813 mousedown 1
    sleep 1.2
    ;;
  arrows) xdotool keydown --window "$wid" Right; sleep 0.6; xdotool keyup --window "$wid" Right ;;
  wasd) xdotool keydown --window "$wid" d; sleep 0.6; xdotool keyup --window "$wid" d ;;
esac
wait $pid
INNER

fail=0
for mode in arrows wasd android; do
  xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/run.sh" "$helper" "$dir" "$mode" || { cat "$dir/$mode.log"; exit 1; }
  read -r _ x y < <(grep '^tile' "$dir/$mode.out")
  echo "$mode: the minotaur ended on tile $x $y"
  if ! awk -v x="$x" 'BEGIN { exit !(x > 32) }'; then echo "$mode: he did not walk right of his spawn (32, 10)"; fail=1; fi
done

pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
# The pad's up button's stone face (its centre is 104 px above the panel's centre).
stone=$(pixel "$dir/android.png" 270 730)
desk=$(pixel "$dir/arrows.png" 270 730)
# The empty strip under the pad: the camera's background colour on both.
bg=$(pixel "$dir/arrows.png" 270 950)
echo "pad pixel: android $stone, desktop $desk, background $bg"
[[ $stone != "$bg" ]] || { echo "the pad is not drawn on the phone"; fail=1; }
[[ $desk == "$bg" ]] || { echo "something is drawn where the pad would be on the desktop: $desk"; fail=1; }
exit $fail
