#!/usr/bin/env bash
# Tests the web build against the native one:
#   - builds the page (tools/web/build.sh), opens it in headless Chromium and
#     plays tools/web/walk.txt there (tools/web/page_run.js: Solve,
#     Differentiate, a problem, Enter, Forward, Explain, New, Quit); the same
#     script runs on the native headless presenter, and every state snapshot
#     must be byte-identical and every picture the same pixel for pixel;
#   - plays tools/web/stop.txt in the page: Esc while the solve runs stops it;
#   - plays tools/web/print.txt in both: the screen dump's printer stream the
#     page offers as a download is the native run's LPT1 file, byte for byte;
#   - runs the batch solver compiled to WebAssembly under Node over every
#     problem file of tests/data (--json --all, and with --find) and compares
#     its output byte for byte with the native tangra-solve's.
#
#   bash tools/web/test_page.sh [NATIVE_BUILD [WORK_DIR]]
#
# NATIVE_BUILD is a native build of this tree (default: build); WORK_DIR
# keeps the page, the runs and playwright-core (default: a new temporary
# folder). Needs emscripten, chromium, node and npm (playwright-core is
# installed from npm into WORK_DIR/npm; it downloads no browser and drives
# /usr/bin/chromium, or $CHROMIUM). Prints the timings at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-$here/build}" && pwd)
work=${2:-$(mktemp -d /tmp/tangra-web-test.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
for tool in "$native/tangra" "$native/tangra-solve"; do
  if [ ! -x "$tool" ]; then
    echo "test_page.sh: $tool is missing: build the native program first" >&2
    exit 1
  fi
done
for tool in node npm compare; do
  if ! command -v "$tool" > /dev/null; then
    echo "test_page.sh: $tool is missing" >&2
    exit 1
  fi
done

echo "== building the page"
bash "$here/tools/web/build.sh" "$work/page" > "$work/build.log" 2>&1 || {
  tail -30 "$work/build.log" >&2
  exit 1
}

if [ ! -d "$work/npm/node_modules/playwright-core" ]; then
  echo "== installing playwright-core from npm"
  mkdir -p "$work/npm"
  (cd "$work/npm" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --no-save \
    playwright-core@1.66.1 > "$work/npm.log" 2>&1) || {
    cat "$work/npm.log" >&2
    exit 1
  }
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "== the scripted run, native and in the page"
options=(V5 M)
rm -rf "$work/native" "$work/web"
mkdir -p "$work/native"
start=$(date +%s%N)
(cd "$work/native" && TANGRA_PRESENTER=headless TANGRA_SCRIPT="$here/tools/web/walk.txt" \
  "$native/tangra" "${options[@]}") || fail "the native run ended with exit code $?"
native_ms=$((($(date +%s%N) - start) / 1000000))
timings=$(NODE_PATH="$work/npm/node_modules" node "$here/tools/web/page_run.js" "$work/page/tangra.html" \
  "$here/tools/web/walk.txt" "$work/web" "${options[@]}") || fail "the page run failed"
echo "page: $timings"
case $timings in
  *'"exit_code":0'*) ;;
  *) fail "the page's run did not end with exit code 0" ;;
