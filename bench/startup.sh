#!/usr/bin/env bash
# Cold start in a real window, on an X server started once beforehand so its own start
# is not counted:
#   1. the breakdown of one run: each step from exec to the first presented frame, the
#      sound rendered on helper threads beside them, and the closing after it (the game
#      prints it when LABERINTO_STARTUP_TIMES is set; LABERINTO_STARTUP_T0 tells it when
#      the process was started);
#   2. over RUNS cold runs (7 by default): the time from exec to the first presented
#      frame, and the whole process (exec to exit; --frames 1 quits right after the first
#      frame), in a window and headless: minimum, median and maximum;
#   3. with a second build (the one before a change), the same figures for it, its runs
#      taken in turn with this build's so that a machine that slows down slows both.
# Usage: bench/startup.sh [BUILD_DIR] [ROOM] [BEFORE_BUILD_DIR]
#   (default build/rel, Sala_3; build it Release first:
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAB_TESTS=OFF && cmake --build build/rel)
# The machine is shared: quote medians, and take a wide minimum-to-maximum as noise.
set -euo pipefail
build=${1:-build/rel}
room=${2:-Sala_3}
before=${3:-}
runs=${RUNS:-7}
bin=$(realpath "$build/laberinto")
beforeBin=""
[ -n "$before" ] && beforeBin=$(realpath "$before/laberinto")
assets=$(realpath "$(dirname "$0")/../content/assets")
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy

# One cold run of BIN MODE (window|headless); prints "FIRST_MS WHOLE_MS" (FIRST_MS is -
# when the build does not report its first picture, and headless).
run_once() {
  local b=$1 mode=$2 log=$scratch/run.log t0 t1 first
  local args=(--frames 1 --room "$room" --ads none --data-path "$assets" --data-dir "$scratch/d-$mode")
  [ "$mode" = window ] && args=(--windowed "${args[@]}") || args=(--headless "${args[@]}")
  t0=$(date +%s%N)
  LABERINTO_STARTUP_TIMES=1 LABERINTO_STARTUP_T0=$t0 "$b" "${args[@]}" >/dev/null 2>"$log" || true
  t1=$(date +%s%N)
  first=$(awk '/to the first picture/ {print $1; exit}' "$log")
  echo "${first:--} $(((t1 - t0) / 100000))"
}

# min median max of numbers on standard input (tenths of ms or ms with a point), in ms.
stats() {
  sort -g | awk '{v[NR]=$1} END {if (NR==0) {print "   -"; exit}
    m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2
    printf "%8.1f %8.1f %8.1f", v[1], m, v[NR]}'
}

echo "== Where the time goes: one run in a window ($room, Xvfb $display, SDL's dummy sound)"
"$bin" --windowed --frames 1 --room "$room" --ads none --data-path "$assets" --data-dir "$scratch/warm" >/dev/null 2>&1 || true
t0=$(date +%s%N)
LABERINTO_STARTUP_TIMES=1 LABERINTO_STARTUP_T0=$t0 "$bin" --windowed --frames 1 --room "$room" --ads none \
  --data-path "$assets" --data-dir "$scratch/b" 2>&1 >/dev/null | sed -n '/^Start-up/,$p'
echo

builds=("$bin")
[ -n "$beforeBin" ] && builds=("$bin" "$beforeBin")
for mode in window headless; do
  for b in "${builds[@]}"; do run_once "$b" "$mode" >/dev/null; done  # warm the file cache
  for i in $(seq "$runs"); do
    for k in "${!builds[@]}"; do run_once "${builds[$k]}" "$mode" >>"$scratch/$mode-$k"; done
  done
done

echo "== $runs cold runs each, in milliseconds:             min   median      max"
for k in "${!builds[@]}"; do
  name=$([ "$k" = 0 ] && echo "this build" || echo "before   ")
  first=$(awk '$1 != "-" {print $1}' "$scratch/window-$k" | stats)
  whole=$(awk '{print $2 / 10}' "$scratch/window-$k" | stats)
  head=$(awk '{print $2 / 10}' "$scratch/headless-$k" | stats)
  printf "%s  window, exec to first picture   %s\n" "$name" "$first"
  printf "%s  window, whole process           %s\n" "$name" "$whole"
  printf "%s  headless, whole process         %s\n" "$name" "$head"
done
if [ -n "$beforeBin" ]; then
  echo
  echo "== before / this build, run by run (window, whole process): min median max"
  paste -d' ' "$scratch/window-1" "$scratch/window-0" | awk '{print $2 / $4}' | stats
  echo
fi
