#!/usr/bin/env bash
# Every solve starts from the same state: each problem file's problems,
# solved by tangra-solve in one batch forwards, backwards and with every line
# twice in a row, give exactly the JSON of each problem solved alone.
#
#   tools/golden/same_state.sh BUILD_DIR
#
# BUILD_DIR holds a build of this tree (BUILD_DIR/tangra-solve). Comment
# lines ('#') and empty lines of the files are left out. Both Differentiate
# and Find are compared; files whose name contains "typed" are typed lines,
# the others go with --raw. Prints one line per comparison and exits 1 at the
# first difference, showing it.
set -euo pipefail

if [ $# -ne 1 ]; then
  sed -n '2,12p' "$0" >&2
  exit 1
fi
solve=$1/tangra-solve
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -x "$solve" ]; then
  echo "same_state.sh: $solve is missing: build the tree first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Exits 1 to 3 (refused, abandoned, unsolved) are outcomes, not failures.
run() {
  "$solve" "$@" 2>/dev/null || [ $? -le 3 ]
}

# A batch's JSON names the line of each problem; a problem solved alone has
# no line, so the field is left out of the comparison.
batch() {
  run "$@" | sed -e 's/^{"line":[0-9]*,/{/'
}

# Lines are given after "--", so a problem beginning with '-' stays a problem.
alone() {
  while IFS= read -r line; do
    run "$@" -- "$line"
  done
}

compare() {
  local what=$1 expected=$2 got=$3
  if cmp -s "$expected" "$got"; then
    echo "same: $what"
  else
    echo "DIFFERENT: $what" >&2
    diff <(cut -c1-240 "$expected") <(cut -c1-240 "$got") | head -20 >&2
    exit 1
  fi
}

for file in "$here"/tests/data/*.txt; do
  name=$(basename "$file")
  raw=--raw
  case $name in *typed*) raw= ;; esac
  grep -v -e '^#' -e '^[[:space:]]*$' "$file" >"$work/lines" || true
  tac "$work/lines" >"$work/backwards"
  awk '{ print; print }' "$work/lines" >"$work/twice"
  for mode in "" --find; do
    options="$raw $mode --json --all"
    alone $options <"$work/lines" >"$work/alone"
    tac "$work/alone" >"$work/alone.backwards"
    awk '{ print; print }' "$work/alone" >"$work/alone.twice"
    batch $options --batch "$work/lines" >"$work/forwards.out"
    batch $options --batch "$work/backwards" >"$work/backwards.out"
    batch $options --batch "$work/twice" >"$work/twice.out"
    compare "$name $mode forwards" "$work/alone" "$work/forwards.out"
    compare "$name $mode backwards" "$work/alone.backwards" "$work/backwards.out"
    compare "$name $mode each line twice" "$work/alone.twice" "$work/twice.out"
  done
done
