#!/bin/bash
# Publishes a built site over the one a server serves, with rsync.
#   bash scripts/publish.sh [--prune] DEST
# DEST is a folder or an rsync destination (host:/srv/flask-puzzle/site);
# the site is build-web/site, or SITE. The files go in the order that keeps
# every answer whole while they are copied: first the files named by their
# content, which nothing names yet, then the service worker, the manifest,
# and last the page, which names them. The old build's files stay, for a
# tab of it that is still open may ask for them; --prune takes away, once
# the new page is in place, those the new build does not name.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SITE="${SITE:-$ROOT/build-web/site}"
source "$ROOT/scripts/install-missing.sh"
install_missing rsync

prune=0
if [[ "${1:-}" == --prune ]]; then
  prune=1
  shift
fi
if [[ $# -ne 1 || ! -f "$SITE/index.html" ]]; then
  echo "usage: SITE=built-site bash scripts/publish.sh [--prune] DEST" >&2
  exit 2
fi
DEST="$1"

# Every name that carries a digest of its content (web/site/servednames.h),
# and its compressed copies.
NAMED='*.[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f].*'

# One of the names that stay from build to build: its compressed copies
# first (and one the new build has not is taken away), the file itself
# last. Caddy sends a copy only where its file is there, and takes the
# copy's own ETag: each answer is the old file or the new one, whole.
send() {
  rsync -a --delete --include="/$1.br" --include="/$1.gz" --exclude='*' "$SITE/" "$DEST"
  rsync -a "$SITE/$1" "$DEST"
}

rsync -a --exclude='/index.html*' --exclude='/sw.js*' --exclude='/site.webmanifest*' \
  "$SITE/" "$DEST"
send sw.js
send site.webmanifest
send index.html

# Only deletes: nothing is copied, and only the names of content are
# looked at.
if ((prune)); then
  rsync -a --delete --existing --ignore-existing --include='*/' --include="$NAMED" \
    --exclude='*' "$SITE/" "$DEST"
fi
