#!/usr/bin/env bash
# The rhythm bar drawn for real (SDL's software renderer, no display): a screenshot of the
# bar at the phone window's size shows each card's own colour at its slot, the dark hole
# of an empty slot, and the gold beat marker around slot 3.
# Args: the laberinto binary (its folder holds the test helpers' build folder), a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"
helper="$(dirname "$bin")/tests/rhythm_bar_shot"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$helper" "$dir/bar.png" >"$dir/log.txt" 2>&1 || { cat "$dir/log.txt"; exit 1; }

# The camera shows 19.2 tiles across the window; the row lies on the bar's origin, 2
# tiles above the camera; the row is scaled by 1.12, one slot is
# 1.04 of its units wide and a card pixel a sixteenth.
pixel() { convert "$dir/bar.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
w=$(identify -format %w "$dir/bar.png"); h=$(identify -format %h "$dir/bar.png")
ppt=$(python3 -c "print($w/19.2)")
slot_x() { python3 -c "print(int($w/2 + ($1-7.5)*1.04*1.12*$ppt))"; }
row_y=$(python3 -c "print(int($h/2 - 2*$ppt))")
k=1.12
fail=0
check() {  # slot, x offset in card pixels, y offset in card pixels, test on "r g b"
  local x y rgb
  x=$(python3 -c "print(int($(slot_x $1) + ($2)*$k*$ppt/16))")
  y=$(python3 -c "print(int($row_y + ($3)*$k*$ppt/16))")
  rgb=$(pixel "$x" "$y")
  if ! python3 -c "r,g,b=map(int,'$rgb'.split()); import sys; sys.exit(0 if ($4) else 1)"; then
    echo "slot $1 at ($x, $y): $rgb fails $4"; fail=1
  fi
}
check 0 0 4 "r > 200 and g > 120 and r >= b + 25"   # fire: the flame's hot heart
check 2 0 -2 "b > 200 and g > 200"                   # wisp: pale blue glow
check 5 0 2 "g > 180 and r < 150 and b < 120"        # slime: green
check 6 -5 0 "r > 120 and b > 180 and b > g + 60"      # vampire: purple wing
check 1 0 0 "max(r,g,b) < 90"                        # empty slot: the dark hole
check 3 -8 0 "r > 200 and g > 150 and b < 100"       # the gold marker around slot 3
[[ $fail == 0 ]] || { echo "see $dir/bar.png"; exit 1; }
echo "rhythm bar drawn as expected ($w x $h)"
