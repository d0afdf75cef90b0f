#!/bin/bash
# The habits the test command keeps: every tracked C++ source formatted as
# .clang-format says; the page's own JavaScript (web/js/) checked by
# TypeScript's checker against its types; and the static-analysis pass
# (.clang-tidy) over the rules, the design, the desktop edition and the
# site's pure parts with the compile commands of the native build in
# BUILD_DIR (./build), and over the page's front end and the site's writer,
# which build only with Emscripten, with those of the browser edition's
# build in WEB_DIR (./build-web; scripts/web.sh build writes it).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
WEB_DIR="${WEB_DIR:-$ROOT/build-web}"
cd "$ROOT"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "Checking the format of ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# Syntax, names that are not defined or never used, and types: the page's
# scripts with the DOM, the service worker with a worker's globals.
echo "Checking the page's JavaScript"
tsc -p web/js/tsconfig.json
tsc -p web/js/tsconfig.worker.json

mapfile -t analysed < <(git ls-files 'rules/*.cpp' 'design/*.cpp' 'desktop/*.cpp' 'web/site/*.cpp' |
  grep -v '^web/site/sitedata.cpp$')
mapfile -t page < <(git ls-files 'web/page/*.cpp' 'web/site/sitedata.cpp')
echo "Static analysis of $((${#analysed[@]} + ${#page[@]})) files"
printf '%s\n' "${analysed[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$BUILD_DIR" --quiet 2>/dev/null
# The page's front end as Emscripten compiles it: its target, system root
# and definitions (em++ --cflags), less the options for LLVM's back end,
# which the analysis does not run.
read -ra emscripten_flags < <(em++ --cflags)
emscripten_args=()
for ((i = 0; i < ${#emscripten_flags[@]}; ++i)); do
  if [[ "${emscripten_flags[i]}" == -mllvm ]]; then
    ((++i))
  else
    emscripten_args+=("--extra-arg=${emscripten_flags[i]}")
  fi
done
printf '%s\n' "${page[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$WEB_DIR/cmake" "${emscripten_args[@]}" --quiet 2>/dev/null
echo "Format, the JavaScript check and static analysis are clean"
