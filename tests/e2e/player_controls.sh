#!/usr/bin/env bash
# The minotaur driven through the game's real window under Xvfb: on a desktop the arrow
# keys and WASD walk him and no pad is drawn; with --platform android the pad is drawn,
# and a mouse press held on its right button walks him right and shows that button
# pressed. Where he ended up, and where the game put the pad, are read from the state dump.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

# One run in a window: the key (or the mouse button at X Y) goes down once the game says
# it shows its first picture (a press in the instant the window maps can go unseen) and stays down until
# the game stops at its screenshot, so however slowly a loaded machine starts the game he
# is walking while play runs.
cat >"$dir/run.sh" <<'INNER'
set -euo pipefail
source "$E2E_LIB"
bin=$1; dir=$2; name=$3; frames=$4; shift 4
press=("$@")
export XDG_DATA_HOME="$dir/xdg-${name%%-*}"  # android-place and android share theirs
args=(--windowed --ads none --room Pasillo_0_1 --screenshot-at "$frames" "$dir/$name.png" --dump-state "$dir/$name.json")
[[ $name == android* ]] && args+=(--platform android)
"$bin" "${args[@]}" >"$dir/$name.log" 2>&1 &
pid=$!
wid=$(timeout 120 xdotool search --sync --onlyvisible --name Laberinto | head -1)
e2e_wait_for "$dir/$name.log" "First picture shown"
case ${press[0]:-} in
  key) xdotool keydown --window "$wid" "${press[1]}" ;;
  mouse) xdotool mousemove --window "$wid" "${press[1]}" "${press[2]}" mousedown 1 ;;
esac
wait $pid
INNER
run() { xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/run.sh" "$bin" "$dir" "$@" || { cat "$dir/$1.log"; exit 1; }; }

# A pixel's colour; a point outside the picture is an error, never an empty match.
pixel() {
  local size w h
  size=$(identify -format '%w %h' "$1")
  read -r w h <<<"$size"
  if (($2 < 0 || $3 < 0 || $2 >= w || $3 >= h)); then
    echo "pixel ($2, $3) lies outside the ${w} x ${h} picture $1" >&2
    return 1
  fi
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | grep . ||
    { echo "no colour read at ($2, $3) in $1" >&2; return 1; }
}
lum() { local h=${1#\#}; echo $((16#${h:0:2} + 16#${h:2:2} + 16#${h:4:2})); }
# The centre of pad button N in window pixels, from a dump: "x y".
centre() { jq_ "$1" "(lambda r: '%d %d' % ((r[0] + r[2]) / 2, (r[1] + r[3]) / 2))(d['input']['buttons'][$2]['rect'])"; }
# The gap of the pad's cross above its left button, where nothing of the pad is drawn.
gap() { jq_ "$1" "'%d %d' % (sum(d['input']['buttons'][3]['rect'][0:3:2]) / 2, sum(d['input']['buttons'][0]['rect'][1:4:2]) / 2)"; }
tile_x() { jq_ "$1" 'd["player"]["tile"][0]'; }
walked() { awk -v x="$(tile_x "$1")" 'BEGIN { exit !(x > 32) }'; }

frames=240
run desktop 30
run arrows $frames key Right
run wasd $frames key d
# The phone: a first run shows where the game places the pad for this screen (and saves
# that choice); the second, on the same saved data, holds the right button there.
run android-place 30
read -r rx ry <<<"$(centre "$dir/android-place.json" 1)"
echo "the pad's right button is drawn around ($rx, $ry)"
run android $frames mouse "$rx" "$ry"

for mode in arrows wasd android; do
  check "$mode: the minotaur walked right of his spawn (32, 10) to x = $(tile_x "$dir/$mode.json")" 'walked "$dir/$mode.json"'
done
check "desktop: keyboard mode, no pad" \
  '[[ $(jq_ "$dir/desktop.json" "d[\"input\"][\"mode\"], d[\"input\"][\"padShown\"]") == "('"'"'keyboard'"'"', False)" ]]'
check "phone: pad mode, the pad shown where the first run put it, only its right button held" \
  '[[ $(jq_ "$dir/android.json" "d[\"input\"][\"mode\"], d[\"input\"][\"padShown\"], [b[\"pressed\"] for b in d[\"input\"][\"buttons\"]], [b[\"rect\"] for b in d[\"input\"][\"buttons\"]] == [b[\"rect\"] for b in json.load(open(\"$dir/android-place.json\"))[\"input\"][\"buttons\"]]") == "('"'"'pad'"'"', True, [False, True, False, False, False], True)" ]]'

# On the screenshots: the face of the up button and of the held right button against the
# empty gap of the cross; on the desktop, before anything is pressed, nothing is drawn
# where the (hidden) pad would be.
up=$(pixel "$dir/android.png" $(centre "$dir/android.json" 0))
right=$(pixel "$dir/android.png" $(centre "$dir/android.json" 1))
bg=$(pixel "$dir/android.png" $(gap "$dir/android.json"))
echo "phone pixels: up $up, right (held) $right, the cross's gap $bg"
check "phone: the pad is drawn" '[[ $up != "$bg" ]]'
check "phone: the held right button is shown pressed (darker than the up button)" '(($(lum "$right") < $(lum "$up")))'
deskbg=$(pixel "$dir/desktop.png" $(gap "$dir/desktop.json"))
for n in 0 1 2 3; do
  p=$(pixel "$dir/desktop.png" $(centre "$dir/desktop.json" $n))
  check "desktop: nothing drawn where pad button $n would be ($p, the background $deskbg)" '[[ $p == "$deskbg" ]]'
done
e2e_done player_controls "$dir"/*.log
