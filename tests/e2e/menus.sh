#!/usr/bin/env bash
# The game as a player starts it, from outside: past the consent and the loading scene a
# first launch goes straight into the Olympus intro; with progress saved the main menu shows, and the keyboard alone walks
# it (the headphones notice, the options, the level selector, play). During play Escape
# is the back button (the leave confirmation stops the clock, Escape again resumes),
# a gamepad's Start pauses and resumes, Ctrl+Q quits at once. Every panel and pop-up is
# drawn in a real window at phone size and in a desktop window, in English and Spanish,
# and every text fits its box with the real font.
# Args: the laberinto binary (its folder holds the test helpers' build folder), a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"
value() { jq_ "$dir/$1.json" "$2"; }

run() {  # run NAME FRAMES INPUT [OPTIONS...]: headless, data folder $dir/data
  local name=$1 frames=$2 input=$3
  shift 3
  printf '%b' "$input" >"$dir/$name.txt"
  "$bin" --headless --frames "$frames" --seed 5 --data-dir "$dir/data" --input "$dir/$name.txt" \
    --dump-state "$dir/$name.json" "$@" >"$dir/$name.log" 2>&1
}

# The privacy consent was given (the loading scene then opens the game within 50 frames).
"$helpers/store_set" "$dir/data" i:PrivacyPolicy=1
run first 80 ''
check "a first launch goes straight into the Olympus intro" \
  '[[ $(value first "(d[\"pantallaDeJuego\"], d[\"salaActual\"])") == "('"'Intro', 'Olimpo'"')" ]]'
check "with the back button hidden, the skip button and the headphones notice shown" \
  '[[ $(value first "(d[\"menu\"][\"botonBackDesdeJuego\"], d[\"menu\"][\"botonSkipIntro\"], d[\"menu\"][\"panelAbierto\"])") == "(False, True, '"'avisoAuriculares'"')" ]]'

"$helpers/store_set" "$dir/data" s:GrimoriosDesbloqueados=-1_3_ i:UltimoGrimorioUsado=3
run menu 70 ''
check "with a grimoire unlocked the main menu shows" \
  '[[ $(value menu "(d[\"pantallaDeJuego\"], d[\"menu\"][\"entradas\"], d[\"menu\"][\"indexSalaParaSpawneo\"])") == "('"'MenuInicial'"', [-1, 3], 3)" ]]'
# Enter on the notice; down to the options, Enter, Space on the volume, Escape back to
# the play button (the last grimoire, 3, is selected), Enter: play at its corridor.
keys='70 tap Return\n76 tap Down\n82 tap Return\n88 tap Space\n94 tap Escape\n106 tap Return\n'
run keys 120 "$keys"
check "the keyboard alone opened the options, turned the volume up and came back" \
  '[[ $(value keys "(d[\"guardado\"][\"Volumen\"], d[\"menu\"][\"contVolumen\"])") == "(6, 6)" ]]'
check "and played the selected grimoire (corridor 3)" \
  '[[ $(value keys "(d[\"pantallaDeJuego\"], d[\"salaActual\"], d[\"menu\"][\"panelAbierto\"])") == "('"'Juego', 'Pasillo_1_2', ''"')" ]]'

rm -rf "$dir/data"
back='40 tap Escape\n'
run leave 50 "$back" --room Sala_2
check "Escape during play opens the leave confirmation and stops the clock" \
  '[[ $(value leave "(d[\"pantallaDeJuego\"], d[\"timeScale\"], d[\"menu\"][\"panelAbierto\"])") == "('"'ConfirmarSalir'"', 0.0, '"'confirmarSalir'"')" ]]'
rm -rf "$dir/data"
run stay 70 "${back}55 tap Escape\n" --room Sala_2
check "Escape again stays in the run and the clock goes on" \
  '[[ $(value stay "(d[\"pantallaDeJuego\"], d[\"timeScale\"])") == "('"'Juego'"', 1.0)" ]]'
rm -rf "$dir/data"
run pause 70 '40 pad Start down\n41 pad Start up\n' --room Sala_2
check "a gamepad's Start pauses on the options panel" \
  '[[ $(value pause "(d[\"pantallaDeJuego\"], d[\"timeScale\"], d[\"menu\"][\"panelAbierto\"])") == "('"'Pausa'"', 0.0, '"'opciones'"')" ]]'
rm -rf "$dir/data"
run resume 90 '40 pad Start down\n41 pad Start up\n60 pad Start down\n61 pad Start up\n' --room Sala_2
check "and Start again resumes" '[[ $(value resume "(d[\"pantallaDeJuego\"], d[\"timeScale\"])") == "('"'Juego'"', 1.0)" ]]'
rm -rf "$dir/data"
run quit 3000 '20 down LeftCtrl\n21 tap Q\n' --room Sala_2
check "Ctrl+Q quits at once ($(value quit 'd["frames"]') frames)" '[[ $(value quit "d[\"frames\"]") -lt 30 ]]'

# The look: every panel in a real window, both languages, phone and desktop (a drawing
# that failed leaves its screenshot missing; a text that does not fit prints "overflow").
panels="menu opciones hechizos highscores aviso sobreescribir salir pausa gameover objeto juego anuncio"
for lang in en es; do for screen in phone desktop; do for p in $panels; do echo "$lang $screen $p"; done; done; done |
  xargs -P 6 -L 1 bash -c 'xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$2" "$3" "$4" "$1/$4-$2-$3.png" \
    >"$1/fit-$4-$2-$3.txt" 2>&1 || true' "$helpers/panel_shot" "$dir"
cat "$dir"/fit-*.txt >"$dir/fit.txt"
check "every panel was drawn ($(ls "$dir"/*.png | wc -l) screenshots)" '[[ $(ls "$dir"/*.png | wc -l) -eq 48 ]]'
check "every text fits its box in both languages and both screens" '! grep overflow "$dir/fit.txt"'

e2e_done menus "$dir"/*.log "$dir/fit.txt"
