#!/bin/bash
# Two builds of one source write the same site, byte for byte: a player's
# browser keeps every file named by its content, and a build that changed
# nothing must not make it download the game again.
#   check-reproducible.sh SITE   builds the site again from scratch in a
#                                scratch folder and compares it with SITE
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SITE="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
WEB_DIR="$scratch" bash "$ROOT/scripts/web.sh" build >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; exit 1; }
if ! diff -rq "$SITE" "$scratch/site"; then
  echo "Two builds of the same source differ (above)."
  exit 1
fi
echo "Two builds wrote the same $(find "$SITE" -type f | wc -l) files."
