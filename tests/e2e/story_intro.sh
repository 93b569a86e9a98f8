#!/usr/bin/env bash
# The whole Olympus intro from a fresh data folder, played headless through the input
# file a player's keys would make: three shakes break the bridge's loop, Hera and
# Hercules talk, the bull falls, stands up and walks to Hera's right, the pact is
# accepted with a click, the name is typed and confirmed, and the intro hands over to
# Sala_0, where Theseus introduces himself; the name is saved. Dumps along the way show
# each stage.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"

run() {  # run NAME FRAMES: the intro from a fresh data folder, dumped after FRAMES frames
  rm -rf "$dir/data"
  "$bin" --headless --frames "$2" --seed 5 --ads none --room Olimpo --data-dir "$dir/data" \
    --input "$here/game_data/intro_olimpo.txt" --dump-state "$dir/$1.json" >"$dir/$1.log" 2>&1
}
run bridge 300
run talk 480
run walk 835
run pact 1040
run name 1440
run end 1900

check "on the bridge the screen is the intro and the loop is broken by the three shakes" \
  '[[ $(jq_ "$dir/bridge.json" "d[\"pantallaDeJuego\"], d[\"intro\"][\"introScene\"], d[\"intro\"][\"buclePuenteRoto\"]") == "('"'"'Intro'"'"', '"'"'Puente'"'"', 0)" ]]'
check "Hercules stopped before Hera and she speaks first" \
  '[[ $(jq_ "$dir/talk.json" "d[\"intro\"][\"herculesX\"], d[\"dialogo\"][\"stringIdDialogo\"], d[\"dialogo\"][\"nombre\"]") == "(-93.0, '"'"'hera1'"'"', '"'"'Hera'"'"')" ]]'
check "the talk stops the beat: the screen is a cut-scene" '[[ $(jq_ "$dir/talk.json" "d[\"pantallaDeJuego\"]") == Cinematica ]]'
check "the bull stood up and walks the Olympus tiles" \
  '[[ $(jq_ "$dir/walk.json" "d[\"intro\"][\"introScene\"], d[\"intro\"][\"toro\"]") == "('"'"'ColocateDerecha'"'"', [-91.0, 7.0])" ]]'
check "yes to the pact: the bull seals it" \
  '[[ $(jq_ "$dir/pact.json" "d[\"intro\"][\"introScene\"], d[\"dialogo\"][\"stringIdDialogo\"], d[\"intro\"][\"toro\"]") == "('"'"'PactoConHera'"'"', '"'"'toro10'"'"', [-89.0, 7.0])" ]]'
check "the typed name was Asterion, and Hera renames him Calipo in her joke" \
  '[[ $(jq_ "$dir/name.json" "d[\"dialogo\"][\"ultimoInputIntroducido\"], \"Calipo\" in d[\"dialogo\"][\"texto\"]") == "('"'"'Asterion'"'"', True)" ]]'
check "the intro ends in Sala_0" '[[ $(jq_ "$dir/end.json" "d[\"salaActual\"]") == Sala_0 ]]'
check "the Olympus stage is gone" '[[ $(jq_ "$dir/end.json" "d[\"intro\"][\"introScene\"], d[\"intro\"][\"toro\"]") == "('"'"'Ninguno'"'"', None)" ]]'
check "Theseus introduces himself" \
  '[[ $(jq_ "$dir/end.json" "d[\"dialogo\"][\"dialogoActual\"], d[\"dialogo\"][\"stringIdDialogo\"]") == "('"'"'TeseoPresentacion'"'"', '"'"'tese1'"'"')" ]]'
check "the name is saved" '[[ $(jq_ "$dir/end.json" "d[\"guardado\"][\"nickname\"]") == Asterion ]]'
check "the minotaur stands in Sala_0" '[[ $(jq_ "$dir/end.json" "d[\"player\"] is not None") == True ]]'
check "no key was missing from the language sheet" '! grep -q "no contiene" "$dir"/*.log'
e2e_done story_intro "$dir/end.log"
