#!/usr/bin/env bash
# The leaderboard from outside, against the leaderboard server of tools/ on 127.0.0.1:
# a first launch from a fresh data folder accepts the consent and reaches the game with
# the (empty) board downloaded; a run in Sala_1 follows the thread to the room's quota
# and dies, and its record is posted and comes back at the top of the list. With the
# server failing (500, refused) the record is still saved, the failure is logged and the
# private code shows nowhere (dump, log, saved files); once the server is back a record
# is posted again.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"
server="$(dirname "$bin")/tools/leaderboard-server/laberinto-leaderboard"
secret=SecretoReconocibleDelTablero9Z

# The server reads its commands ("fault MODE") from a pipe the script holds open, and
# stops when the pipe closes, so a script killed midway leaves no server behind.
mkfifo "$dir/control"
"$server" --file "$dir/board.txt" --private-code "$secret" --public-code 00ff00ff00ff00ff00ff00ff \
  --write-settings "$dir/settings.conf" --quit-on-eof <"$dir/control" >"$dir/server.log" 2>&1 &
server_pid=$!
exec 7>"$dir/control"
trap 'exec 7>&-; kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q "listening on" "$dir/server.log" && break; sleep 0.05; done
fault() {
  echo "fault $1" >&7
  for _ in $(seq 100); do grep -q "^fault: $1" "$dir/server.log" && break; sleep 0.05; done
}

# A store holding the consent and a player's name (as the Olympus intro's name prompt
# leaves it), written in the store's own format with its CRC.
seed_store() {  # seed_store FOLDER
  mkdir -p "$1"
  python3 - "$1/store.kv" <<'PY'
import sys, zlib
body = "laberinto-store 1\ns FechaInicio 20240305\ni PrivacyPolicy 1\ns nickname Ariadna\n"
open(sys.argv[1], "w").write(body + "end 3 %08x\n" % zlib.crc32(body.encode()))
PY
}
run() {  # run NAME DATA FRAMES [ARGS...]
  local name=$1 data=$2 frames=$3
  shift 3
  "$bin" --headless --frames "$frames" --seed 23 --ads none --settings "$dir/settings.conf" --data-dir "$data" \
    "$@" --dump-state "$dir/$name.json" >"$dir/$name.log" 2>&1
}
value() { jq_ "$dir/$1.json" "$2"; }

# 1. First launch: consent (Return at frame 5), the loading screen, the game; the list asked for.
echo "5 tap Return" >"$dir/accept.txt"
run first "$dir/fresh" 150 --input "$dir/accept.txt"
check "the first launch shows the consent, which is accepted" '[[ $(value first "d[\"consent\"][\"aceptada\"]") == True ]]'
check "the game scene follows the loading screen" '[[ $(value first "d[\"carga\"][\"escena\"]") == Juego ]]'
check "the board was downloaded (empty: no line shown)" \
  '[[ $(value first "(d[\"highscores\"][\"activo\"], d[\"highscores\"][\"highscoresDescargadas\"], d[\"highscores\"][\"lineas\"])") == "(True, True, [])" ]]'

# 2. A run: follow the thread 24 metres (the room's quota), then the room's witch kills him.
run look "$dir/look" 50 --room Sala_1
python3 - "$dir/look.json" >"$dir/follow.txt" <<'PY'
import json, sys
line = json.load(open(sys.argv[1]))["hilo"]["linea"]
keys = {(0, 1): "Up", (1, 0): "Right", (0, -1): "Down", (-1, 0): "Left"}
for i in range(1, 25):
    dx, dy = line[i][0] - line[i - 1][0], line[i][1] - line[i - 1][1]
    print(f"{52 + 6 * (i - 1)} tap {keys[(round(dx), round(dy))]}")
PY
seed_store "$dir/play"
run play "$dir/play" 300 --room Sala_1 --input "$dir/follow.txt"
check "he died with 24 metres" \
  '[[ $(value play "(d[\"pantallaDeJuego\"], d[\"hilo\"][\"hiloRecorrido\"]) == (\"GameOver\", 24)") == True ]]'
