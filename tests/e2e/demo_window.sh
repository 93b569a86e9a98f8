#!/usr/bin/env bash
# The engine demo in a real window under Xvfb: a click on the jump button lights the
# lamp, F12 writes a screenshot into the data folder, and the screenshot taken with
# --screenshot-at shows the scene's colours at known pixels and its title text. A
# second run checks that F11 fills the screen and Alt+Enter brings the window back,
# and that the layout follows the new size.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

cat >"$dir/run.sh" <<'INNER'
set -euo pipefail
bin=$1; dir=$2
"$bin" --demo --windowed --ads none --screenshot-at 240 "$dir/shot.png" >"$dir/game.log" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name Laberinto | head -1)
sleep 1
# The jump button's centre, in window pixels (the window is 540 x 960 here).
xdotool mousemove --window "$wid" 140 776 click 1
sleep 0.5
xdotool key --window "$wid" F12
wait $pid
INNER
xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/run.sh" "$bin" "$dir" || { cat "$dir/game.log"; exit 1; }

# Phone mode: the mouse is touch 0 and still presses the button.
cat >"$dir/phone.sh" <<'INNER'
set -euo pipefail
bin=$1; dir=$2
"$bin" --demo --platform android --ads none --screenshot-at 120 "$dir/phone.png" >"$dir/phone.log" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name Laberinto | head -1)
sleep 1
xdotool mousemove --window "$wid" 140 776 mousedown 1
sleep 0.3
xdotool mouseup 1
wait $pid
INNER
xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/phone.sh" "$bin" "$dir" || { cat "$dir/phone.log"; exit 1; }

cat >"$dir/full.sh" <<'INNER'
set -euo pipefail
bin=$1; dir=$2
# Fullscreen is the window manager's business: a small one stands in for the desktop's.
openbox >"$dir/openbox.log" 2>&1 &
sleep 1
"$bin" --demo --windowed --ads none --screenshot-at 150 "$dir/full.png" >"$dir/full.log" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name Laberinto | head -1)
sleep 0.5
xdotool key --window "$wid" F11       # fullscreen
sleep 0.8
xdotool key --window "$wid" alt+Return  # back to the window
sleep 0.8
xdotool key --window "$wid" F11       # and fullscreen again for the screenshot
wait $pid
INNER
xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/full.sh" "$bin" "$dir" || { cat "$dir/full.log"; exit 1; }

shot="$dir/shot.png"
size=$(identify -format '%wx%h' "$shot")
[[ $size == 540x960 ]] || { echo "screenshot is $size, expected 540x960"; fail=1; }

pixel() { convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
near() {  # near NAME X Y #RRGGBB: each channel within 6
  local got want=$4
  got=$(pixel "$2" "$3")
  local d=0 i
  for i in 1 3 5; do
    local a=$((16#${got:$i:2})) b=$((16#${want:$i:2}))
    local e=$((a > b ? a - b : b - a))
    ((e > d)) && d=$e
  done
  if ((d > 6)); then echo "FAIL $1 at ($2,$3): $got, expected $want"; fail=1; else echo "ok   $1 at ($2,$3): $got"; fi
}
near "sky behind the floor" 270 195 "#14101C"
near "header panel" 40 40 "#2B2433"
near "jump button" 60 800 "#C9A227"
near "lamp lit by the click" 292 774 "#F2C14E"
near "thread" 302 390 "#D9342B"
near "thread's corner" 206 390 "#D9342B"

gold=$(convert "$shot" -crop 300x56+120+28 +repage -fuzz 12% -fill white -opaque "#f2c14e" -fill black +opaque white \
  -format '%[fx:mean]' info:)
if awk "BEGIN{exit !($gold > 0.08)}"; then echo "ok   title text covers $gold of its box"; else
  echo "FAIL title text: only $gold of its box is gold"; fail=1; fi

f12=$(ls "$XDG_DATA_HOME"/laberinto/screenshots/laberinto-*.png 2>/dev/null | head -1 || true)
if [[ -n $f12 ]] && [[ $(identify -format '%wx%h' "$f12") == 540x960 ]]; then echo "ok   F12 wrote $f12"; else
  echo "FAIL F12 wrote no screenshot into the data folder"; fail=1; fi

shot="$dir/phone.png"
near "phone mode: a touch on the button lights the lamp" 292 774 "#F2C14E"

full=$(identify -format '%wx%h' "$dir/full.png")
if [[ $full == 1024x1280 ]]; then echo "ok   F11, Alt+Enter, F11: the screenshot fills the screen ($full)"; else
  echo "FAIL after F11, Alt+Enter, F11 the screenshot is $full, expected 1024x1280"; fail=1; fi
shot="$dir/full.png"
# The canvas matches the width: 1024 / 540 canvas pixels per unit; the header keeps its place.
near "header panel, full screen" 76 76 "#2B2433"
near "sky beside the floor, full screen" 40 600 "#14101C"
grep -q "Window 540x960" "$dir/full.log" || { echo "FAIL the window did not start at 540x960"; fail=1; }

if ((fail)); then cat "$dir/game.log" "$dir/phone.log" "$dir/full.log"; exit 1; fi
echo "demo_window: passed"
