#!/usr/bin/env bash
# Death and revive from outside, through the binary: from a fresh data folder the
# minotaur walks Pasillo_1_2 into Sala_2 and along the thread into a demon's volley
# (tests/e2e/game_data/death_sala2.txt). The game-over panel opens with the killer, his
# message, the portrait and the metres; Enter on the revive button (the focus is on it)
# shows the stand-in advertisement, which is ready after 1 s and completes after 5 s of
# watching, and the minotaur is back at the corridor's spawn with Hades' first line and
# one revive counted. With a grimoire saved, the panel's replay (Enter with no
# advertising, Down and Enter past the revive button with it) starts the run again at
# the grimoire's corridor with the thread saved there. With no advertising at all the
# panel offers no revive.
# Args: the laberinto binary (its folder holds the test helpers' build folder), a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
death="$(dirname "${BASH_SOURCE[0]}")/game_data/death_sala2.txt"
e2e_scratch "$dir"
value() { jq_ "$dir/$1.json" "$2"; }

# run NAME FRAMES ADS KEYS [STORE VALUES...]: the death's keys and then KEYS, from a fresh
# data folder (holding STORE VALUES when given), headless in Pasillo_1_2 with seed 23.
run() {
  local name=$1 frames=$2 ads=$3 keys=$4
  shift 4
  mkdir -p "$dir/$name"
  (($#)) && "$helpers/store_set" "$dir/$name" "$@"
  { cat "$death"; printf '%b' "$keys"; } >"$dir/$name.txt"
  "$bin" --headless --frames "$frames" --seed 23 --ads "$ads" --room Pasillo_1_2 --data-dir "$dir/$name" \
    --input "$dir/$name.txt" --dump-state "$dir/$name.json" >"$dir/$name.log" 2>&1
}
grimoire=(s:GrimoriosDesbloqueados=-1_3_ i:UltimoGrimorioUsado=3 i:HiloUltimoGrimorioUsado=9)

# 1. The death, the panel, the advertisement watched to the end, the revive.
run start 5 local ''
run dead 400 local ''
run panel 465 local ''
run counted 520 local ''
run asked 472 local '470 tap Return\n'
run watching 560 local '470 tap Return\n'
run revived 640 local '470 tap Return\n'
check "a demon's bullet on his tile killed him in Sala_2" \
  '[[ $(value dead "(d[\"pantallaDeJuego\"], d[\"salaActual\"], d[\"player\"][\"idAsesino\"], any(e[\"kind\"] == \"Bala\" and e[\"idEnemigo\"] == \"Demonio\" and e[\"tile\"] == d[\"player\"][\"tile\"] for e in d[\"entidades\"]))") == "('"'GameOver', 'Sala_2', 'Demonio'"', True)" ]]'
check "the panel waits for the death sequence" '[[ $(value dead "d[\"popUpGameOver\"][\"abierto\"]") == False ]]'
check "then opens with the killer, his portrait and the revive button" \
  '[[ $(value panel "(p := d[\"popUpGameOver\"], p[\"abierto\"], p[\"idAsesino\"], p[\"retrato\"] > 0, p[\"botonRevivir\"])[1:]") == "(True, '"'Demonio'"', True, True)" ]]'
check "its metres count up to the thread walked ($(value counted 'd["hilo"]["hiloRecorrido"]'))" \
  '[[ $(value counted "(d[\"popUpGameOver\"][\"metros\"] == str(d[\"hilo\"][\"hiloRecorrido\"]) + \"m\", d[\"hilo\"][\"hiloRecorrido\"] > 12, int(json.load(open(\"$dir/panel.json\"))[\"popUpGameOver\"][\"metros\"][:-1]) < d[\"hilo\"][\"hiloRecorrido\"])") == "(True, True, True)" ]]'
sheet="$(dirname "${BASH_SOURCE[0]}")/../../content/assets/lang/language_sheet.txt"
check "and the sheet's message for that killer" \
  '[[ $(value panel "d[\"popUpGameOver\"][\"mensaje\"]") == "$(grep -P "^muerte_demonio\t" "$sheet" | cut -f2)" ]]'
check "the advertisement was ready before it was asked for" '[[ $(value panel "d[\"anuncios\"][\"listo\"]") == True ]]'
check "Enter on the revive button shows the advertisement, 5 s to watch" \
  '[[ $(value asked "(a := d[\"anuncios\"], a[\"mostrando\"], 4.8 < a[\"segundosRestantes\"] <= 5, d[\"pantallaDeJuego\"])[1:]") == "(True, True, '"'GameOver'"')" ]]'
check "three seconds in it still shows, 2 s left, nothing revived yet" \
  '[[ $(value watching "(round(d[\"anuncios\"][\"segundosRestantes\"]), d[\"anuncios\"][\"mostrando\"], d[\"vecesSeguidasRevividoPorAnuncio\"])") == "(2, True, 0)" ]]'
check "watched to the end he is back at the corridor's spawn, alive" \
  '[[ $(value revived "(d[\"salaActual\"], d[\"player\"][\"tile\"] == json.load(open(\"$dir/start.json\"))[\"player\"][\"tile\"], d[\"player\"][\"idAsesino\"], d[\"popUpGameOver\"][\"abierto\"], d[\"anuncios\"][\"mostrando\"])") == "('"'Pasillo_1_2'"', True, None, False, False)" ]]'
check "with the thread saved on entering the corridor" \
  '[[ $(value revived "d[\"hilo\"][\"hiloRecorrido\"] == d[\"guardado\"][\"HiloUltimoPasilloUsado\"]") == True ]]'
check "Hades says his first revive line, one revive counted" \
  '[[ $(value revived "(d[\"pantallaDeJuego\"], d[\"dialogo\"][\"dialogoActual\"], d[\"dialogo\"][\"stringIdDialogo\"], d[\"vecesSeguidasRevividoPorAnuncio\"])") == "('"'Cinematica', 'Revivir', 'hade1'"', 1)" ]]'

# 2. Replay from a grimoire after the death: with no advertising Enter is on the replay
#    button; with it, Down moves past the revive button first.
run replay 480 none '470 tap Return\n' "${grimoire[@]}"
run replay-ads 490 local '470 tap Down\n476 tap Return\n' "${grimoire[@]}"
for r in replay replay-ads; do
  check "$r: the run starts again at the grimoire's corridor with its 9 metres" \
    '[[ $(value $r "(d[\"pantallaDeJuego\"], d[\"salaActual\"], d[\"vecesReiniciadaLaApp\"], d[\"hilo\"][\"hiloRecorrido\"], d[\"player\"][\"tile\"] == json.load(open(\"$dir/start.json\"))[\"player\"][\"tile\"], d[\"player\"][\"idAsesino\"])") == "('"'Juego', 'Pasillo_1_2'"', 1, 9, True, None)" ]]'
  check "$r: no advertisement shown, no revive counted" \
    '[[ $(value $r "(d[\"anuncios\"][\"mostrando\"], d[\"vecesSeguidasRevividoPorAnuncio\"])") == "(False, 0)" ]]'
done

# 3. No advertising: the same death, the panel without the revive button.
run none 465 none '' "${grimoire[@]}"
check "with --ads none the panel opens without a revive button" \
  '[[ $(value none "(d[\"anuncios\"][\"proveedor\"], d[\"popUpGameOver\"][\"abierto\"], d[\"popUpGameOver\"][\"idAsesino\"], d[\"popUpGameOver\"][\"botonRevivir\"])") == "('"'none'"', True, '"'Demonio'"', False)" ]]'

e2e_done death_revive "$dir"/*.log