check "the record is saved" '[[ $(value play "d[\"guardado\"][\"record\"]") == 24 ]]'
check "the record was posted and the list came back with it" \
  '[[ $(value play "(d[\"highscores\"][\"subidasCompletadas\"], d[\"highscores\"][\"lineas\"])") == "(1, ['"'"'1. Ariadna - 24m'"'"'])" ]]'
check "the server keeps the row" '[[ $(cut -d"|" -f1,2 "$dir/board.txt") == "Ariadna|24" ]]'
check "the post is logged as the game says it" \
  'grep -q "Subida completada: Ariadna / 24/20240305/TotMinJugados0-MaxSesion0" "$dir/play.log"'

# 3. The server fails: the record is saved all the same, the failure logged, the code nowhere.
for mode in 500 refuse; do
  fault "$mode"
  seed_store "$dir/fail-$mode"
  run "fail-$mode" "$dir/fail-$mode" 300 --room Sala_1 --input "$dir/follow.txt"
  check "$mode: the record is still saved" '[[ $(value "fail-$mode" "d[\"guardado\"][\"record\"]") == 24 ]]'
  check "$mode: the failed post is logged" 'grep -q "Error de subida" "$dir/fail-$mode.log"'
  check "$mode: nothing posted, the failure text on the panel" \
    '[[ $(value "fail-$mode" "(d[\"highscores\"][\"subidasCompletadas\"], d[\"highscores\"][\"ultimoResultado\"], len(d[\"highscores\"][\"lineas\"])) == (0, \"subida fallida\", 1)") == True ]]'
  check "$mode: the private code is in no dump, log or saved file" \
    '! grep -rq "$secret" "$dir/fail-$mode.json" "$dir/fail-$mode.log" "$dir/fail-$mode" "$dir/play.json" "$dir/play.log" "$dir/play"'
done

# 4. Back up: a new player's record goes through again, second on the board.
fault none
seed_store "$dir/back"
sed -i 's/Ariadna/Teseo/' "$dir/back/store.kv"
python3 - "$dir/back/store.kv" <<'PY'
import sys, zlib
p = sys.argv[1]
t = open(p).read()
body = t[: t.rfind("end ")]
open(p, "w").write(body + "end 3 %08x\n" % zlib.crc32(body.encode()))
PY
run back "$dir/back" 300 --room Sala_1 --input "$dir/follow.txt"
check "once the server is back the record is posted" '[[ $(value back "d[\"highscores\"][\"subidasCompletadas\"]") == 1 ]]'
check "and the list shows both rows" \
  '[[ $(value back "d[\"highscores\"][\"lineas\"]") == "['"'"'1. Ariadna - 24m'"'"', '"'"'2. Teseo - 24m'"'"']" ]]'

# 5. Settings trouble: a file given that cannot be read stops the game with its name; bad
#    lines are reported by file and line (never with the code) and the rest is used.
set +e
"$bin" --headless --frames 1 --settings "$dir/missing.conf" >"$dir/missing.log" 2>&1
missing_rc=$?
set -e
check "a missing --settings file stops the game and names it" \
  '[[ $missing_rc != 0 ]] && grep -q "missing.conf: .*cannot be read" "$dir/missing.log"'
{
  cat "$dir/settings.conf"
  echo "leaderboard_colour = gold"
  echo "leaderboard_private_code = ${secret}/../../etc"
  echo "just some words"
} >"$dir/odd.conf"
"$bin" --headless --frames 2 --ads none --room Sala_1 --settings "$dir/odd.conf" --dump-state "$dir/odd.json" \
  >"$dir/odd.log" 2>&1
check "an unknown key and a bad line are reported by file and line" \
  'grep -q "odd.conf:5: unknown key .leaderboard_colour." "$dir/odd.log" && grep -q "odd.conf:7: not a .key = value. line" "$dir/odd.log"'
check "a repeated code is reported without its value and the first one is used" \
  'grep -q "odd.conf:6: leaderboard_private_code" "$dir/odd.log" && ! grep -q "$secret" "$dir/odd.log" "$dir/odd.json" && [[ $(value odd "d[\"highscores\"][\"activo\"]") == True ]]'

e2e_done leaderboard_blackbox "$dir"/*.log
