#!/usr/bin/env bash
# The soak's short form (the hour is bench/soak.sh): three game minutes of play headless
# under the sanitizers, by the bot (tools/bot) when it is there, else by the thread walker
# of bench/soak.py, watched once a game minute through the stepping protocol. No crash, no
# leak at exit, no log line the game did not mean, no count above its ceiling and nothing
# growing after the first minute (bench/soak.py verdict); the dump's log stays bounded.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
root=$(cd "$here/../.." && pwd)
e2e_scratch "$dir"
# A headless run holds no graphics driver: its leaks at exit are the game's own.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
minutes=3

if [[ -x "$root/tools/bot" ]]; then
  # The bot starts the game itself: the probe stands in for the binary and watches it.
  cat >"$dir/probe" <<SH
#!/bin/sh
exec python3 "$root/bench/soak.py" probe --real "$bin" --out "$dir/run" -- "\$@"
SH
  chmod +x "$dir/probe"
  if "$root/tools/bot" --binary "$dir/probe" --seed 3 --data-dir "$dir/data" --game-minutes "$minutes" --quiet \
    >"$dir/player.txt" 2>"$dir/player.err"; then played=0; else played=$?; fi
  player="the bot"
else
  if python3 "$root/bench/soak.py" walk --binary "$bin" --out "$dir/run" --game-minutes "$minutes" --seed 3 \
    --data-dir "$dir/data" >"$dir/player.txt" 2>"$dir/player.err"; then played=0; else played=$?; fi
  player="the thread walker"
fi
cat "$dir/player.txt"
check "$player played $minutes game minutes and ended as expected (exit $played)" '((played == 0))'
check "a sample a game minute" '(($(wc -l <"$dir/run/samples.jsonl") >= minutes))'
python3 "$root/bench/soak.py" verdict "$dir/run" --settle 1 >"$dir/verdict.txt" || true
cat "$dir/verdict.txt"
check "the verdict: no crash, no unexpected line, nothing grew" 'grep -q "^soak: PASS" "$dir/verdict.txt"'
check "the dump's log is bounded and counts every line" \
  '[[ $(tail -1 "$dir/run/samples.jsonl" | python3 -c "import json,sys; d=json.load(sys.stdin); print(0 < d[\"logKept\"] <= 1000 and d[\"logTotal\"] >= d[\"logKept\"])") == True ]]'
e2e_done soak_short "$dir/player.err" "$dir/run/game.log"
