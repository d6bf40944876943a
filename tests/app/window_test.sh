#!/usr/bin/env bash
# tangra in a real window under Xvfb: start `tangra V5`, take a picture of
# the instructions screen, open the Solve pull-down with S and take another,
# then Q and Y must end the run with exit code 0. The pictures are kept in
# OUTPUT_DIR as the test's artefacts. Without a window build, Xvfb, xdotool
# or ImageMagick the test is skipped (exit code 77).
#
#   window_test.sh TANGRA OUTPUT_DIR
set -u
tangra=$1
out=$2
skip() { echo "skipped: $*"; exit 77; }

for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
mkdir -p "$out"
rm -f "$out"/*.png

# Without a display the window cannot open: one clear line, exit code 1.
if env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$tangra" V5 >"$out/no-display.out" 2>"$out/no-display.err" </dev/null; then
  echo "FAIL: tangra V5 without a display ended with exit code 0"; exit 1
else
  code=$?
  if grep -q "built without SDL2" "$out/no-display.err"; then skip "this tangra has no window presenter"; fi
  [ "$code" -eq 1 ] || { echo "FAIL: without a display the exit code is $code, not 1"; cat "$out/no-display.err"; exit 1; }
  grep -q "cannot open a window" "$out/no-display.err" || { echo "FAIL: no message without a display"; cat "$out/no-display.err"; exit 1; }
  [ "$(cat "$out/no-display.out")" = "Run aborted." ] || { echo "FAIL: the text screen without a display:"; cat "$out/no-display.out"; exit 1; }
fi

# The run under Xvfb; the X libraries keep some memory to the end, which is
# not ours to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export out tangra
# Its own range of display numbers, apart from the other window tests that may
# start at the same moment (xvfb-run -a alone starts every search at 99).
xvfb-run -a -n 71 -s "-screen 0 1024x768x24" bash -c '
  set -u
  "$tangra" V5 >"$out/run.out" 2>"$out/run.err" </dev/null &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^Tangra$" | head -1)
  if [ -z "$wid" ]; then echo "FAIL: no window"; kill $pid; exit 1; fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1
  import -window "$wid" "$out/instructions.png"
  xdotool key --clearmodifiers s
  sleep 1
  import -window "$wid" "$out/solve-pulldown.png"
  xdotool key --clearmodifiers q
  sleep 1
  import -window "$wid" "$out/quit-question.png"
  xdotool key --clearmodifiers y
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "FAIL: tangra still runs after Q and Y"; kill $pid; exit 1; fi
  wait $pid
  code=$?
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code after Q and Y"; cat "$out/run.err"; exit 1; }
'
status=$?
[ "$status" -eq 0 ] || exit "$status"

# The pictures: a window of the screen'"'"'s 4:3 shape, not blank, and the
# pull-down and the question change what is shown.
for p in instructions solve-pulldown quit-question; do
  [ -s "$out/$p.png" ] || { echo "FAIL: no picture $p.png"; exit 1; }
done
size=$(identify -format "%wx%h" "$out/instructions.png")
[ "$size" = "640x480" ] || { echo "FAIL: the window is $size, not 640x480"; exit 1; }
colours=$(convert "$out/instructions.png" -unique-colors -format "%w" info:)
[ "$colours" -ge 2 ] || { echo "FAIL: the instructions picture is blank"; exit 1; }
for p in solve-pulldown quit-question; do
  diff=$(compare -metric AE "$out/instructions.png" "$out/$p.png" null: 2>&1 || true)
  [ "${diff%% *}" != "0" ] || { echo "FAIL: $p.png shows no change from the instructions screen"; exit 1; }
done
echo "window test passed: pictures in $out"
