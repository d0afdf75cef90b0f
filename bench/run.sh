#!/bin/bash
# Builds and runs the benchmarks; prints a table of medians and ratios, each
# against a baseline measured in the same run. Usage:
#
#   bash bench/run.sh             # RUNS=9 start-ups, 5 x 10000 pours
#   RUNS=15 POUR_RUNS=9 bash bench/run.sh
#
# Needs: cmake, Qt 6 dev packages, xvfb, xauth, valgrind, sgt-puzzles.
# The build goes to $BENCH_BUILD_DIR (default /tmp/flask-puzzle-bench); the
# table is also written to $BENCH_BUILD_DIR/bench-table.md.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BENCH_BUILD_DIR:-/tmp/flask-puzzle-bench}
runs=${RUNS:-9}
pour_runs=${POUR_RUNS:-5}
presses=${PRESSES:-10000}
sgt=${SGT_GAME:-/usr/games/sgt-fifteen}

for tool in cmake Xvfb xauth valgrind callgrind_annotate "$sgt"; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool (apt-get install cmake xvfb xauth valgrind sgt-puzzles)" >&2
        exit 1
    }
done

echo "== building in $build" >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DPUZZLE_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target flask-puzzle bench_startup bench_barewindow \
    bench_pour >/dev/null
bin=$build/bench
out=$build/bench-raw.txt
: >"$out"

echo "== start-up and peak memory under Xvfb ($runs runs + 1 warm-up each)" >&2
# An X server of its own, as the tests use. No window manager: the windows
# map where they ask. GTK is kept off the accessibility bus so that
# sgt-puzzles does not wait on a D-Bus that is not there.
QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1 bash "$root/tests/with-x-server.sh" -screen 0 1280x1024x24 -- \
    "$bin/bench_startup" "$runs" \
    "bare:yellow:$bin/bench_barewindow" \
    "game:yellow:$build/flask-puzzle" \
    "barelabel:yellow:$bin/bench_barewindow:--arabic-label" \
    "sgt:mapped:$sgt" 2>/dev/null | tee -a "$out" | grep '^run' >&2

echo "== pour cost offscreen ($pour_runs runs x $presses presses)" >&2
"$bin/bench_pour" "$pour_runs" "$presses" 2>/dev/null | tee -a "$out" >&2

echo "== instructions per pour under callgrind ($presses presses)" >&2
if [ -f /usr/include/valgrind/callgrind.h ]; then
    collect=()
else
    collect=(--toggle-collect='*measuredPresses*')
fi
for subject in game button; do
    file=$build/callgrind.$subject
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no "${collect[@]}" \
        --callgrind-out-file="$file" "$bin/bench_pour" --callgrind "$subject" "$presses" \
        >/dev/null 2>&1
    # "totals:" sums every dump; older files only carry "summary:".
    total=$(awk '$1 == "totals:" { t = $2 } $1 == "summary:" && t == "" { s = $2 }
                 END { print (t != "" ? t : s) }' "$file")
    echo "ir $subject $total" | tee -a "$out" >&2
done

awk -v presses="$presses" -v runs="$runs" -v pour_runs="$pour_runs" '
    $1 == "median" { mapped[$2] = $3; painted[$2] = $4; peak[$2] = $5 }
    $1 == "pour"   { pour[$2] = $3 }
    $1 == "ir"     { ir[$2] = $3 / presses }
    function verdict(ok) { return ok ? "yes" : "**no**" }
    END {
        print "| measure | game | baseline | game / baseline | target | met |"
        print "|---|---:|---:|---:|---|---|"
        printf "| start to first painted frame, ms (Xvfb, median of %d) | %.1f | %.1f bare window | %.2fx | <= 1.15x | %s |\n",
            runs, painted["game"], painted["bare"], painted["game"] / painted["bare"],
            verdict(painted["game"] / painted["bare"] <= 1.15)
        printf "| start to first painted frame, ms | %.1f | %.1f bare window + one Arabic label | %.2fx | (reference) | |\n",
            painted["game"], painted["barelabel"], painted["game"] / painted["barelabel"]
        printf "| start to mapped window, ms | %.1f | %.1f sgt-fifteen | %.2fx | (reported) | |\n",
            mapped["game"], mapped["sgt"], mapped["game"] / mapped["sgt"]
        printf "| peak resident memory, MiB | %.1f | %.1f bare window | %+.1f MiB | <= +6 MiB | %s |\n",
            peak["game"], peak["bare"], peak["game"] - peak["bare"],
            verdict(peak["game"] - peak["bare"] <= 6)
        printf "| peak resident memory, MiB | %.1f | %.1f bare window + one Arabic label | %+.1f MiB | (reference) | |\n",
            peak["game"], peak["barelabel"], peak["game"] - peak["barelabel"]
        printf "| peak resident memory, MiB | %.1f | %.1f sgt-fifteen | %.2fx | (reported) | |\n",
            peak["game"], peak["sgt"], peak["game"] / peak["sgt"]
        printf "| one pour, click(), us (median of %d runs of %d) | %.2f | %.2f bare QPushButton, empty slot | %.1fx | <= 20 us | %s |\n",
            pour_runs, presses, pour["game"], pour["button"], pour["game"] / pour["button"],
            verdict(pour["game"] <= 20)
        printf "| one pour + its repaint (processEvents), us | %.2f | %.2f same for the button | %.1fx | (reported) | |\n",
            pour["game+paint"], pour["button+paint"], pour["game+paint"] / pour["button+paint"]
        printf "| instructions per pour (callgrind, %d presses) | %.0f | %.0f bare QPushButton | %.1fx | (reported) | |\n",
            presses, ir["game"], ir["button"], ir["game"] / ir["button"]
    }' "$out" | tee "$build/bench-table.md"
