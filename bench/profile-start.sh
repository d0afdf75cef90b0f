#!/bin/bash
# Counts the instructions of one start, thread by thread, with callgrind:
# the game, and the bare window with one Arabic label, each on an X server
# and a session bus of its own and ended once it idles. Prints each thread's
# total and, for the game's main thread, what the start spends on.
#
#   bash bench/profile-start.sh [BUILD_DIR]
#
# BUILD_DIR is a build made by bench/run.sh (default /tmp/flask-puzzle-bench).
# The callgrind files stay in BUILD_DIR/profile-start/. Needs valgrind,
# xvfb, xauth, dbus-daemon.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${1:-${BENCH_BUILD_DIR:-/tmp/flask-puzzle-bench}}
out=$build/profile-start
seconds=${SECONDS_TO_IDLE:-8}
mkdir -p "$out"
rm -f "$out"/callgrind.*

profile() { # NAME PROGRAM [ARGUMENT]
    local name=$1
    shift
    QT_QPA_PLATFORM=xcb dbus-run-session -- \
        bash "$root/tests/with-x-server.sh" -screen 0 1280x1024x24 -- \
        bash -c 'valgrind --tool=callgrind --separate-threads=yes \
                     --callgrind-out-file="$0" "$@" >/dev/null 2>&1 &
                 sleep '"$seconds"'; kill -TERM $!; wait $! || true' \
        "$out/callgrind.$name" "$@" 2>/dev/null
    for file in "$out/callgrind.$name"-*; do
        printf '%-10s thread %s: %13s instructions\n' "$name" "${file##*-}" \
            "$(awk '$1 == "totals:" { print $2 }' "$file")"
    done
}

# "1,234 (5.6%)  file:Class::function(arguments) [object]" -> "1,234  Class::function"
tidy() {
    awk '{ count = $1; name = $0
           sub(/^ *[0-9,]+ \([ 0-9.]+%\) +/, "", name); sub(/ \[[^]]*\]$/, "", name)
           sub(/^[^:]*:/, "", name); sub(/\(.*$/, "", name)
           if (!seen[name]++) printf "%14s  %s\n", count, name }'
}

profile game "$build/flask-puzzle"
profile barelabel "$build/bench/bench_barewindow" --arabic-label

echo
echo "The game's main thread, inclusive instructions:"
callgrind_annotate --inclusive=yes --auto=no "$out/callgrind.game-01" 2>/dev/null |
    grep -E ':(_dl_start|QApplication::QApplication\(|PuzzleWindow::PuzzleWindow|PuzzleWindow::setTexts|QWidget::show\(\)|QWidgetRepaintManager::paintAndFlush|QFontconfigDatabase::setupFontEngine|hb_shape_full|QFontEngineFT::loadGlyph\()|PROGRAM TOTALS' |
    tidy
echo
echo "The game's start-up thread:"
callgrind_annotate --inclusive=yes --auto=no "$out/callgrind.game-02" 2>/dev/null |
    grep -E ':(FcInit |QFontconfigDatabase::populateFontDatabase)|PROGRAM TOTALS' |
    tidy
