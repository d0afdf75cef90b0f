#!/bin/bash
# Installs what is missing, checks the format, builds with the tests and the
# browser edition's site (warnings are errors in every build), runs the
# static analysis and every test: once on the normal hardened build (the
# browser tests among them), then once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
WITH_TESTS=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
bash "$ROOT/scripts/web.sh" build
BUILD_DIR="$BUILD_DIR" bash "$ROOT/scripts/check-code.sh"
(cd "$BUILD_DIR" && ctest --output-on-failure --timeout 900)

SANITIZE_DIR="${SANITIZE_DIR:-$ROOT/build-sanitize}"
cmake --preset sanitize -S "$ROOT" -B "$SANITIZE_DIR" >/dev/null
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$SANITIZE_DIR" && ctest --output-on-failure --timeout 1800)
