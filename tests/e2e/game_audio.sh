#!/usr/bin/env bash
# The rune track's beat sounds lie exactly on the 0.15 s beat grid across a room
# change, judged sample by sample from captures of the mix: the scripted walk from
# Pasillo_1_2 into Sala_2 (the world holds eight beats at the door, then the room's
# track starts), captured headless (--audio-out) and in a real window through SDL's
# disk driver. The grid is the game's own beat clock as the dump states it
# (audio.beatFrame); a run started in a room is on it from its first beat. No beat is
# played late: a slot whose moment the mix has passed when the track resumes waits for
# its next turn on the grid.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
check_onsets="$(dirname "$dir")/onset_check"
e2e_scratch_home "$dir"
walk="$here/game_data/walk_corridor.txt"
frames=400
per_frame=1600  # 48 kHz / 30 frames per second
entered=80      # a game frame after the door, before the room's track starts

# lead CAPTURE LOG: the frames SDL's disk driver wrote before the game's first buffer.
# SDL plays silence for a device until its first unpause, and how many such buffers
# reach the file depends on how soon the game's thread gets there; the game's clock
# never counts them. The capture holds them and then exactly the frames the game
# mixed (its close reports them), and they are digital silence.
lead() {
  local mixed size extra
  mixed=$(sed -n 's/.*audio: the device played \([0-9]*\) frames of the mix.*/\1/p' "$2" | tail -n 1)
  size=$(stat -c %s "$1")
  [[ -n $mixed ]] && ((size % 8 == 0)) || return 1
  extra=$((size / 8 - mixed))
  ((extra >= 0)) || return 1
  ((extra == 0)) || cmp -s -n $((extra * 8)) "$1" /dev/zero || return 1
  echo "$extra"
}

onsets() {  # onsets CAPTURE DUMP BASE LOG: the checker against the dump's beat grid
  local grid
  grid=$(jq_ "$2" "d['audio']['beatFrame']")
  "$check_onsets" "$1" --grid "$grid" --from $(($3 + entered * per_frame)) --min 10 >"$4"
}

onsets_from() {  # onsets_from CAPTURE DUMP BASE LOG: the same, from the run's first frame on
  local grid period
  grid=$(jq_ "$2" "d['audio']['beatFrame']")
  period=$(jq_ "$2" "repr(d['audio']['beatPeriodFrames'])")
  "$check_onsets" "$1" --grid "$grid" --period "$period" --from "$3" --min 10 >"$4"
}

# Headless: the mix written as a float WAV.
"$bin" --headless --frames $frames --seed 5 --ads none --room Pasillo_1_2 --data-dir "$dir/h" --input "$walk" \
  --dump-state "$dir/headless.json" --audio-out "$dir/headless.wav" >"$dir/headless.log" 2>&1
check "the headless walk ends in Sala_2" '[[ $(jq_ "$dir/headless.json" "d[\"salaActual\"]") == Sala_2 ]]'
check "headless: every beat sound on the grid" 'onsets "$dir/headless.wav" "$dir/headless.json" 0 "$dir/headless.onsets"'

# A real window and the real sound backend, its device the disk driver. The game lets
# the device mix one frame of sound per game frame; the driver's rest of 20 ms between
# buffers lets the game take the device back before it mixes ahead.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/window.raw" SDL_DISKAUDIODELAY=20
xvfb-run -a -s "-screen 0 1024x1280x24" "$bin" --windowed --ads none --seed 5 --room Pasillo_1_2 --data-dir "$dir/w" \
  --input "$walk" --frames $frames --dump-state "$dir/window.json" >"$dir/window.log" 2>&1 ||
  { cat "$dir/window.log"; exit 1; }
check "the window's sound came from SDL's disk driver" '[[ $(jq_ "$dir/window.json" "d[\"audio\"][\"backend\"]") == sdl:disk ]]'
check "the device never mixed ahead of the game" '! grep -q "ran ahead of the game" "$dir/window.log"'
check "the window walk ends in Sala_2" '[[ $(jq_ "$dir/window.json" "d[\"salaActual\"]") == Sala_2 ]]'
# The audio clock at the last frame's start, less the frames before it: where frame 0 began.
check "the window's capture is the game's mix after leading silence" 'lead "$dir/window.raw" "$dir/window.log" >"$dir/window.lead"'
base=$(($(jq_ "$dir/window.json" "d['audio']['clockFrames']") - (frames - 1) * per_frame + $(cat "$dir/window.lead" 2>/dev/null || echo 0)))
check "window: every beat sound on the grid" 'onsets "$dir/window.raw" "$dir/window.json" "$base" "$dir/window.onsets"'
shifted() { awk -v b="$2" '/^  frame/ {print $2 - b, $4, $5}' "$1"; }
check "the window and the headless run sound their beats on the same frames" \
  '[[ -n $(shifted "$dir/headless.onsets" 0) ]] && diff <(shifted "$dir/headless.onsets" 0) <(shifted "$dir/window.onsets" "$base")'

# A run's first beats: started in a room, the first stanza's sounds lie on the grid
# from the very first beat, headless and in a window (the checks above start after the
# door).
"$bin" --headless --frames 300 --seed 7 --ads none --room Sala_2 --data-dir "$dir/fh" \
  --dump-state "$dir/first_headless.json" --audio-out "$dir/first_headless.wav" >"$dir/first_headless.log" 2>&1
check "headless: the first stanza on the grid" \
  'onsets_from "$dir/first_headless.wav" "$dir/first_headless.json" 0 "$dir/first_headless.onsets"'
# A long run: the beat period is 7200.000286 frames, not 7200, so from about 262 s on
# every beat lies a frame later than a whole-frame grid; the dump's exact period keeps
# the check exact (270 s of play).
"$bin" --headless --frames 8100 --seed 7 --ads none --room Sala_2 --data-dir "$dir/lh" \
  --dump-state "$dir/long.json" --audio-out "$dir/long.wav" >"$dir/long.log" 2>&1
check "the dump's beat period is the float beat, exactly" \
  '[[ $(jq_ "$dir/long.json" "d[\"audio\"][\"beatPeriodFrames\"] == 0.15000000596046448 * 48000") == True ]]'
check "headless: 270 s of beats on the exact grid" \
  'onsets_from "$dir/long.wav" "$dir/long.json" 0 "$dir/long.onsets"'
rm -f "$dir/long.wav"

export SDL_DISKAUDIOFILE="$dir/first_window.raw"
xvfb-run -a -s "-screen 0 1024x1280x24" "$bin" --windowed --ads none --seed 7 --room Sala_2 --data-dir "$dir/fw" \
  --frames 300 --dump-state "$dir/first_window.json" >"$dir/first_window.log" 2>&1 ||
  { cat "$dir/first_window.log"; exit 1; }
check "the first window's capture is the game's mix after leading silence" \
  'lead "$dir/first_window.raw" "$dir/first_window.log" >"$dir/first_window.lead"'
base=$(($(jq_ "$dir/first_window.json" "d['audio']['clockFrames']") - 299 * per_frame + $(cat "$dir/first_window.lead" 2>/dev/null || echo 0)))
check "window: the first stanza on the grid" \
  'onsets_from "$dir/first_window.raw" "$dir/first_window.json" "$base" "$dir/first_window.onsets"'

cat "$dir/window.onsets"
if ((fail)); then cat "$dir"/*.onsets; tail -n 20 "$dir"/*.log; exit 1; fi
echo "game_audio: passed"
