#!/usr/bin/env bash
# The demo without a display (SDL's software renderer through the dummy video driver)
# still draws the scene, and bad start-up input gets a clear message and a failing exit:
# a malformed picture file (named with its line), a data folder that does not exist, a
# bad --screenshot-at, no display at all.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

SDL_VIDEODRIVER=dummy "$bin" --demo --ads none --screenshot-at 5 "$dir/dummy.png" >"$dir/dummy.log" 2>&1 || true
# The dummy display is 1024 x 768, so the portrait window is shrunk to fit it.
check "dummy driver writes a portrait screenshot" '[[ -f $dir/dummy.png ]] && awk "BEGIN{exit !($(identify -format "%w/%h" "$dir/dummy.png") > 0.55 && $(identify -format "%w/%h" "$dir/dummy.png") < 0.57)}"'
if [[ -f $dir/dummy.png ]]; then
  px=$(convert "$dir/dummy.png" -crop 1x1+40+40 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
  check "header panel colour in the software render ($px)" '[[ $px == "#2B2433" ]]'
fi

mkdir -p "$dir/badassets/pictures"
printf 'palette\n  a  #fff\npicture demo 2 2\n  aa\n  ab\n' >"$dir/badassets/pictures/demo.pix"
set +e
SDL_VIDEODRIVER=dummy "$bin" --demo --ads none --data-path "$dir/badassets" --frames 1 >"$dir/bad.log" 2>&1
code=$?
set -e
check "a malformed picture stops start-up (exit $code)" '[[ $code -ne 0 ]]'
check "the message names file and line" 'grep -q "badassets/pictures/demo.pix:5: character .b. is not in the palette" "$dir/bad.log"'

set +e
SDL_VIDEODRIVER=dummy "$bin" --data-path "$dir/nowhere" --frames 1 >"$dir/nowhere.log" 2>&1
code=$?
"$bin" --screenshot-at soon x.png >"$dir/shot.log" 2>&1
code2=$?
set -e
check "a missing data folder is named (exit $code)" '[[ $code -ne 0 ]] && grep -q "no asset folder found (looked in $dir/nowhere)" "$dir/nowhere.log"'
check "a bad --screenshot-at is named (exit $code2)" '[[ $code2 -ne 0 ]] && grep -q "\"soon\" is not a frame number" "$dir/shot.log"'

# No display at all (as over SSH): a clear message and exit 2 at once, not a run nobody sees.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$bin" --ads none --frames 600 >"$dir/nodisplay.log" 2>&1
code=$?
set -e
check "without a display the game stops with exit 2 (got $code)" \
  '[[ $code -eq 2 ]] && grep -q "no display to open the window on" "$dir/nodisplay.log"'

if ((fail)); then cat "$dir"/*.log; exit 1; fi
echo "demo_headless_errors: passed"
