#!/bin/bash
# Checks an installed tree (a --prefix folder, or usr/ of the unpacked .deb):
# every file the desktop needs is there, and the menu entry, the metainfo and
# the icons name each other consistently.
#   ICON_SIZES="16 32 ..." check-tree.sh <prefix>
set -uo pipefail

prefix=$1
app_id=org.example.FlaskPuzzle
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Width and height from a PNG's IHDR chunk (bytes 16..23, big-endian).
png_size() {
  local b
  read -ra b < <(od -An -v -tu1 -j16 -N8 "$1")
  ((${#b[@]} == 8)) || return 1
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
binary=$prefix/games/flask-puzzle

[[ -f $binary && -x $binary ]] || fail "no executable $binary"
[[ -e $prefix/bin/flask-puzzle ]] && fail "the game is in bin/ as well as games/"
[[ -f $desktop ]] || fail "no desktop entry $desktop"
[[ -f $metainfo ]] || fail "no metainfo $metainfo"
[[ -f $prefix/share/doc/flask-puzzle/copyright ]] || fail "no copyright file"

# What changed, in Debian's changelog format, compressed without a time or
# a name in the gzip header (bytes 4 to 7 are the time, bit 3 of byte 3
# says a name follows), so that two builds make the same file.
changelog=$prefix/share/doc/flask-puzzle/changelog.gz
if [[ ! -f $changelog ]]; then
  fail "no changelog $changelog"
elif ! gzip -t "$changelog" 2>/dev/null; then
  fail "$changelog is not gzip-compressed"
else
  read -ra header < <(od -An -v -tu1 -N8 "$changelog")
  ((header[3] & 8)) && fail "$changelog names its source file in its gzip header"
  ((header[4] | header[5] | header[6] | header[7])) && fail "$changelog carries a time in its gzip header"
  gzip -dc "$changelog" | head -n1 | grep -qE '^flask-puzzle \([^)]+\) [A-Za-z-]+; urgency=' ||
    fail "$changelog does not start with a Debian changelog entry: $(gzip -dc "$changelog" | head -n1)"
fi

# Small enough to keep: the pictures beyond the first frame's are carried
# compressed. INSTALL_SIZE_LIMIT (bytes) is empty for a sanitizer's build.
installed=$(du -sb "$prefix" | cut -f1)
if [[ -n "${INSTALL_SIZE_LIMIT:-}" ]] && ((installed > INSTALL_SIZE_LIMIT)); then
  fail "the installed tree is $installed bytes, more than $INSTALL_SIZE_LIMIT"
fi

manual=$prefix/share/man/man6/flask-puzzle.6.gz
if [[ ! -f $manual ]]; then
  fail "no manual page $manual"
elif ! gzip -t "$manual" 2>/dev/null; then
  fail "$manual is not gzip-compressed"
elif ! gzip -dc "$manual" | grep -q '^\.TH FLASK-PUZZLE 6 '; then
  fail "$manual is not the game's page in section 6"
fi

# The sizes come from the install rules, through the test's environment.
for size in ${ICON_SIZES:?the icon sizes the install rules place}; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [[ ! -f $icon ]]; then
    fail "no ${size}px icon $icon"
  elif [[ $(head -c8 "$icon" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
    fail "$icon is not a PNG"
  elif [[ $(png_size "$icon") != "${size}x${size}" ]]; then
    fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  fi
done

# The desktop starts the program by bare name from PATH and looks the icon up
# in the theme, so both names must match what was installed.
if [[ -f $desktop ]]; then
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ $exec_name == flask-puzzle ]] || fail "desktop entry runs '$exec_name', not flask-puzzle"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [[ $icon_name == "$app_id" ]] || fail "desktop entry's icon is '$icon_name', not $app_id"
fi
if [[ -f $metainfo ]]; then
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo's id is not $app_id"
fi

if ((failures)); then
  echo "$failures problem(s) in $prefix" >&2
  exit 1
fi
echo "installed tree in $prefix is complete ($installed bytes)"
