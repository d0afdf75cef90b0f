#!/bin/bash
# Builds the .deb from a built tree with CPack, checks its control fields and
# file list, then unpacks it and checks the installed tree.
#   check-deb.sh <cpack> <build dir> <scratch dir> <version> <metainfo>
set -euo pipefail

cpack=$1
build=$2
scratch=$3
version=$4
metainfo=$5
here=$(dirname "${BASH_SOURCE[0]}")

for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "${tool%%:*} is missing: install the Debian package ${tool##*:}" >&2
    exit 1
  fi
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch"
# -B keeps the package and CPack's staging out of the build folder.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out"

deb=$scratch/out/flask-puzzle_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  echo "FAIL: cpack made no $deb; it made:" >&2
  ls -l "$scratch/out" >&2
  exit 1
fi
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == flask-puzzle ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)', not games"
[[ $(field Maintainer) == 'Flask Puzzle developers <puzzle@example.org>' ]] ||
  fail "Maintainer is '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no Description"

# Package names only: "libc6 (>= 2.34), fonts-noto-ui-core" -> libc6, fonts-noto-ui-core.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (|].*//')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-noto-ui-core fonts-liberation2; do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done

# On Wayland the game draws through Qt's Wayland plugin.
recommends=$(field Recommends | tr ',' '\n' | sed 's/^ *//; s/[ (|].*//')
grep -qx qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $(field Recommends)"

# The newest release in the software-centre metadata is the packaged version.
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
[[ $newest == "$version" ]] || fail "metainfo's newest release is '$newest', the package is $version"

# Everything belongs under /usr: a path baked in at configure time
# (/usr/local, the build folder) would land elsewhere on the user's system.
stray=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./' || true)
[[ -z $stray ]] || fail "files outside /usr: $stray"

# As Debian would take it: lintian, pedantic, finds no error and no
# warning. Its informational and pedantic notes are shown, not failed.
report=$(lintian --pedantic --display-info --fail-on none "$deb" 2>&1) ||
  fail "lintian could not check $deb"
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
[[ -n $report ]] && printf 'lintian:\n%s\n' "$report"
faults=$(grep -E '^[EW]: ' <<<"$report" || true)
[[ -z $faults ]] || fail "lintian finds errors or warnings: $faults"

dpkg-deb -x "$deb" "$scratch/root"
bash "$here/check-tree.sh" "$scratch/root/usr" || failures=$((failures + 1))

if ((failures)); then
  echo "$failures problem(s) with $deb" >&2
  exit 1
fi
echo "$deb is complete"