esac
compared=0
for f in "$work/native"/*.json "$work/native"/*.png; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  compared=$((compared + 1))
  if [ ! -e "$work/web/$name" ]; then
    fail "the page wrote no $name"
  elif [ "${name##*.}" = json ]; then
    cmp -s "$f" "$work/web/$name" || fail "state $name differs (diff $f $work/web/$name)"
  else
    pixels=$(compare -metric AE "$f" "$work/web/$name" null: 2>&1 || true)
    [ "$pixels" = 0 ] || fail "picture $name differs in $pixels pixels"
  fi
done
[ "$compared" -ge 10 ] || fail "only $compared snapshots and pictures to compare"
echo "compared $compared snapshots and pictures"

echo "== the stop request in the page: Esc while the solve runs"
if NODE_PATH="$work/npm/node_modules" node "$here/tools/web/page_run.js" "$work/page/tangra.html" \
  "$here/tools/web/stop.txt" "$work/stop" "${options[@]}" > /dev/null; then
  stopped=$(cat "$work/stop/stopped.json")
  case $stopped in
    *'"viewer"'*) fail "the solve was not stopped: the solution is shown" ;;
    *'"kind":"editor_prompt"'*) echo "stopped: the editor is open again" ;;
    *) fail "after the stop the editor is not open: $stopped" ;;
  esac
else
  fail "the page's stop run failed"
fi

echo "== printing: a screen dump to LPT1, downloaded from the page and written natively"
rm -rf "$work/print-native" "$work/print-web"
mkdir -p "$work/print-native"
(cd "$work/print-native" && TANGRA_LPT1="$work/print-native/LPT1.PRN" TANGRA_PRESENTER=headless \
  TANGRA_SCRIPT="$here/tools/web/print.txt" "$native/tangra" "${options[@]}" 2> /dev/null) || true
if NODE_PATH="$work/npm/node_modules" node "$here/tools/web/page_run.js" "$work/page/tangra.html" \
  "$here/tools/web/print.txt" "$work/print-web" "${options[@]}" > /dev/null; then
  if [ ! -s "$work/print-native/LPT1.PRN" ]; then
    fail "the native run printed nothing"
  elif ! cmp -s "$work/print-native/LPT1.PRN" "$work/print-web/LPT1.PRN"; then
    fail "the printer stream from the page differs from the native one"
  elif ! cmp -s "$work/print-native/printed.json" "$work/print-web/printed.json"; then
    fail "the state after printing differs"
  else
    echo "same printer stream: $(wc -c < "$work/print-native/LPT1.PRN") bytes"
  fi
else
  fail "the page's printing run failed"
fi

echo "== the batch solver under Node against the native one"
solve_web() { node "$work/page/node/tangra-solve.js" "$@"; }
while IFS= read -r file; do
  raw=--raw
  case $(basename "$file") in *typed*) raw= ;; esac
  case $file in */typed/*) raw= ;; esac
  for find in "" --find; do
    args=($raw $find --json --all --batch "$file")
    a=0
    b=0
    "$native/tangra-solve" "${args[@]}" < /dev/null > "$work/batch-native.out" 2> "$work/batch-native.err" || a=$?
    solve_web "${args[@]}" < /dev/null > "$work/batch-web.out" 2> "$work/batch-web.err" || b=$?
    label="${file#$here/}${raw:+ $raw}${find:+ $find} --json --all"
    if [ "$a" != "$b" ]; then
      fail "$label: exit code $a native, $b web"
    elif ! cmp -s "$work/batch-native.out" "$work/batch-web.out"; then
      fail "$label: the output differs"
    elif ! cmp -s "$work/batch-native.err" "$work/batch-web.err"; then
      fail "$label: the messages differ"
    else
      echo "same: $label ($(wc -c < "$work/batch-native.out") bytes)"
    fi
  done
done < <(find "$here/tests/data" -name '*.txt' | sort)

echo "== timings"
echo "page: $timings (first_wait_ms: from asking for the page to the instructions screen waiting for keys)"
# The longest problem of tests/data typed into the editor and solved:
# in the page the time from the program taking Enter to the solution
# waiting for keys; natively the run with Enter less the run without it.
longest=$(NODE_PATH="$work/npm/node_modules" node "$here/tools/web/page_run.js" "$work/page/tangra.html" \
  "$here/tools/web/longest.txt" "$work/longest" "${options[@]}") || fail "the page's run of the longest problem failed"
echo "longest problem, solved in the page: $longest (solve_ms)"
sed '/^key Enter/,$d' "$here/tools/web/longest.txt" > "$work/longest-typed.txt"
run_ms() {
  local start
  start=$(date +%s%N)
  (cd "$work/native" && TANGRA_PRESENTER=headless TANGRA_SCRIPT="$1" "$native/tangra" "${options[@]}" 2> /dev/null) || true
  echo $((($(date +%s%N) - start) / 1000000))
}
with=0
without=0
for _ in 1 2 3 4 5; do
  with=$((with + $(run_ms "$here/tools/web/longest.txt")))
  without=$((without + $(run_ms "$work/longest-typed.txt")))
done
echo "longest problem, solved natively (headless, 5 runs): $(((with - without) / 5)) ms"
echo "page download (tangra.html): $(wc -c < "$work/page/tangra.html") bytes, gzip -9: $(gzip -9c "$work/page/tangra.html" | wc -c) bytes"

if [ "$failures" -ne 0 ]; then
  echo "test_page.sh: $failures failure(s)"
  exit 1
fi
echo "test_page.sh: the page and the batch solver agree with the native build"
