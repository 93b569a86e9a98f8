#!/usr/bin/env bash
# The black-box mode: a scripted walk through Pasillo_1_2 into Sala_2, run headless
# twice with the same seed and input from fresh data folders, gives the same dump
# byte for byte; the dump shows the minotaur moved, the corridor's exit changed the
# area and the progress was saved. Without --data-dir nothing reaches the player's
# saved game. Bad input files stop the run with file and line.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"

run() {  # run NAME FRAMES: headless walk, data folder at the same place every time
  rm -rf "$dir/data"
  "$bin" --headless --frames "$2" --seed 11 --ads none --room Pasillo_1_2 --data-dir "$dir/data" \
    --input "$here/game_data/walk_corridor.txt" --dump-state "$dir/$1.json" --audio-out "$dir/$1.wav" \
    >"$dir/$1.log" 2>&1
}
run first 150
run second 150
check "two runs with the same seed and input give the same dump" 'cmp -s "$dir/first.json" "$dir/second.json"'
check "and the same sound, sample for sample" 'cmp -s "$dir/first.wav" "$dir/second.wav"'
run start 8
check "the run starts in the corridor at its spawn" \
  '[[ $(jq_ "$dir/start.json" "d[\"salaActual\"] + str(d[\"player\"][\"tile\"])") == "Pasillo_1_2[91.0, 9.0]" ]]'
run corner 36
check "four steps north reach the corner" '[[ $(jq_ "$dir/corner.json" "d[\"player\"][\"tile\"]") == "[91.0, 13.0]" ]]'
check "the corridor's exit led into Sala_2" '[[ $(jq_ "$dir/first.json" "d[\"salaActual\"]") == Sala_2 ]]'
check "the minotaur stands on Sala_2's spawn" '[[ $(jq_ "$dir/first.json" "d[\"player\"][\"tile\"]") == "[124.0, 7.0]" ]]'
check "the room's base track plays" \
  '[[ $(jq_ "$dir/first.json" "\" \".join(d[\"tipoTurno\"][0:5])") == "Fire Empty Empty Empty Fatuo" ]]'
check "the corridor reached was saved" '[[ $(jq_ "$dir/first.json" "d[\"guardado\"][\"UltimoPasilloPisado\"]") == 3 ]]'
check "the screen is the game" '[[ $(jq_ "$dir/first.json" "d[\"pantallaDeJuego\"]") == Juego ]]'
filters() { jq_ "$1" "' '.join(f'{k}:{v[\"on\"]}:{v[\"cutoffHz\"]:g}' for k, v in d['audio']['filters'].items())"; }
check "the corridor muffles the mix: both filters on" '[[ $(filters "$dir/start.json") == "highPass:True:160 lowPass:True:850" ]]'
check "the room does not: both off" '[[ $(filters "$dir/first.json") == "highPass:False:160 lowPass:False:850" ]]'

mkdir -p "$dir/xdg"
XDG_DATA_HOME="$dir/xdg" "$bin" --headless --frames 150 --ads none --room Pasillo_1_2 \
  --input "$here/game_data/walk_corridor.txt" --dump-state "$dir/nosave.json" >"$dir/nosave.log" 2>&1
check "without --data-dir the run saves in memory (the corridor: $(jq_ "$dir/nosave.json" "d[\"guardado\"][\"UltimoPasilloPisado\"]"))" \
  '[[ $(jq_ "$dir/nosave.json" "d[\"guardado\"][\"UltimoPasilloPisado\"]") == 3 ]]'
check "and leaves nothing in the player's data folder" '[[ -z $(ls -A "$dir/xdg") ]]'

printf '5 down Up\n9 down Up\n' >"$dir/twice.txt"
set +e
"$bin" --headless --frames 10 --input "$dir/twice.txt" >"$dir/twice.log" 2>&1
code=$?
"$bin" --headless --frames 10 --input "$dir/none.txt" >"$dir/none.log" 2>&1
code2=$?
mkdir -p "$dir/folder"
"$bin" --headless --frames 10 --input "$dir/folder" >"$dir/folder.log" 2>&1
code3=$?
printf '\xef\xbb\xbf10 tap Space\n' >"$dir/bom.txt"
"$bin" --headless --frames 20 --input "$dir/bom.txt" --dump-state "$dir/bom.json" >"$dir/bom.log" 2>&1
code4=$?
set -e
check "a key pressed twice stops the run with file and line (exit $code)" \
  '[[ $code -eq 2 ]] && grep -q "twice.txt:2: Up goes down at frame 9 but is already down since frame 5" "$dir/twice.log"'
check "a missing input file is named (exit $code2)" '[[ $code2 -eq 2 ]] && grep -q "none.txt: the input file cannot be read" "$dir/none.log"'
check "a folder given as the input file is refused (exit $code3)" \
  '[[ $code3 -eq 2 ]] && grep -q "folder: the input file cannot be read: it is a folder" "$dir/folder.log"'
check "an input file that starts with a byte-order mark is read (exit $code4)" '[[ $code4 -eq 0 && -s "$dir/bom.json" ]]'

# Every asset comes from the folder --data-path names, rooms included: an edited room in
# a copy of the assets is the room the run plays.
cp -r "$here/../../content/assets" "$dir/assets"
sed -i 's/^sonidoBase: Fire /sonidoBase: Laser /' "$dir/assets/rooms/sala_2.txt"
"$bin" --headless --frames 10 --room Sala_2 --data-path "$dir/assets" --dump-state "$dir/copy.json" >"$dir/copy.log" 2>&1
check "the rooms come from --data-path: the edited track plays" \
  '[[ $(jq_ "$dir/copy.json" "d[\"tipoTurno\"][0]") == Laser ]]'

e2e_done game_blackbox "$dir"/*.log
