#!/bin/bash
# Runs `cmake --install --strip` of a built tree into a fresh scratch prefix
# and checks what lands there. Stripped, as a package installs it: the debug
# information of a RelWithDebInfo build belongs to a separate debug package.
#   check-install.sh <cmake> <build dir> <scratch dir>
set -euo pipefail

cmake=$1
build=$2
scratch=$3
here=$(dirname "${BASH_SOURCE[0]}")

rm -rf "$scratch"
mkdir -p "$scratch"
"$cmake" --install "$build" --prefix "$scratch/prefix" --strip

bash "$here/check-tree.sh" "$scratch/prefix"
