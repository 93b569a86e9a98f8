# Shared by the end-to-end scripts (tests/e2e/*.sh): source it right after `set -euo pipefail`.
#   e2e_scratch DIR         an empty scratch folder
#   check NAME TEST         runs TEST (a shell expression), prints "ok   NAME" or "FAIL NAME"
#   jq_ FILE EXPR           a value of a JSON file, EXPR in Python over it as d
#   e2e_done NAME [FILE..]  on a failure prints the files (logs) and exits 1; else "NAME: passed"

# The graphics drivers and fontconfig keep caches for the life of the process, and the
# game's sanitizer run would report them as leaks at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The software renderer on one thread, as tools/test runs it, so a script run alone behaves the same.
export LP_NUM_THREADS=1

fail=0
e2e_scratch() { rm -rf "$1"; mkdir -p "$1"; }
check() { if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi; }
jq_() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }
e2e_done() {
  local name=$1
  shift
  if ((fail)); then
    (($#)) && tail -n 20 "$@"
    exit 1
  fi
  echo "$name: passed"
}
