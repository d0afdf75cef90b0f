#!/bin/bash
# desktop-file-validate exits 0 on warnings and hints; anything it prints at
# all is a problem some desktop will trip over, so any output fails.
#   validate-desktop-entry.sh <file.desktop>
set -uo pipefail

if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate is missing: install the Debian package desktop-file-utils" >&2
  exit 1
fi
output=$(desktop-file-validate "$1" 2>&1)
status=$?
if ((status != 0)) || [[ -n $output ]]; then
  printf '%s\n' "$output" >&2
  echo "desktop-file-validate: exit $status" >&2
  exit 1
fi
