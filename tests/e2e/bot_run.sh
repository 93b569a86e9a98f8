#!/usr/bin/env bash
# The bot (tools/bot) plays the game through the stepping protocol from a fresh data
# folder, under the sanitizers: past the consent and the headphones notice, through the
# Olympus intro and Theseus' fight, then along the thread through the first corridor,
# Sala_1 and the next corridor. One line per room in the order of the labyrinth, each
# cleared with more thread than the one before, then the run's summary; the name typed in
# the intro is saved. A game the bot cannot read (a room that does not exist) ends it with
# a clear message and a non-zero exit.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
bin=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
bot="$here/../../tools/bot"
e2e_scratch "$dir"

rc=0
timeout 240 "$bot" --binary "$bin" --seed 3 --data-dir "$dir/data" --max-rooms 4 --log "$dir/game.log" \
  -- --ads none >"$dir/out.txt" 2>"$dir/err.txt" || rc=$?
cat "$dir/out.txt"
check "the bot's run went as a player's would (exit 0)" '((rc == 0))'
check "one line per room, in the labyrinth's order" \
  '[[ $(grep "^room " "$dir/out.txt" | cut -d" " -f2 | tr "\n" " ") == "Sala_0 Pasillo_0_1 Sala_1 Pasillo_1_2 " ]]'
check "each cleared, the thread growing room by room" 'python3 - "$dir/out.txt" <<'"'"'PY'"'"'
import sys
rows = [dict(f.split("=", 1) for f in l.split()[2:]) for l in open(sys.argv[1]) if l.startswith("room ")]
metres = [int(r["metres"]) for r in rows]
assert all(r["result"] == "cleared" for r in rows), rows
assert metres == sorted(metres) and metres[0] > 0 and metres[-1] > metres[0], metres
PY'
check "then the run's figures on a line starting with run:" \
  'tail -n 1 "$dir/out.txt" | grep -Eq "^run: game_time=[0-9.]+ .*areas=4 rooms=2 cleared=2 .*deaths=[0-9]+ "'
check "the name typed in the intro is saved" 'grep -rqa Asterion "$dir/data"'
check "no sanitizer report" '! grep -q "ERROR: AddressSanitizer\|runtime error:" "$dir/game.log"'

rc=0
timeout 60 "$bot" --binary "$bin" --seed 3 -- --room NoSuchRoom >"$dir/bad.txt" 2>&1 || rc=$?
check "a game the bot cannot read ends the run non-zero, with what happened" \
  '((rc != 0)) && grep -q "^tools/bot: the game closed its answers (exit code 2)" "$dir/bad.txt"'
e2e_done bot_run "$dir/err.txt" "$dir/game.log"
