#!/bin/bash
# The manual page renders without a single groff warning, and it documents
# every option and every key that --help lists (--help takes its keys from
# the game's key table).
#   check-manpage.sh <flask-puzzle.6> <flask-puzzle binary>
set -uo pipefail

page=$1
binary=$2
if ! command -v groff >/dev/null; then
  echo "groff is missing: install the Debian package groff-base" >&2
  exit 1
fi
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 -Tutf8 "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns about $page: $warnings"

# As a reader sees it: plain text, with groff's minus signs and hyphens
# read as ASCII.
text=$(LC_ALL=C.UTF-8 groff -man -K utf8 -Tutf8 -P-cbu "$page" 2>/dev/null |
  sed 's/\xe2\x88\x92/-/g; s/\xe2\x80\x90/-/g')
grep -q 'flask-puzzle - three-flask oil division puzzle' <<<"$text" || fail "no NAME line"

# "  -h, --help   show ..." -> -h and --help
options=$("$binary" --help | awk '/^  -/ {
  sub(/^  /, ""); split($0, column, /  +/); n = split(column[1], names, /, /)
  for (i = 1; i <= n; i++) { split(names[i], word, " "); print word[1] } }')
[[ -n $options ]] || fail "flask-puzzle --help lists no options"
for option in $options; do
  grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" <<<"$text" ||
    fail "the manual page does not mention $option, which --help lists"
done

# "Keys in the game:" then "  Tab, Shift+Tab   move ..." -> Tab, Shift+Tab
keys=$("$binary" --help | awk '/^Keys in the game:/ { on = 1; next } on && /^  / {
  sub(/^  /, ""); split($0, column, /  +/); n = split(column[1], names, /, /)
  for (i = 1; i <= n; i++) print names[i] }')
[[ -n $keys ]] || fail "flask-puzzle --help lists no keys"
for key in $keys; do
  grep -qF -- "$key" <<<"$text" || fail "the manual page does not mention the key $key, which --help lists"
done

if ((failures)); then
  exit 1
fi
echo "$page renders cleanly and documents: $(echo $options $keys)"
