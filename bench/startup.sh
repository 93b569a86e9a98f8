#!/usr/bin/env bash
# Cold start in a real window: the whole process from exec to the end of its first
# drawn and presented frame (--frames 1 stops right after it), on an X server started
# once beforehand so its own start is not counted, against the same run headless.
# Several runs through farm-bench (minimum, median, maximum); quote the medians.
# Usage: bench/startup.sh [BUILD_DIR] [ROOM]   (default build/rel, Sala_3; build it Release first:
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAB_TESTS=OFF && cmake --build build/rel)
set -euo pipefail
build=${1:-build/rel}
room=${2:-Sala_3}
bin=$(realpath "$build/laberinto")
bench=farm-bench  # this workplace's process timer
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy
echo "Start-up to the first presented frame in $room (window on Xvfb $display, SDL's dummy sound):"
"$bench" -n 7 -- "$bin" --windowed --frames 1 --room "$room" --ads none --data-dir "$scratch/w"
echo
echo "The same, headless (no window, no renderer):"
"$bench" -n 7 -- "$bin" --headless --frames 1 --room "$room" --ads none --data-dir "$scratch/h"
