#!/usr/bin/env bash
# Following the thread from outside: one headless run of Sala_1 dumps the thread's line;
# a second run with the same seed presses the keys that walk it, one tap per unit, and
# its dump shows exactly one metre per step, the room's quota reached (the route to the
# exit laid) and the minotaur on the unit he walked to. A third run steps back onto the
# tile just left and on again: one metre given back, one collected again.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"

run() {  # run NAME FRAMES [INPUT]
  rm -rf "$dir/data"
  local input=()
  [[ $# -ge 3 ]] && input=(--input "$3")
  "$bin" --headless --frames "$2" --seed 23 --ads none --room Sala_1 --data-dir "$dir/data" \
    "${input[@]}" --dump-state "$dir/$1.json" >"$dir/$1.log" 2>&1
}

# The run's start holds the minotaur for the room's opening beats; by frame 50 he may walk.
run look 50
check "the thread lies ahead of him in Sala_1" \
  '[[ $(jq_ "$dir/look.json" "len(d[\"hilo\"][\"linea\"])") == 50 && $(jq_ "$dir/look.json" "d[\"hilo\"][\"linea\"][0] == d[\"player\"][\"tile\"]") == True ]]'
check "the banner tells him to follow it" '[[ $(jq_ "$dir/look.json" "d[\"bannerSuperior\"]") == "Follow the thread" ]]'

# One tap every six frames (a step may follow the last after 1/6 s) onto linea[1], [2], ...
steps=24
python3 - "$dir/look.json" "$steps" >"$dir/follow.txt" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
line = d["hilo"]["linea"]
keys = {(0, 1): "Up", (1, 0): "Right", (0, -1): "Down", (-1, 0): "Left"}
frame = 52
for i in range(1, int(sys.argv[2]) + 1):
    dx, dy = line[i][0] - line[i - 1][0], line[i][1] - line[i - 1][1]
    print(f"{frame} tap {keys[(round(dx), round(dy))]}")
    frame += 6
PY
frames=$((52 + 6 * steps + 10))
run follow "$frames" "$dir/follow.txt"
value() { jq_ "$dir/$1.json" "$2"; }
check "every tap along the line collected one metre ($(value follow 'd["hilo"]["hiloRecorrido"]'))" \
  '[[ $(value follow "d[\"hilo\"][\"hiloRecorrido\"]") == "$steps" ]]'
check "he stands on the unit he walked to" \
  '[[ $(jq_ "$dir/follow.json" "d[\"player\"][\"tile\"] == json.load(open(\"$dir/look.json\"))[\"hilo\"][\"linea\"][$steps]") == True ]]'
check "the room's quota laid the route to the exit" \
  '[[ $(value follow "(d[\"hilo\"][\"salaYaCompleta\"], d[\"hilo\"][\"modoPathFinding\"], d[\"hilo\"][\"distEmpezarPathfinding\"])") == "(True, True, 6)" ]]'
check "the route's end lies ahead by exactly the metres still to go" \
  '[[ $(value follow "d[\"hilo\"][\"distanciaFinalPathFinding\"] - d[\"hilo\"][\"hiloRecorrido\"] == len(d[\"hilo\"][\"linea\"]) - 1") == True ]]'
check "the banner counts the metres" '[[ $(value follow "d[\"bannerSuperior\"]") == "Thread: ${steps}m" ]]'
check "the front is the line's first six tiles, the root ends where it begins" \
  '[[ $(value follow "d[\"hilo\"][\"frente\"] == d[\"hilo\"][\"linea\"][:6] and d[\"hilo\"][\"raiz\"][1] == d[\"hilo\"][\"linea\"][0]") == True ]]'
check "no flag on an honest run" '[[ $(value follow "d[\"hilo\"][\"haHackeado\"]") == False ]]'

# Three units on, one step back onto the tile just left, and on again: +3, -1, +1.
head -n 3 "$dir/follow.txt" >"$dir/back.txt"
python3 - "$dir/look.json" >>"$dir/back.txt" <<'PY'
import json, sys
line = json.load(open(sys.argv[1]))["hilo"]["linea"]
keys = {(0, 1): "Up", (1, 0): "Right", (0, -1): "Down", (-1, 0): "Left"}
key = lambda a, b: keys[(round(b[0] - a[0]), round(b[1] - a[1]))]
print(f"70 tap {key(line[3], line[2])}")
print(f"76 tap {key(line[2], line[3])}")
PY
run back 90 "$dir/back.txt"
check "a step back gives one metre back and the step on collects it again" \
  '[[ $(jq_ "$dir/back.json" "(d[\"hilo\"][\"hiloRecorrido\"], d[\"player\"][\"tile\"] == json.load(open(\"$dir/look.json\"))[\"hilo\"][\"linea\"][3])") == "(3, True)" ]]'

e2e_done thread_follow "$dir"/*.log
