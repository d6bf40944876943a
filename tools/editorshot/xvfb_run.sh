#!/usr/bin/env bash
# Runs tangra in a real window (meant for an X server such as Xvfb), types
# x^2 sin x into the expression editor with xdotool, confirms it and takes
# two screenshots: OUT/editor.png (the editor with the expression) and
# OUT/solution.png (the first solution screen).
#
#   xvfb-run -a -s "-screen 0 800x600x24" tools/editorshot/xvfb_run.sh build /tmp/shots
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
export TANGRA_DATA=${TANGRA_DATA:-$(cd "$(dirname "$0")/../.." && pwd)/data}
"$build/tangra" V5 M >"$out/tangra.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=""
for _ in $(seq 1 50); do
  win=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
if [ -z "$win" ]; then
  echo "no tangra window appeared" >&2
  cat "$out/tangra.log" >&2
  exit 1
fi
sleep 1
xdotool windowfocus "$win" 2>/dev/null || true
# Solve, Differentiate, then x, a power 2, out of it with the right arrow, SIN x.
for k in s d; do xdotool key --window "$win" "$k"; sleep 0.2; done
xdotool type --delay 60 --window "$win" 'x^2'
xdotool key --window "$win" Right
sleep 0.2
xdotool type --delay 60 --window "$win" 'SIN x'
sleep 0.5
import -window root "$out/editor.png"
xdotool key --window "$win" Return
sleep 2
import -window root "$out/solution.png"
