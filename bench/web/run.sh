#!/bin/bash
# The browser edition's first frame with flasks and the bytes it loads,
# against a bare page with the game's background picture and one Arabic
# label, both first visits in headless Chromium; then a pour on a slow
# phone, against the bare page's button that shows another picture and
# another text; and the program's size.
#   bash bench/web/run.sh          RUNS (default 9) loads of each page at
#                                  each scale, CLICKS (default 200) clicks
#                                  on each page; SITE=DIR uses a site already
#                                  built instead of building one; ONLY=pours
#                                  or ONLY=start runs one of the two,
#                                  ONLY=phone the start on a slow phone alone,
#                                  ONLY=lighthouse Lighthouse's performance
#                                  score alone (LIGHTHOUSE_RUNS, default 3).
# The tables are printed and left in $BENCH_BUILD_DIR/web-bench-table.md,
# web-bench-pours.md and web-bench-lighthouse.md.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
RUNS="${RUNS:-9}"
CLICKS="${CLICKS:-200}"
ONLY="${ONLY:-}"
BENCH_BUILD_DIR="${BENCH_BUILD_DIR:-/tmp/flask-puzzle-bench}"

if [[ -z "${SITE:-}" ]]; then
  bash "$ROOT/scripts/web.sh" build
  SITE="${WEB_DIR:-$ROOT/build-web}/site"
fi

WORK="$(mktemp -d /tmp/flask-puzzle-web-bench.XXXXXX)"
SERVERS=()
finish() {
  for pid in "${SERVERS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap finish EXIT

# The bare page gets the game's own picture and face.
BARE="$WORK/bare"
mkdir -p "$BARE/pictures" "$BARE/fonts"
cp "$ROOT/bench/web/bare/index.html" "$ROOT/bench/web/bare/page.css" "$ROOT/bench/web/bare/page.js" "$BARE/"
# The site's files may carry their content's digest in their names
# (background.0123456789.webp).
site_file() {
  find "$SITE/$1" -maxdepth 1 -regex ".*/$2\(\.[0-9a-f]+\)?\.$3" | head -n 1
}
cp "$(site_file pictures background webp)" "$BARE/pictures/background.webp"
cp "$(site_file pictures largest-flask-sheet webp)" "$BARE/pictures/largest-flask-sheet.webp"
cp "$(site_file fonts NotoNaskhArabicUI-Bold woff2)" "$BARE/fonts/NotoNaskhArabicUI-Bold.woff2"
# And, for the slow phone's floor, an empty C++ program (bare/program.cpp),
# compiled and linked as the game's page program is (web/page/CMakeLists.txt,
# the web preset's MinSizeRel, no exceptions), which the bare page starts
# when asked with ?program.
NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" em++ -std=c++20 -Os -DNDEBUG -fno-exceptions \
  "$ROOT/bench/web/bare/program.cpp" -o "$BARE/program.js" \
  --bind -sENVIRONMENT=web -sFILESYSTEM=0 -sEXIT_RUNTIME=0 -sMALLOC=emmalloc -sDYNAMIC_EXECUTION=0

# serve DIR NAME: serves DIR with Caddy as the site is meant to be served
# (web/caddy/Caddyfile), on a free port, and sets URL to it.
serve() {
  local port
  port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  mkdir -p "$WORK/$2-caddy"
  SITE="$1" PORT="$port" XDG_CONFIG_HOME="$WORK/$2-caddy" XDG_DATA_HOME="$WORK/$2-caddy" \
    caddy run --adapter caddyfile --config "$ROOT/web/caddy/Caddyfile" >"$WORK/$2.log" 2>&1 &
  SERVERS+=("$!")
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
  done
  URL="http://127.0.0.1:$port/"
}
serve "$SITE" game
GAME_URL="$URL"
serve "$BARE" bare
BARE_URL="$URL"

mkdir -p "$BENCH_BUILD_DIR"
echo "Load average at the start: $(cut -d ' ' -f 1-3 /proc/loadavg)"
# The program as it goes over the wire: raw and as Brotli at its best.
wasm="$(site_file . flask-puzzle wasm)"
echo "The program's code: $(wc -c <"$wasm") bytes, $(brotli -c -q 11 "$wasm" | wc -c) as Brotli"
if [[ -z "$ONLY" || "$ONLY" == lighthouse ]]; then
  /usr/bin/python3 "$ROOT/bench/web/lighthouse.py" "$GAME_URL" "${LIGHTHOUSE_RUNS:-3}" \
    "$BENCH_BUILD_DIR/web-bench-lighthouse.md"
  echo "Also in $BENCH_BUILD_DIR/web-bench-lighthouse.md"
fi
if [[ -z "$ONLY" || "$ONLY" == start || "$ONLY" == phone ]]; then
  PHONE_ONLY="$([[ "$ONLY" == phone ]] && echo 1 || echo 0)" /usr/bin/python3 "$ROOT/bench/web/measure.py" "$GAME_URL" "$BARE_URL" "$RUNS" \
    "$BENCH_BUILD_DIR/web-bench-table.md"
  echo "Also in $BENCH_BUILD_DIR/web-bench-table.md"
fi
if [[ -z "$ONLY" || "$ONLY" == pours ]]; then
  /usr/bin/python3 "$ROOT/bench/web/pours.py" "$GAME_URL" "$BARE_URL" "$CLICKS" \
    "$BENCH_BUILD_DIR/web-bench-pours.md"
  echo "Also in $BENCH_BUILD_DIR/web-bench-pours.md"
fi
