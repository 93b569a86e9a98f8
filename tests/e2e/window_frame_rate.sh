#!/usr/bin/env bash
# The desktop window draws at the display's rate, the phone mode at 30 frames a second.
# Real windows under Xvfb, each ended from outside (SIGTERM) after a few seconds:
#  - the desktop window with VSync (Xvfb's GL paces presents at about 60 Hz) draws well
#    over 30 frames a second, and its beat sounds, captured through SDL's disk driver,
#    lie on the 0.15 s grid to the sample, within 15 ms of the beat the world counted
#    (the rune track's own bound), and its recording replays headless to the same state;
#  - with VSync off the window is capped (at the display's rate, or --fps-cap), never
#    spinning; a saved choice of VSync off is taken up at the next launch;
#  - the phone mode (--platform android) stays at 30.
# The figures come from the game's own log line ("Frames shown: ...") and its dump.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch_home "$dir"
check_onsets="$helpers/onset_check"
store_set="$helpers/store_set"

cat >"$dir/run.sh" <<'INNER'
# run.sh BIN OUT SECONDS ARGS...: a window in Sala_10, ended by SIGTERM after SECONDS
set -euo pipefail
bin=$1; out=$2; secs=$3; shift 3
mkdir -p "$out"
"$bin" --windowed --seed 7 --ads none --room Sala_10 --data-dir "$out/d" --dump-state "$out/state.json" "$@" \
  >"$out/log" 2>&1 &
pid=$!
timeout 60 xdotool search --sync --onlyvisible --name Laberinto >/dev/null
sleep "$secs"
kill -TERM $pid
wait $pid
INNER


window() {  # window NAME SECONDS ARGS...: one run under its own Xvfb
  local name=$1 secs=$2
  shift 2
  xvfb_run -a -s "-screen 0 1024x768x24" bash "$dir/run.sh" "$bin" "$dir/$name" "$secs" "$@" ||
    { tail -n 20 "$dir/$name/log"; exit 1; }
}
rate() { sed -n 's/.*Frames shown: .* s, \([0-9.]*\) a second.*/\1/p' "$dir/$1/log" | tail -1; }
shown() { grep -o "Frames shown: .*" "$dir/$1/log" | tail -1; }
within() { awk -v r="$(rate "$1")" -v lo="$2" -v hi="$3" 'BEGIN { exit !(r != "" && r >= lo && r <= hi) }'; }

# 1. The desktop window with VSync, its sound through the disk driver (a device on its own
#    pace: the game follows its clock).
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/desktop.raw" SDL_DISKAUDIODELAY=10 window desktop 5 \
  --record "$dir/desktop.rec"
echo "     desktop, VSync: $(shown desktop)"
check "the desktop window paces at the display's rate with VSync" \
  'grep -q "Frames: at the display.s rate, VSync on" "$dir/desktop/log"'
check "it draws well over 30 frames a second" 'within desktop 40 1000'
check "its game clock ran as many frames a second" \
  '[[ $(jq_ "$dir/desktop/state.json" "d[\"frames\"] / d[\"gameTime\"] > 40") == True ]]'
# The beat sounds lie on the 0.15 s grid to the sample, whatever the frames. The rune
# track lays its grid anew when the clocks' mapping drifts 15 ms from it, which a stall
# of a busy machine can bring about: the sounds may then lie on two grids, one after the
# other, each exact.
errors() { sed -n 's/.*error \(-\?[0-9]*\) frames.*/\1/p' "$1"; }
period=$(jq_ "$dir/desktop/state.json" "repr(d['audio']['beatPeriodFrames'])")
"$check_onsets" "$dir/desktop.raw" --period "$period" --min 8 >"$dir/desktop.onsets" || true
runs=$(errors "$dir/desktop.onsets" | uniq | wc -l)
sounds=$(errors "$dir/desktop.onsets" | wc -l)
echo "     $sounds beat sounds on $runs exact grid(s)"
check "its beat sounds lie on the beat grid to the sample" \
  '((sounds >= 8 && runs >= 1 && runs <= 2)) && ! grep -q "no clip of the game" "$dir/desktop.onsets"'
grid=$(jq_ "$dir/desktop/state.json" "d['audio']['beatFrame']")
"$check_onsets" "$dir/desktop.raw" --grid "$grid" --period "$period" --min 8 >"$dir/desktop_world.onsets" || true
last=$(errors "$dir/desktop_world.onsets" | tail -1 | tr -d -)
echo "     the last heard beats lie ${last:-?} frames from the world's beat grid"
check "the heard beat is the world's beat, within 15 ms" '[[ -n "$last" ]] && ((last <= 720))'

# Its recording, frames of a sixtieth of a second and less, replays headless to the same
# state (all of the dump but the log and the sound device).
"$bin" --headless --replay "$dir/desktop.rec" --ads none --data-dir "$dir/replay" --dump-state "$dir/replay.json" \
  >"$dir/replay.log" 2>&1
check "its recording replays headless to the same state" 'e2e_same_game "$dir/desktop/state.json" "$dir/replay.json"'

# 2. VSync off: capped at the display's rate (Xvfb tells none: 60), or at --fps-cap.
SDL_AUDIODRIVER=dummy window off 3 --vsync off
echo "     desktop, VSync off: $(shown off)"
check "without VSync the window is capped at 60" 'grep -q "VSync off (display rate unknown), at most 60 a second" "$dir/off/log" && within off 40 63'
SDL_AUDIODRIVER=dummy window cap 3 --vsync off --fps-cap 45
echo "     desktop, --fps-cap 45: $(shown cap)"
check "--fps-cap holds the window to its rate" 'within cap 35 47'

# 3. The choice saved in the controls panel (VSync off) is taken up at the next launch.
mkdir -p "$dir/saved/d"
"$store_set" "$dir/saved/d" s:VSync=0
SDL_AUDIODRIVER=dummy window saved 3
check "a saved VSync off is taken up at launch" 'grep -q "VSync off" "$dir/saved/log"'

# 4. The phone mode keeps its 30.
SDL_AUDIODRIVER=dummy window phone 4 --platform android
echo "     phone: $(shown phone)"
check "the phone mode paces at a fixed 30" 'grep -q "Frames: 30 a second, fixed" "$dir/phone/log"'
check "and draws 30 frames a second" 'within phone 27 31'

e2e_done window_frame_rate "$dir"/*/log
