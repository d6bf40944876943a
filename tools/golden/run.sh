#!/usr/bin/env bash
# Golden comparison: writes everything tangra-solve says about a fixed set of
# problems into one file, so that a change meant to keep behaviour can be
# proved by comparing that file before and after the change, byte for byte.
#
#   tools/golden/run.sh BUILD_DIR OUT_FILE [COUNT]
#
# BUILD_DIR is a build of this tree (it needs BUILD_DIR/tangra-solve,
# BUILD_DIR/tools/golden_problems and BUILD_DIR/tools/golden_polls); COUNT is the number of random problems of
# each kind (default 10000). The output holds, in this order:
#   - every problem file tests/data/*.txt through
#     `tangra-solve --raw --json --all --batch` (files whose name contains
#     "typed" are typed lines and go without --raw), then the same with
#     --find, then the plain text of `--all` (which shows the conventional
#     display of every step);
#   - COUNT random problems to differentiate and COUNT random problems for
#     Find (golden_problems, fixed seeds), as JSON;
#   - the checksums of the pictures (`--png` with `--all`) of every problem
#     of tests/data/problems.txt, so that the maths layout is compared too;
#   - the number of stop polls of each solve (golden_polls) of the problem
#     files in expression notation and of the random problems: a stop request
#     is seen at a poll, so these must not change either.
# Each part is headed by a line "### NAME". The JSON field "rule" is left out:
# it is the stable name of the step's "kind", which stays in.
#
# Use:
#   tools/golden/run.sh build /tmp/before.txt      # on the commit before
#   ... make the change, rebuild ...
#   tools/golden/run.sh build /tmp/after.txt
#   cmp /tmp/before.txt /tmp/after.txt             # silent when nothing changed
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  sed -n '2,26p' "$0" >&2
  exit 1
fi
build=$1
out=$2
count=${3:-10000}
here=$(cd "$(dirname "$0")/../.." && pwd)
solve=$build/tangra-solve
problems=$build/tools/golden_problems
polls=$build/tools/golden_polls
for tool in "$solve" "$problems" "$polls"; do
  if [ ! -x "$tool" ]; then
    echo "run.sh: $tool is missing: build the tree first" >&2
    exit 1
  fi
done

# tangra-solve exits 1 to 3 when a problem is refused, abandoned or unsolved;
# those are outcomes to compare, not failures of the script.
solve() {
  "$solve" "$@" || [ $? -le 3 ]
}

{
  for file in "$here"/tests/data/*.txt; do
    name=$(basename "$file")
    raw=--raw
    case $name in *typed*) raw= ;; esac
    echo "### $name"
    solve $raw --json --all --batch "$file"
    echo "### $name --find"
    solve $raw --json --all --find --batch "$file"
    echo "### $name text"
    solve $raw --all --batch "$file" 2>&1
  done
  echo "### random differentiate"
  "$problems" 7 "$count" | solve --raw --json --all --batch -
  echo "### random find"
  "$problems" --find 11 "$count" | solve --raw --json --all --find --batch -
  echo "### pictures"
  pictures=$(mktemp -d)
  trap 'rm -rf "$pictures"' EXIT
  n=0
  while IFS= read -r line; do
    case $line in '#'* | '') continue ;; esac
    n=$((n + 1))
    mkdir "$pictures/$n"
    echo "## $line"
    solve --raw --all --png "$pictures/$n" "$line" >/dev/null 2>&1
    (cd "$pictures/$n" && md5sum -- *.png 2>/dev/null || true)
  done <"$here/tests/data/problems.txt"
  for file in "$here"/tests/data/*.txt; do
    case $(basename "$file") in *typed*) continue ;; esac
    echo "### stop polls $(basename "$file")"
    "$polls" <"$file"
  done
  echo "### stop polls random differentiate"
  "$problems" 7 "$count" | "$polls"
  echo "### stop polls random find"
  "$problems" --find 11 "$count" | "$polls" --find
} | sed -e 's/"rule":"[^"]*",//g' >"$out"
