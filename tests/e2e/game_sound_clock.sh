#!/usr/bin/env bash
# In a window the game's time follows the sound device's clock, not the wall clock: a
# device that plays faster than real time (SDL's disk driver with a short rest between
# buffers) carries the game clock along with it, so the beat the world acts on stays
# the beat the player hears. The run is ended from outside (SIGTERM, as a desktop
# session ending would) and still writes its dump.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"

cat >"$dir/run.sh" <<'INNER'
set -euo pipefail
source "$E2E_LIB"
bin=$1; dir=$2
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=4 \
  "$bin" --windowed --ads none --room Sala_1 --data-dir "$dir/d" --dump-state "$dir/state.json" >"$dir/game.log" 2>&1 &
pid=$!
# Play starts with the first picture; what the device plays while the game loads (long
# on a busy machine) is left out of the comparison on both sides.
e2e_wait_for "$dir/game.log" "First picture shown"
start=$(date +%s.%N)
sleep 4
end=$(date +%s.%N)
kill -TERM $pid
wait $pid
echo "$start $end" >"$dir/wall"
INNER
xvfb-run -a -s "-screen 0 1024x1280x24" bash "$dir/run.sh" "$bin" "$dir" || { cat "$dir/game.log"; exit 1; }
read -r t0 t1 <"$dir/wall"
wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
game=$(jq_ "$dir/state.json" "round(d['gameTime'], 2)")
sound=$(jq_ "$dir/state.json" "round((d['audio']['clockFrames'] - d['audio']['firstFrameClockFrames']) / d['audio']['sampleRate'], 2)")
echo "     wall clock ${wall} s (first picture to the signal), game clock ${game} s, sound device ${sound} s (from the first frame)"
check "the sound came from the disk driver" '[[ $(jq_ "$dir/state.json" "d[\"audio\"][\"backend\"]") == sdl:disk ]]'
check "the device ran faster than the wall clock" 'awk -v s="$sound" -v w="$wall" "BEGIN { exit !(s > 1.3 * w) }"'
check "the game clock went with the device, not the wall" \
  'awk -v g="$game" -v s="$sound" -v w="$wall" "BEGIN { exit !(g > 1.2 * w && g <= s + 0.05 && g > 0.75 * s) }"'
check "the beat kept counting" '(($(jq_ "$dir/state.json" "d[\"beatsEjecutados\"]") > 20))'

if ((fail)); then cat "$dir/game.log"; exit 1; fi
echo "game_sound_clock: passed"
