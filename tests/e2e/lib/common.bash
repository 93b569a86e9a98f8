# Shared by the end-to-end scripts (tests/e2e/*.sh): source it right after `set -euo pipefail`.
#   e2e_args "$@"           the script's two arguments: bin (the laberinto binary) and dir
#                           (its scratch folder); with here (tests/e2e) and helpers (the
#                           test helpers' build folder, beside the binary)
#   e2e_scratch DIR         an empty scratch folder
#   e2e_scratch_home DIR    the same, with DIR/xdg as the game's data home (XDG_DATA_HOME)
#   check NAME TEST         runs TEST (a shell expression), prints "ok   NAME" or "FAIL NAME"
#   jq_ FILE EXPR           a value of a JSON file, EXPR in Python over it as d
#   e2e_done NAME [FILE..]  on a failure prints the files (logs) and exits 1; else "NAME: passed"
#   e2e_wait_for FILE TEXT [SECONDS]
#                           waits until FILE holds TEXT (a window says "First picture
#                           shown" once it draws and reads keys); fails after SECONDS (120)
# Scripts written out for a run under Xvfb source it again as "$E2E_LIB".

# The graphics drivers and fontconfig keep caches for the life of the process, and the
# game's sanitizer run would report them as leaks at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The software renderer on one thread, as tools/test runs it, so a script run alone behaves the same.
export LP_NUM_THREADS=1

fail=0
export E2E_LIB="${BASH_SOURCE[0]}"
e2e_args() {
  bin=$1
  dir=$2
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  helpers="$(dirname "$bin")/tests"
}
e2e_scratch() { rm -rf "$1"; mkdir -p "$1"; }
e2e_scratch_home() {
  e2e_scratch "$1"
  mkdir -p "$1/xdg"
  export XDG_DATA_HOME="$1/xdg"
}
check() { if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi; }
jq_() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }
e2e_wait_for() {
  local deadline=$((SECONDS + ${3:-120}))
  until grep -qF -- "$2" "$1" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
      echo "e2e_wait_for: no \"$2\" in $1 after ${3:-120} s" >&2
      return 1
    fi
    sleep 0.05
  done
}
# e2e_same_game A.json B.json: two dumps of one game agree but for the log, its count and
# the sound device's clock (a window's own lines and device; a replay or a headless run has
# its own). Names the fields that differ.
e2e_same_game() {
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for d in (a, b):
    d.pop("log", None)
    d.pop("audio", None)
    d.get("counts", {}).pop("log", None)  # the window's own lines, counted
bad = [k for k in a if a[k] != b.get(k)] + [k for k in b if k not in a]
if bad:
    print("     differ:", ", ".join(bad[:8]))
sys.exit(1 if bad else 0)
PY
}
e2e_done() {
  local name=$1
  shift
  if ((fail)); then
    (($#)) && tail -n 20 "$@"
    exit 1
  fi
  echo "$name: passed"
}

# xvfb_run [-a] [-s "SERVER ARGS"] COMMAND...: runs COMMAND under a private Xvfb server.
# Xvfb picks a free display itself (-displayfd), so any number of tests, from any number of
# checkouts, can start servers at once; Debian's xvfb-run picks its number by looking for lock
# files, and two scripts starting together could end up on one server (the first to finish
# takes the other's display down with it). The scripts' `xvfb-run` calls come here too.
xvfb_run() {
  local sargs=""
  while (($#)); do
    case "$1" in
      -a) shift ;;
      -s) sargs=$2; shift 2 ;;
      *) break ;;
    esac
  done
  local numfile
  numfile=$(mktemp)
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -nolisten tcp $sargs 3>"$numfile" 2>/dev/null &
  local xpid=$! tries=0
  while [[ ! -s "$numfile" ]] && ((tries < 200)); do sleep 0.05; tries=$((tries + 1)); done
  local num
  num=$(tr -dc '0-9' <"$numfile")
  rm -f "$numfile"
  if [[ -z "$num" ]]; then
    kill "$xpid" 2>/dev/null
    echo "xvfb_run: Xvfb did not start" >&2
    return 1
  fi
  local rc=0
  DISPLAY=":$num" "$@" || rc=$?
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null || true
  return $rc
}
xvfb-run() { xvfb_run "$@"; }
