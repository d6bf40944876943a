#!/usr/bin/env bash
# The solution viewer in a real window under Xvfb: start `tangra V5 M` (M:
# no one-time hints, whose boxes would take the typed keys), type a
# problem for Differentiate, then take a picture of the viewer's first
# screen, of the screen after Forward and of the one after Explain (the
# explanation file of the step, closed again with Esc); New goes back to
# the editor, and Esc, Q and Y end the run with exit code 0. The
# pictures are kept in OUTPUT_DIR as the test's artefacts. Without a window
# build, Xvfb, xdotool or ImageMagick's import the test is skipped (77).
#
#   window_walk_test.sh TANGRA OUTPUT_DIR
set -u
tangra=$1
out=$2
skip() { echo "skipped: $*"; exit 77; }

for tool in xvfb-run xdotool import convert compare; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
mkdir -p "$out"
rm -f "$out"/*.png
if env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 10 "$tangra" V5 </dev/null 2>&1 |
    grep -q "built without SDL2"; then
  skip "this tangra has no window presenter"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export out tangra
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  "$tangra" V5 M >"$out/run.out" 2>"$out/run.err" </dev/null &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^Tangra$" | head -1)
  if [ -z "$wid" ]; then echo "FAIL: no window"; kill $pid; exit 1; fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1
  keys() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
  keys s d
  xdotool type --delay 50 "x^2"
  keys Right
  xdotool type --delay 50 " sin x"
  import -window "$wid" "$out/editor-typed.png"
  keys Return
  sleep 2
  import -window "$wid" "$out/viewer-start.png"
  keys f
  import -window "$wid" "$out/viewer-forward.png"
  keys e
  import -window "$wid" "$out/viewer-explain.png"
  keys Escape
  keys n
  sleep 1
  import -window "$wid" "$out/back-in-editor.png"
  keys Escape
  keys q
  keys y
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "FAIL: tangra still runs after Q and Y"; kill $pid; exit 1; fi
  wait $pid
  code=$?
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; cat "$out/run.err"; exit 1; }
'
status=$?
[ "$status" -eq 0 ] || exit "$status"

for p in viewer-start viewer-forward viewer-explain back-in-editor; do
  [ -s "$out/$p.png" ] || { echo "FAIL: no picture $p.png"; exit 1; }
done
# The viewer has a menu bar of its own: its top strip is not the main menu's,
# so the problem really reached the viewer (and was not left in the editor),
# and New puts the editor's back.
strip() { convert "$out/$1.png" -crop 100%x4%+0+0 +repage "$out/$1-strip.png"; }
strip editor-typed
strip viewer-start
strip back-in-editor
differ() { [ "$(compare -metric AE "$out/$1-strip.png" "$out/$2-strip.png" null: 2>&1 || true)" != "0" ]; }
differ editor-typed viewer-start || { echo "FAIL: the viewer's menu bar did not appear"; exit 1; }
differ viewer-start back-in-editor || { echo "FAIL: New did not leave the viewer"; exit 1; }
# Each step of the walk changes what the window shows.
same() { cmp -s "$out/$1.png" "$out/$2.png"; }
if same viewer-start viewer-forward; then echo "FAIL: Forward changed nothing"; exit 1; fi
if same viewer-forward viewer-explain; then echo "FAIL: Explain changed nothing"; exit 1; fi
if same viewer-explain back-in-editor; then echo "FAIL: New changed nothing"; exit 1; fi
echo "viewer window test passed: pictures in $out"
