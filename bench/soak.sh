#!/usr/bin/env bash
# The soak: an hour of game time of the bot (tools/bot) through the labyrinth, headless,
# against the sanitizer build and a Release build, watched once a game minute through
# the stepping protocol (bench/soak.py): the dump's counts (objects, components, each
# kind's entities, delayed calls, sequences, trigger volumes, sound sources and voices,
# kept and total log lines) and the process's resident size, printed as they come, then
# the verdict of each run: crash or not, log lines the game did not mean, counts above
# their ceilings, growth after minute 5. docs/running.md tells how to read it.
#
# Usage: bench/soak.sh [--game-minutes M] [--seed S] [--walker] [BUILD...]
#   --seed S is the bot's and the game's seed (default 11);
#   BUILD folders hold a laberinto binary (default: build/test, then build/release);
#   --walker plays by the thread walker of bench/soak.py instead of the bot.
# Exit 0 when every run passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Seed 11: the bot goes through the whole labyrinth once within the hour, with deaths,
# revives, replays and a new game, and ends it in Sala_10, the busiest room.
minutes=60 seed=11 walker=0 builds=()
while (($#)); do
  case "$1" in
    --game-minutes) minutes=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --walker) walker=1; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) builds+=("$1"); shift ;;
  esac
done
((${#builds[@]})) || builds=("$root/build/test" "$root/build/release")
if ((!walker)) && [[ ! -x "$root/tools/bot" ]]; then
  echo "soak: tools/bot is not there; playing by the thread walker" >&2
  walker=1
fi
out=${SOAK_OUT:-/tmp/laberinto-soak}
mkdir -p "$out"
status=0
for build in "${builds[@]}"; do
  bin=$(cd "$build" && pwd)/laberinto
  [[ -x "$bin" ]] || { echo "soak: no binary at $bin" >&2; status=1; continue; }
  name=$(basename "$build")
  run="$out/$name"
  rm -rf "$run" "$run.data"
  mkdir -p "$run"
  sanitized=0
  grep -q "LAB_SANITIZE:BOOL=ON" "$build/CMakeCache.txt" 2>/dev/null && sanitized=1
  echo "== soak: $minutes game minutes against $bin ($( ((sanitized)) && echo "ASan+UBSan" || echo "no sanitizers")), seed $seed"
  # Leaks at exit count; freed memory is held back less than by default, so the resident
  # size of the sanitizer build shows more of what the game holds.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=32
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  python3 "$root/bench/soak.py" follow "$run" &
  follower=$!
  start=$(date +%s)
  if ((walker)); then
    python3 "$root/bench/soak.py" walk --binary "$bin" --out "$run" --game-minutes "$minutes" --seed "$seed" \
      --data-dir "$run.data" >"$run/player.txt" 2>"$run/player.err" && played=0 || played=$?
  else
    printf '#!/bin/sh\nexec python3 "%s" probe --real "%s" --out "%s" -- "$@"\n' "$root/bench/soak.py" "$bin" "$run" \
      >"$run/probe"
    chmod +x "$run/probe"
    "$root/tools/bot" --binary "$run/probe" --seed "$seed" --data-dir "$run.data" --game-minutes "$minutes" \
      >"$run/player.txt" 2>"$run/player.err" && played=0 || played=$?
  fi
  [[ -f "$run/exit.json" ]] || echo '{"returncode": null}' >"$run/exit.json"
  wait "$follower" || true
  echo "-- the player's last lines (exit $played, $(($(date +%s) - start)) s):"
  tail -n 3 "$run/player.txt"
  rss=()
  ((sanitized)) || rss=(--rss)
  python3 "$root/bench/soak.py" verdict "$run" --quiet "${rss[@]}" || status=1
  ((played == 0)) || { echo "soak: the player did not end as expected (exit $played)"; status=1; }
done
exit $status
