#!/usr/bin/env bash
# The real sound backend captured through SDL's disk driver: the rune track's pattern of
# beat sounds lands on its exact frames, and the captured stream is a well-formed
# 48 kHz float stereo mix (checked with sox).
# Args: path to the laberinto binary (unused: the probe drives the audio service
# directly), a scratch dir.
set -euo pipefail
scratch=$2
probe="$(dirname "$scratch")/audio_disk_probe"
mkdir -p "$scratch"
raw="$scratch/mix.raw"
rm -f "$raw"
beats=1000
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" SDL_DISKAUDIODELAY=0 "$probe" "$beats"
stats=$(sox -t raw -r 48000 -e floating-point -b 32 -c 2 "$raw" -n stat 2>&1)
echo "$stats" | grep -E "Length|Maximum amplitude"
length=$(echo "$stats" | awk -F: '/Length \(seconds\)/ {gsub(/ /, "", $2); print $2}')
peak=$(echo "$stats" | awk -F: '/Maximum amplitude/ {gsub(/ /, "", $2); print $2}')
awk -v l="$length" -v b="$beats" 'BEGIN { exit !(l >= b * 0.15) }' || { echo "capture too short: $length s"; exit 1; }
awk -v p="$peak" 'BEGIN { exit !(p == 1.0) }' || { echo "the anchor sound (level 1) is missing: peak $peak"; exit 1; }
echo "audio_disk_capture: ok"
