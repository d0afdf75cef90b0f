#!/bin/bash
# Installs what the game needs from Debian's archive (only what is missing),
# then configures and builds it in ./build. Sourced by play.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# To build and play.
PACKAGES=(
  g++ cmake make
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev zlib1g-dev
  fonts-noto-ui-core fonts-liberation2
)
# To run the tests as well: an X server and a real pointer and keyboard, a
# Wayland compositor and Qt's Wayland plugin, groff for the manual page,
# lintian for the package; and
# the Orca screen reader with its speech, a window manager and the Arabic
# locale sources for the test that plays by ear; Chromium with its WebDriver,
# Firefox ESR with a WebSocket client for its WebDriver BiDi, WebKitGTK's
# WebDriver with its MiniBrowser and Caddy to serve the site for the browser
# edition, NSS's certutil for a Chromium that trusts Caddy's own CA over
# HTTPS (scripts/web.sh installs what builds it, but runs after the test
# build is configured, which looks for all of these), rsync for the test
# that publishes one build over another (scripts/publish.sh);
# clang-format and clang-tidy for the format check and the static analysis,
# TypeScript's checker for the page's JavaScript; Java for the Nu HTML
# Checker and npm for the page's audit (tests/web/audit: Lighthouse wants
# Node.js 18.16 or later, which Debian 12's is; a Node.js that brings its
# own npm needs no other).
if [[ "${WITH_TESTS:-0}" == 1 ]]; then
  PACKAGES+=(xvfb xauth xdotool x11-xkb-utils desktop-file-utils appstream dpkg-dev lintian
            dbus-daemon at-spi2-core python3-pyatspi strace
            weston qt6-wayland groff-base
            orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox locales
            chromium chromium-driver python3-selenium
            firefox-esr python3-websockets webkit2gtk-driver caddy libnss3-tools rsync
            clang-format clang-tidy node-typescript git default-jre-headless)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

source "$ROOT/scripts/install-missing.sh"
install_missing "${PACKAGES[@]}"

# The audit's checkers at the versions its lock file pins, installed again
# only when the lock file has changed.
if [[ "${WITH_TESTS:-0}" == 1 ]]; then
  audit="$ROOT/tests/web/audit"
  if ! cmp -s "$audit/package-lock.json" "$audit/node_modules/.installed-lock.json"; then
    (cd "$audit" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$audit/package-lock.json" "$audit/node_modules/.installed-lock.json"
  fi
fi

cmake --preset default -S "$ROOT" -B "$BUILD_DIR" \
  -DBUILD_TESTING="$([[ "${WITH_TESTS:-0}" == 1 ]] && echo ON || echo OFF)" \
  -DPUZZLE_REQUIRE_X11_TESTS="$([[ "${WITH_TESTS:-0}" == 1 ]] && echo ON || echo OFF)" \
  -DPUZZLE_WEB_SITE="$([[ "${WITH_TESTS:-0}" == 1 ]] && echo "$ROOT/build-web/site")" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
