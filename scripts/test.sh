#!/bin/bash
# Installs what is missing, builds with the tests and the browser edition's
# site, and runs every test: once on the normal hardened build (the browser
# tests among them), then once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
WITH_TESTS=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
bash "$ROOT/scripts/web.sh" build
(cd "$BUILD_DIR" && ctest --output-on-failure --timeout 900)

SANITIZE_DIR="${SANITIZE_DIR:-$ROOT/build-sanitize}"
cmake -S "$ROOT" -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DPUZZLE_SANITIZE=ON -DPUZZLE_REQUIRE_X11_TESTS=ON >/dev/null
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$SANITIZE_DIR" && ctest --output-on-failure --timeout 1800)
