#!/usr/bin/env bash
# A run asked to stop from outside ends as if closed: SIGTERM and SIGINT to a headless
# run and SIGTERM to a window each end it with exit 0, its state dump written and its
# saves on disk; a run still starting up ends cleanly before its first frames.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "$0")/lib/common.bash"
bin=$1
dir=$2
e2e_scratch "$dir"

stop() {  # stop NAME SIGNAL WAIT [window|early]: start a long run, signal it after WAIT seconds
  local name=$1 sig=$2 after=$3 code=0
  if [[ ${4:-} == window ]]; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1280x24" bash -c \
      '"$1" --windowed --ads none --room Sala_2 --data-dir "$2" --dump-state "$3" & p=$!; sleep "$4"; kill -'"$sig"' $p; wait $p' \
      _ "$bin" "$dir/$name.data" "$dir/$name.json" "$after" >"$dir/$name.log" 2>&1 || code=$?
  else
    "$bin" --headless --frames 1000000 --room Sala_2 --data-dir "$dir/$name.data" --dump-state "$dir/$name.json" \
      >"$dir/$name.log" 2>&1 &
    local pid=$!
    sleep "$after"
    kill -"$sig" $pid
    wait $pid || code=$?
  fi
  check "$name: exit 0 (got $code)" '((code == 0))'
  check "$name: the dump was written" '[[ $(jq_ "$dir/$name.json" "d[\"frames\"] >= 0") == True ]]'
  # A run stopped before its first frame has saved nothing yet.
  [[ ${4:-} == early ]] || check "$name: the saves are on disk" 'grep -q "^end " "$dir/$name.data/store.kv"'
}
stop term TERM 3
check "term: the run says why it stopped" 'grep -q "stopped by SIGTERM after [0-9]* frames" "$dir/term.log"'
stop int INT 3
check "int: the run says why it stopped" 'grep -q "stopped by SIGINT" "$dir/int.log"'
stop early TERM 0.4 early
check "early: the run says why it stopped" 'grep -q "stopped by SIGTERM" "$dir/early.log"'
stop window TERM 4 window

e2e_done game_stop_signals "$dir"/*.log
