#!/bin/bash
# Runs `cmake --install` of a built tree into a fresh scratch prefix and
# checks what lands there.
#   check-install.sh <cmake> <build dir> <scratch dir>
set -euo pipefail

cmake=$1
build=$2
scratch=$3
here=$(dirname "${BASH_SOURCE[0]}")

rm -rf "$scratch"
mkdir -p "$scratch"
"$cmake" --install "$build" --prefix "$scratch/prefix"

bash "$here/check-tree.sh" "$scratch/prefix"
