#!/bin/bash
# The browser edition.
#   bash scripts/web.sh build   installs what is missing and builds the site
#                               into build-web/site: static files that any
#                               static web server can serve.
#   bash scripts/web.sh         the same, then serves the site on 127.0.0.1
#                               (port 8000, or PORT) and prints its address.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WEB_DIR="${WEB_DIR:-$ROOT/build-web}"
SITE="$WEB_DIR/site"
source "$ROOT/scripts/install-missing.sh"

# Emscripten and Node to compile, fonttools with Brotli to cut the faces
# down to the game's glyphs and write them as WOFF2, the faces, cwebp to
# write the pictures as WebP, zopflipng to recompress the icons, Brotli and
# gzip for the compressed copies, and Caddy to serve the site.
install_missing cmake make python3 emscripten fonttools python3-brotli \
  fonts-noto-ui-core fonts-liberation2 brotli gzip webp zopfli caddy

# Debian's emscripten runs its tools with Node and looks for its JavaScript
# modules where Debian installs them; a Node that is not Debian's finds
# them only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cmake --preset web -S "$ROOT" -B "$WEB_DIR/cmake" >/dev/null
cmake --build "$WEB_DIR/cmake" --parallel "$(nproc)"

# What the site is built from, written by the program (web/site/sitedata.cpp);
# its files are named in one list (web/sitefiles.h), which sitedata prints,
# a line each, the fields parted by tabs.
sitedata() { node "$WEB_DIR/cmake/web/site/sitedata.js" "$@"; }

rm -rf "$SITE"
mkdir -p "$SITE/pictures" "$SITE/fonts"
sitedata program >"$WEB_DIR/program.txt"
while IFS= read -r file; do
  cp "$WEB_DIR/cmake/web/page/$file" "$SITE/$file"
done <"$WEB_DIR/program.txt"
# The pictures as the generator drew them, written as lossless WebP without
# a change to a pixel (web/sitefiles.h): a sixth to a third fewer bytes on
# the wire than the PNG. A picture is written again only when its drawing
# is newer than the copy kept from the last build.
mkdir -p "$WEB_DIR/pictures"
sitedata pictures >"$WEB_DIR/pictures.txt"
while IFS=$'\t' read -r drawing file; do
  packed="$WEB_DIR/$file"
  if [[ ! "$packed" -nt "$ROOT/assets/$drawing" ]]; then
    cwebp -quiet -lossless -z 9 -exact "$ROOT/assets/$drawing" -o "$packed"
  fi
  cp "$packed" "$SITE/$file"
done <"$WEB_DIR/pictures.txt"
cp "$ROOT/assets/icon.ico" "$SITE/pictures/"

# Every text the page can draw.
sitedata texts >"$WEB_DIR/texts.txt"
# A browser lays the faces out unhinted at these sizes: the hinting
# instructions are left out, which halves the Latin faces.
sitedata faces >"$WEB_DIR/faces.txt"
while IFS=$'\t' read -r source file renamed; do
  /usr/bin/pyftsubset "$source" --text-file="$WEB_DIR/texts.txt" --layout-features='*' \
    --drop-tables+=FFTM --no-hinting --desubroutinize \
    --flavor=woff2 --output-file="$SITE/$file"
  if [[ -n "$renamed" ]]; then
    /usr/bin/python3 "$ROOT/web/site/renameface.py" "$SITE/$file" "$renamed"
  fi
done <"$WEB_DIR/faces.txt"
cp /usr/share/doc/fonts-noto-ui-core/copyright "$SITE/fonts/NotoNaskhArabicUI-LICENSE.txt"
cp /usr/share/doc/fonts-liberation2/copyright "$SITE/fonts/LiberationSans-LICENSE.txt"

# The page as an installable game: its manifest and icons, and a service
# worker that keeps the site for playing offline.
mkdir -p "$SITE/icons"
sitedata icons >"$WEB_DIR/icons.txt"
while IFS=$'\t' read -r drawing file; do
  zopflipng -y "$ROOT/assets/$drawing" "$SITE/$file" >/dev/null
done <"$WEB_DIR/icons.txt"

# Every file but the page, the manifest and the service worker goes under a
# name of its content (web/site/servednames.h), in a table of served names
# and digests that the page, the manifest and the service worker are
# written with. index.html holds the window in its start position, written
# by the program itself from the design data. The service worker keeps the
# page under a name that carries this build's identity, a digest of every
# other file of the site.
# The page's style sheet and script name the other files by their served
# names, so they are written, and named, after them.
served="$WEB_DIR/served.txt"
sitedata named | /usr/bin/python3 "$ROOT/web/site/servenames.py" rename "$SITE" >"$served"
sitedata style "$served" >"$SITE/page.css"
sitedata script "$served" >"$SITE/page.js"
sitedata pagefiles | /usr/bin/python3 "$ROOT/web/site/servenames.py" rename "$SITE" >>"$served"
sitedata page "$served" >"$SITE/index.html"
sitedata manifest "$served" >"$SITE/site.webmanifest"
printf '%s\n' index.html site.webmanifest |
  /usr/bin/python3 "$ROOT/web/site/servenames.py" keep "$SITE" >>"$served"
identity="$(sha256sum <"$served" | cut -c1-16)"
sitedata serviceworker "$identity" "$served" >"$SITE/sw.js"

# A Brotli and a gzip copy beside each file that compresses, for a server
# that sends them where the browser takes them (web/caddy/Caddyfile).
find "$SITE" -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.wasm' -o -name '*.ico' \
  -o -name '*.txt' -o -name '*.webmanifest' \) -print0 |
  while IFS= read -r -d '' file; do
    brotli --quality=11 --keep --force "$file"
    gzip -9 --keep --force --no-name "$file"
  done
echo "The site is in $SITE"

if [[ "${1:-serve}" == build ]]; then
  exit 0
fi
PORT="${PORT:-8000}"
echo "Playing at http://127.0.0.1:$PORT/ (Ctrl+C ends the server)"
# Caddy keeps nothing of its own: its configuration and data go to a
# scratch folder that goes with it.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
SITE="$SITE" PORT="$PORT" XDG_CONFIG_HOME="$scratch" XDG_DATA_HOME="$scratch" \
  caddy run --adapter caddyfile --config "$ROOT/web/caddy/Caddyfile"
