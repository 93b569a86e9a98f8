#!/usr/bin/env bash
# The game's play benchmark with a display (Xvfb, software rasteriser) and the real
# binary's peak memory over a minute of play in the largest room, headless and windowed.
# Usage: bench/game_run.sh [BUILD_DIR]   (default build/rel; build it Release first:
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAB_TESTS=OFF && cmake --build build/rel)
set -euo pipefail
build=${1:-build/rel}
# The disk driver without rests: the game waits for its sound device every frame, and
# this one never makes it wait longer than the mixing takes.
export LP_NUM_THREADS=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
xvfb-run -a -s "-screen 0 1024x1280x24" "$build/bench/bench_game_run" --benchmark_counters_tabular=true
peak() {  # peak NAME ARGS...: the binary's maximum resident set in MB
  local name=$1
  shift
  /usr/bin/time -f "%M %e %U %S" -o "$scratch/time" "$@" >/dev/null 2>&1
  read -r kb wall user sys <"$scratch/time"
  awk -v n="$name" -v kb="$kb" -v w="$wall" -v u="$user" -v s="$sys" \
    'BEGIN { printf "%-34s peak %6.1f MB   wall %5.1f s   cpu %5.2f s\n", n, kb / 1024, w, u + s }'
}
echo
echo "The binary, 1800 frames (one minute of play) in Sala_10:"
peak "headless" "$build/laberinto" --headless --frames 1800 --room Sala_10 --ads none --data-dir "$scratch/h"
peak "windowed (paced to 30 fps)" xvfb-run -a -s "-screen 0 1024x1280x24" "$build/laberinto" --frames 1800 --room Sala_10 \
  --ads none --data-dir "$scratch/w"
echo
echo "The binary from its start to the end of its first drawn frame (a cold start: the sound packs are rendered too):"
peak "headless, 1 frame" "$build/laberinto" --headless --frames 1 --room Sala_10 --ads none --data-dir "$scratch/h1"
peak "windowed, 1 frame (Xvfb's start included)" xvfb-run -a -s "-screen 0 1024x1280x24" "$build/laberinto" --frames 1 \
  --room Sala_10 --ads none --data-dir "$scratch/w1"
