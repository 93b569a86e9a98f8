#!/usr/bin/env bash
# The stepping protocol (--headless --stdio): the corridor walk given as commands ends
# in the same state as the same walk from an input file; the same commands answer the
# same, byte for byte; malformed and refused commands get an error answer each and
# change nothing; the end of the input ends the run as "quit" does, with its dump.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"

# The walk of game_data/walk_corridor.txt: Up held from frame 10 for 24 frames, Right
# from 40 for 50, then on to frame 150.
walk='{"cmd":"step","frames":10}
{"cmd":"key","key":"Up","action":"down"}
{"cmd":"step","frames":24}
{"cmd":"key","key":"Up","action":"up"}
{"cmd":"step","frames":6}
{"cmd":"key","key":"Right","action":"down"}
{"cmd":"step","frames":50}
{"cmd":"key","key":"Right","action":"up"}
{"cmd":"step","frames":60}
{"cmd":"state"}'
# The same with every kind of bad command in between (none may change the game).
noisy='{"cmd":"step","frames":10}
not json at all
{"cmd":"key","key":"Up","action":"down"}
{"cmd":"key","key":"Up","action":"down"}
{"cmd":"key","key":"Down","action":"up"}
{"cmd":"key","key":"Sideways","action":"down"}
{"cmd":"key","key":"Left","action":"wiggle"}
{"cmd":"step","frames":24}
{"cmd":"key","key":"Up","action":"up"}
{"cmd":"step","frames":-3}
{"cmd":"step","frames":2.5}
{"cmd":"step","frames":"6"}
{"cmd":"step"}
{"cmd":"type","text":""}
{"cmd":"teleport"}
{"cmd":7}
[1,2,3]
{"cmd":"step","frames":6}
{"cmd":"key","key":"Right","action":"down"}
{"cmd":"step","frames":50}
{"cmd":"key","key":"Right","action":"up"}
{"cmd":"step","frames":60}
{"cmd":"state"}'

session() {  # session NAME COMMANDS [quit]: a stdio run from a fresh data folder at the same place
  rm -rf "$dir/data"
  { printf "%s\n" "$2"; if [[ ${3:-} == quit ]]; then echo "{\"cmd\":\"quit\"}"; fi; } |
    "$bin" --headless --stdio --seed 11 --ads none --room Pasillo_1_2 --data-dir "$dir/data" \
      --dump-state "$dir/$1.json" >"$dir/$1.out" 2>"$dir/$1.log"
}
session first "$walk" quit
session second "$walk" quit
session noisy "$noisy"
rm -rf "$dir/data"
"$bin" --headless --frames 150 --seed 11 --ads none --room Pasillo_1_2 --data-dir "$dir/data" \
  --input "$here/game_data/walk_corridor.txt" --dump-state "$dir/file.json" >"$dir/file.log" 2>&1

# Every answer is one JSON object with "ok" and "frame"; "error" on the refused ones.
answers() {  # answers FILE: the answers as "ok frame" (and "error" when refused), one a line
  python3 - "$1" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    a = json.loads(line)
    assert isinstance(a.get("ok"), bool) and isinstance(a.get("frame"), int), line
    assert a["ok"] or a.get("error"), line
    print(a["ok"], a["frame"], a.get("error", ""))
PY
}
check "every command is answered (and quit too)" '(($(wc -l <"$dir/first.out") == 11))'
check "the answers count the frames run" '[[ $(answers "$dir/first.out" | cut -d" " -f1-2 | tr "\n" ,) == "True 10,True 10,True 34,True 34,True 40,True 40,True 90,True 90,True 150,True 150,True 150," ]]'
check "the same seed and commands give the same answers, byte for byte" 'cmp -s "$dir/first.out" "$dir/second.out"'
same_state() {  # same_state ANSWERS DUMP: the last state answer is the dump of that run
  python3 - "$1" "$2" <<'PY'
import json, sys
states = [json.loads(l) for l in open(sys.argv[1]) if '"state"' in l]
sys.exit(0 if states and states[-1]["state"] == json.load(open(sys.argv[2])) else 1)
PY
}
check "the state answer is the state dump" 'same_state "$dir/first.out" "$dir/first.json"'
check "the walk by commands ends where the walk by input file ends" 'same_state "$dir/first.out" "$dir/file.json"'
check "the walk reached Sala_2" '[[ $(jq_ "$dir/first.json" "d[\"salaActual\"]") == Sala_2 ]]'
check "each bad command is refused with an error" '(($(answers "$dir/noisy.out" | grep -c "^False") == 13))'
check "and changes nothing: the noisy walk ends in the same state" 'same_state "$dir/noisy.out" "$dir/file.json"'
check "the end of the input ends the run as quit does, with its dump" 'cmp -s "$dir/noisy.json" "$dir/first.json"'
check "nothing but answers on standard output" '! grep -qv "^{\"ok\":" "$dir/noisy.out"'
answers "$dir/noisy.out" | grep "^False" | sed "s/^/     /" | head -5

# Options that do not go with it.
for bad in "--stdio" "--headless --stdio --frames 5" "--headless --stdio --input $here/game_data/walk_corridor.txt"; do
  # shellcheck disable=SC2086
  if "$bin" $bad --ads none </dev/null >"$dir/bad.out" 2>&1; then rc=0; else rc=$?; fi
  check "refused: $bad" '((rc == 2)) && grep -q -- "--stdio" "$dir/bad.out"'
done
if ((fail)); then exit 1; fi
echo "stdio_protocol: passed"
