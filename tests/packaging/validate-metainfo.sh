#!/bin/bash
# Validates the AppStream metainfo; every reported issue fails, pedantic ones
# included, except that the reverse-DNS id keeps its capitals: the desktop
# file, the icon files and the application's Wayland app id are all named
# org.example.FlaskPuzzle, and the metainfo id must be that same name.
#   validate-metainfo.sh <file.metainfo.xml>
set -uo pipefail

if ! command -v appstreamcli >/dev/null; then
  echo "appstreamcli is missing: install the Debian package appstream" >&2
  exit 1
fi
report=$(appstreamcli validate --strict --pedantic --no-net --format=yaml "$1" 2>&1)
status=$?
printf '%s\n' "$report"
unexpected=$(sed -n 's/^- tag: //p' <<<"$report" | grep -vx 'cid-contains-uppercase-letter')
if ((status != 0)) || [[ -n $unexpected ]] || ! grep -qx 'Passed: yes' <<<"$report"; then
  echo "metainfo validation failed (exit $status)${unexpected:+; issues: $unexpected}" >&2
  exit 1
fi
