#!/usr/bin/env bash
# The enemies from outside: headless runs of Sala_7, the beam maze, with its two
# hand-placed laser turrets and three spike traps. By frame 66 (beat 14, a laser beat of
# the first stanza) a beam stands on every tile from each turret to its wall, each
# segment an entity of its own with the turret's death key; four frames later the same
# segments (followed by their ids) are still there; the traps say whether their spikes
# are out, and the Pinchos beat flips them. Two runs with one seed give the same dump;
# in Sala_5 a scripted walk past the vampire and his bats gives the same board in a real
# window under Xvfb as headless.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"

run() {  # run NAME FRAMES
  rm -rf "$dir/data"
  "$bin" --headless --frames "$2" --seed 31 --ads none --room Sala_7 --data-dir "$dir/data" \
    --dump-state "$dir/$1.json" >"$dir/$1.log" 2>&1
}
value() { jq_ "$dir/$1.json" "$2"; }
ents() {  # the entities of one list as a Python expression over d
  echo "[e for e in d[\"entidades\"] if e[\"lista\"] == \"$1\"]"
}

run beam 66
run beam2 66
run later 70
run pinchos 140

check "two turrets stand where the room places them" \
  '[[ $(value beam "sorted((e[\"idEnemigo\"], tuple(e[\"tile\"])) for e in $(ents listaEnemigos))") == "[('"'"'Laser'"'"', (441.0, 16.0)), ('"'"'Laser'"'"', (472.0, 16.0))]" ]]'
check "a beam lies on the tiles from each turret to its wall, along the top corridor" \
  '[[ $(value beam "sorted(e[\"tile\"][0] for e in $(ents listaBalas) if e[\"tile\"][1] == 16)") == "[442.0, 443.0, 444.0, 445.0, 446.0, 447.0, 448.0, 461.0, 462.0, 463.0, 464.0, 465.0, 466.0, 467.0, 468.0, 469.0, 470.0, 471.0]" ]]'
check "every segment carries the turret's id and a number of its own" \
  '[[ $(value beam "all(e[\"idEnemigo\"] == \"Laser\" and e[\"family\"] == \"Laser\" for e in $(ents listaBalas)) and len(set(e[\"id\"] for e in d[\"entidades\"])) == len(d[\"entidades\"])") == True ]]'
check "the same segments, by id, four frames on" \
  '[[ $(value later "sorted((e[\"id\"], tuple(e[\"tile\"])) for e in $(ents listaBalas))") == "$(value beam "sorted((e[\"id\"], tuple(e[\"tile\"])) for e in $(ents listaBalas))")" ]]'
check "the beam burns: harmful on its first beats, in this room" \
  '[[ $(value beam "set((e[\"activada\"], e[\"salaActual\"]) for e in $(ents listaBalas))") == "{(True, '"'"'Sala_7'"'"')}" ]]'
check "the traps say whether their spikes are out" \
  '[[ $(value beam "all(\"pinchosFuera\" in e for e in $(ents listaTrampas)) and len($(ents listaTrampas)) == 3") == True ]]'
check "the Pinchos beat has flipped every trap by frame 140" \
  '[[ $(value pinchos "[e[\"pinchosFuera\"] for e in $(ents listaTrampas)]") == "$(value beam "[not e[\"pinchosFuera\"] for e in $(ents listaTrampas)]")" ]]'
check "the minotaur lives" '[[ $(value beam "d[\"player\"][\"idAsesino\"]") == None ]]'
check "one seed, one dump" \
  '[[ $(value beam "(d[\"entidades\"], d[\"contTempo\"])") == "$(value beam2 "(d[\"entidades\"], d[\"contTempo\"])")" ]]'

# Headless and in a window: one seed and one input file, one board.
printf '50 tap Right\n56 tap Right\n62 tap Up\n90 tap Left\n' >"$dir/walk.txt"
common=(--frames 150 --seed 9 --ads none --room Sala_5 --input "$dir/walk.txt")
"$bin" --headless "${common[@]}" --data-dir "$dir/h" --dump-state "$dir/headless.json" >"$dir/headless.log" 2>&1
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --windowed "${common[@]}" --data-dir "$dir/w" \
  --dump-state "$dir/window.json" >"$dir/window.log" 2>&1
check "the vampire has let his bats go" \
  '[[ $(value headless "sorted(e[\"nombre\"] for e in d[\"entidades\"])") == "['"'"'Murcielago'"'"', '"'"'Murcielago'"'"', '"'"'Vampiro'"'"']" ]]'
check "the window's board is the headless one" \
  '[[ $(value headless "(d[\"entidades\"], d[\"player\"], d[\"contTempo\"])") == "$(value window "(d[\"entidades\"], d[\"player\"], d[\"contTempo\"])")" ]]'

e2e_done enemies_blackbox "$dir"/*.log
