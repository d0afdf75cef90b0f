#!/bin/bash
# Installs what is missing, builds with the tests, and runs every test.
set -euo pipefail
WITH_TESTS=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 600
