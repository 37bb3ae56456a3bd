#!/usr/bin/env bash
# Varelo beside R doing the same analysis: the scripted session of
# bench/session/varelo_session.txt (all eight main-menu entries, graphs headless,
# PostScript on) and bench/session/analysis.R run by Rscript, each timed as a whole
# process from start to exit, alternately, in pairs (the order swapped from one pair
# to the next). Every run gets a fresh empty directory for its files. Prints the
# time of every run, the medians and their ratio, and the peak resident memory of
# each program (from getrusage, by GNU time, in runs of their own).
#
#   bench/compare_with_r.sh [path/to/varelo] [pairs]
#
# Defaults: build-bench/varelo (as `make bench` builds it) and 15 pairs. Needs
# Rscript (Debian's r-base-core) and GNU time (Debian's time).
set -euo pipefail
shopt -s nullglob

here="$(cd "$(dirname "$0")" && pwd)"
varelo="$(realpath "${1:-build-bench/varelo}")"
pairs="${2:-15}"
session="$here/session/varelo_session.txt"
script="$here/session/analysis.R"

if [[ ! -x "$varelo" ]]; then
  echo "no program at $varelo: build it first (make bench)" >&2
  exit 1
fi
if ! command -v Rscript >/dev/null; then
  echo "Rscript missing: apt-get install r-base-core" >&2
  exit 1
fi
if [[ ! -x /usr/bin/time ]]; then
  echo "GNU time missing: apt-get install time" >&2
  exit 1
fi

unset DISPLAY  # graphs headless: drawn, not shown
work="$(mktemp -d)"
trap 'cd /; rm -rf "$work"' EXIT

# The answers as typed: notes dropped, comments cut.
grep -v '^##' "$session" | sed 's/[[:space:]]*#.*$//' >"$work/answers"

# Microseconds from $1 to $2, both $EPOCHREALTIME readings.
elapsed() { echo $(( (10#${2/./} - 10#${1/./}) )); }

fresh() {
  local dir
  dir="$(mktemp -d "$work/run.XXXXXX")"
  cd "$dir"
}

# Runs one program in a fresh directory and echoes its time in microseconds; the
# files it wrote are checked, then removed.
runVarelo() {
  fresh
  local start end status=0
  start=$EPOCHREALTIME
  "$varelo" <"$work/answers" >/dev/null || status=$?
  end=$EPOCHREALTIME
  check varelo "$status"
  elapsed "$start" "$end"
}
runR() {
  fresh
  local start end status=0
  start=$EPOCHREALTIME
  Rscript --vanilla "$script" >/dev/null || status=$?
  end=$EPOCHREALTIME
  check R "$status"
  elapsed "$start" "$end"
}

# A run must end with status 0 and leave the same 12 figures and the two text
# files; its directory is then removed.
check() {
  local figures=(./*.ps)
  if [[ "$2" -ne 0 ]]; then
    echo "$1 ended with status $2" >&2
    exit 1
  fi
  if [[ "${#figures[@]}" -ne 12 || ! -s model.txt || ! -s data.txt ]]; then
    echo "$1 did not write its 12 figures and 2 files:" $(ls) >&2
    exit 1
  fi
  local dir="$PWD"
  cd "$work"
  rm -rf "$dir"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

# One unmeasured run of each, so that both start from warm file caches.
runVarelo >/dev/null
runR >/dev/null

printf '%-5s %12s %12s\n' pair "varelo ms" "R ms"
: >"$work/varelo.times"
: >"$work/r.times"
for ((i = 1; i <= pairs; i++)); do
  if ((i % 2)); then
    v=$(runVarelo)
    r=$(runR)
  else
    r=$(runR)
    v=$(runVarelo)
  fi
  echo "$v" >>"$work/varelo.times"
  echo "$r" >>"$work/r.times"
  printf '%-5d %12s %12s\n' "$i" "$(ms "$v")" "$(ms "$r")"
done

vm=$(median <"$work/varelo.times")
rm_=$(median <"$work/r.times")
echo
printf 'median of %d pairs: varelo %s ms, R %s ms, R / varelo = %s\n' "$pairs" "$(ms "$vm")" \
  "$(ms "$rm_")" "$(awk -v a="$rm_" -v b="$vm" 'BEGIN { printf "%.1f", a / b }')"

# Peak resident memory, in runs of their own (GNU time adds a process of its own).
status=0
fresh
/usr/bin/time -f '%M' -o "$work/varelo.kib" "$varelo" <"$work/answers" >/dev/null || status=$?
check varelo "$status"
fresh
/usr/bin/time -f '%M' -o "$work/r.kib" Rscript --vanilla "$script" >/dev/null || status=$?
check R "$status"
printf 'peak resident memory: varelo %s MiB, R %s MiB\n' \
  "$(awk '{ printf "%.1f", $1 / 1024 }' "$work/varelo.kib")" \
  "$(awk '{ printf "%.1f", $1 / 1024 }' "$work/r.kib")"
