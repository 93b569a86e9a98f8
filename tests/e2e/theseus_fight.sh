#!/usr/bin/env bash
# Theseus' arena from outside: headless runs of Sala_0 with one seed and one input file
# of keys (tests/e2e/game_data/fight_theseus.txt). The minotaur walks from his spawn
# onto Theseus off the lines of his spears; the first stomp sends Theseus leaping to the
# tile mirrored through the arena's centre and the track to his second rhythm; the
# second one makes him leap out and fall, and the thread he drops comes with the new-item
# panel; closed with a key, the route it lays leads out of the arena into Pasillo_0_1,
# one metre a step. The room checker holds that his last leap lands on the arena's floor.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"
keys="$(dirname "${BASH_SOURCE[0]}")/game_data/fight_theseus.txt"

run() {  # run NAME FRAMES
  rm -rf "$dir/data"
  "$bin" --headless --frames "$2" --seed 18 --ads none --room Sala_0 --data-dir "$dir/data" --input "$keys" \
    --dump-state "$dir/$1.json" >"$dir/$1.log" 2>&1
}
value() { jq_ "$dir/$1.json" "$2"; }
teseo='[e for e in d["entidades"] if e["nombre"] == "Teseo"]'

run start 10
run hit1 200
run fall 250
run panel 300
run out 460

check "the run enters the arena without thread, Theseus on his tile with two stomps to go" \
  '[[ $(value start "(d[\"hilo\"][\"hiloActivado\"], [(e[\"tile\"], e[\"saltosTeseo\"], e[\"ritmo\"]) for e in $teseo])") == "(False, [([12.0, 11.0], 2, '"'"'sala'"'"')])" ]]'
check "the banner tells him to defeat Theseus" '[[ $(value start "d[\"bannerSuperior\"]") == "Defeat Theseus" ]]'
check "stomped once, Theseus landed on the tile mirrored through the centre, on his second rhythm" \
  '[[ $(value hit1 "[(e[\"tile\"], e[\"saltosTeseo\"], e[\"ritmo\"], e[\"saltando\"]) for e in $teseo]") == "[([5.0, 11.0], 1, '"'"'ritmoTeseo2'"'"', False)]" ]]'
check "his second rhythm on the track: eight of his runes a stanza" \
  '[[ $(value hit1 "d[\"tipoTurno\"].count(\"Teseo\")") == 8 ]]'
check "stomped twice, he is in the air, untouchable" \
  '[[ $(value fall "[(e[\"saltosTeseo\"], e[\"saltando\"], e[\"intocable\"]) for e in $teseo]") == "[(0, True, True)]" ]]'
check "his runes and spears are gone" \
  '[[ $(value fall "(d[\"tipoTurno\"].count(\"Teseo\"), [e for e in d[\"entidades\"] if e[\"kind\"] == \"Bala\"])") == "(0, [])" ]]'
check "he fell: the thread is the minotaur's and the new-item panel shows it" \
  '[[ $(value panel "($teseo, d[\"hilo\"][\"hiloActivado\"], d[\"hilo\"][\"modoPathFinding\"], d[\"pantallaDeJuego\"])") == "([], True, True, '"'"'PopUpObjeto'"'"')" ]]'
check "the route runs from his feet to the arena's exit" \
  '[[ $(value panel "d[\"hilo\"][\"linea\"][0] == d[\"player\"][\"tile\"] and d[\"hilo\"][\"linea\"][-1] == [15.0, 17.0]") == True ]]'
check "the route followed leads into the corridor, one metre a step" \
  '[[ $(value out "(d[\"salaActual\"], d[\"hilo\"][\"hiloRecorrido\"], d[\"bannerSuperior\"])") == "('"'"'Pasillo_0_1'"'"', 16, '"'"'Thread: 16m'"'"')" ]]'
check "he was never hit" '[[ $(value out "d[\"player\"][\"idAsesino\"] in (None, \"\")") == True ]]'

# His last leap ends nine tiles right of the arena's centre, on a tile of its floor.
rooms="$(dirname "${BASH_SOURCE[0]}")/../../content/assets/rooms/sala_0.txt"
check "the last leap lands on the arena's floor (centre + 9)" \
  "python3 - '$rooms' <<'PY'
import sys
lines = open(sys.argv[1]).read().split('\n')
head = {l.split(':')[0]: l.split(':', 1)[1].split('#')[0].strip() for l in lines if ':' in l and not l.startswith('#')}
ox, oy = map(int, head['origen'].split()[:2])
cx, cy = map(int, head['centroSala'].split()[:2])
grid = lines[[l.strip() for l in lines].index('plano:') + 1:]
x, y = cx + 9, cy
row = grid[oy - y]
sys.exit(0 if ox <= x < ox + len(row) and row[x - ox] in '.S' else 1)
PY"

e2e_done theseus_fight "$dir"/*.log
