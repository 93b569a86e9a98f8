#!/usr/bin/env bash
# A run asked to stop from outside ends as if closed: SIGTERM and SIGINT to a headless
# run and SIGTERM to a window each end it with exit 0, its state dump written and its
# saves on disk; a run still starting up ends cleanly before its first frames.
# Args: the laberinto binary, a scratch folder.
set -euo pipefail
source "$(dirname "$0")/lib/common.bash"
e2e_args "$@"
e2e_scratch "$dir"

stop() {  # stop NAME SIGNAL [window|early]: start a long run, signal it once it plays
  local name=$1 sig=$2 code=0
  if [[ ${3:-} == window ]]; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1280x24" bash -c \
      '"$1" --windowed --ads none --room Sala_2 --data-dir "$2" --dump-state "$3" & p=$!
       timeout 60 xdotool search --sync --onlyvisible --name Laberinto >/dev/null; sleep 1; kill -'"$sig"' $p; wait $p' \
      _ "$bin" "$dir/$name.data" "$dir/$name.json" >"$dir/$name.log" 2>&1 || code=$?
  else
    "$bin" --headless --frames 1000000 --room Sala_2 --data-dir "$dir/$name.data" --dump-state "$dir/$name.json" \
      >"$dir/$name.log" 2>&1 &
    local pid=$!
    if [[ ${3:-} == early ]]; then
      # As soon as the game catches SIGTERM (bit 15 of SigCgt), while it is still starting.
      for _ in $(seq 600); do
        (($(printf '%d' "0x$(awk '/^SigCgt/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)") & 0x4000)) && break
        sleep 0.01
      done
    else
      # Until the run has saved (it plays by then), however loaded the machine.
      for _ in $(seq 600); do [[ -s "$dir/$name.data/store.kv" ]] && break; sleep 0.1; done
      sleep 0.5
    fi
    kill -"$sig" $pid
    wait $pid || code=$?
  fi
  check "$name: exit 0 (got $code)" '((code == 0))'
  check "$name: the dump was written" '[[ $(jq_ "$dir/$name.json" "d[\"frames\"] >= 0") == True ]]'
  # A run stopped before its first frame has saved nothing yet.
  [[ ${3:-} == early ]] || check "$name: the saves are on disk" 'grep -q "^end " "$dir/$name.data/store.kv"'
}
stop term TERM
check "term: the run says why it stopped" 'grep -q "stopped by SIGTERM after [0-9]* frames" "$dir/term.log"'
stop int INT
check "int: the run says why it stopped" 'grep -q "stopped by SIGINT" "$dir/int.log"'
stop early TERM early
check "early: the run says why it stopped" 'grep -q "stopped by SIGTERM" "$dir/early.log"'
stop window TERM window

e2e_done game_stop_signals "$dir"/*.log
