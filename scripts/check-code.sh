#!/bin/bash
# The habits the test command keeps: every tracked C++ source formatted as
# .clang-format says, and the static-analysis pass (.clang-tidy) over the
# rules, the design and the desktop edition, with the compile commands of
# the build in BUILD_DIR (./build).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
cd "$ROOT"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "Checking the format of ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

mapfile -t analysed < <(git ls-files 'rules/*.cpp' 'design/*.cpp' 'desktop/*.cpp')
echo "Static analysis of ${#analysed[@]} files"
printf '%s\n' "${analysed[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$BUILD_DIR" --quiet 2>/dev/null
echo "Format and static analysis are clean"
