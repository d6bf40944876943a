#!/usr/bin/env bash
# Renders a page of tangra-solve --html in headless Chromium and checks the
# screenshot (the page needs no network: it has no outside files). Look at OUT_DIR/page.png to see it.
#
#   tools/html_screenshot.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "no chromium: the page was not rendered" >&2
  exit 1
fi
printf '%s\n' 'x sin(3x+1)' 'sqrt(x^2+1)/(x-1)' 'asin(2x)' 'y = e^(-x) cos 2x' |
  "$build/tangra-solve" --batch - --html "$out/page.html" >/dev/null 2>&1
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
  --user-data-dir="$out/profile" --no-first-run \
  --window-size=1000,1400 --screenshot="$out/page.png" "file://$(cd "$out" && pwd)/page.html" \
  >/dev/null 2>&1
python3 - "$out/page.png" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height = struct.unpack('>II', data[16:24])
assert (width, height) == (1000, 1400), (width, height)
# A blank page of this size packs into a few kilobytes; typeset text and
# maths take far more.
assert len(data) > 40000, f'the screenshot is nearly blank ({len(data)} bytes)'
print(f'page rendered: {width}x{height}, {len(data)} bytes')
PY
