#!/bin/bash
# Builds and runs the benchmarks; prints a table of medians and ratios, each
# against a baseline measured in the same run. Usage:
#
#   bash bench/run.sh                 # RUNS=9 start-ups, 9 x 10000 pours
#   RUNS=15 POUR_RUNS=9 bash bench/run.sh
#   BEFORE=<git ref> bash bench/run.sh   # also the game as it was at <ref>,
#                                        # run in turn with today's
#
# Needs: cmake, Qt 6 dev packages, libx11-dev, libxdamage-dev, xvfb, xauth, dbus-daemon
# (dbus-run-session), valgrind, sgt-puzzles.
# The build goes to $BENCH_BUILD_DIR (default /tmp/flask-puzzle-bench), the
# one of BEFORE to $BENCH_BUILD_DIR-before; the table is also written to
# $BENCH_BUILD_DIR/bench-table.md.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BENCH_BUILD_DIR:-/tmp/flask-puzzle-bench}
runs=${RUNS:-9}
pour_runs=${POUR_RUNS:-9}
presses=${PRESSES:-10000}
paint_presses=${PAINT_PRESSES:-2000}
sgt=${SGT_GAME:-/usr/games/sgt-fifteen}
before=${BEFORE:-}

for tool in cmake Xvfb xauth dbus-run-session valgrind callgrind_annotate "$sgt"; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool (apt-get install cmake xvfb xauth dbus-daemon valgrind sgt-puzzles)" >&2
        exit 1
    }
done

configure_and_build() { # SOURCE BUILD
    # An older tree (BEFORE) may predate the presets.
    if [[ -f $1/CMakePresets.json ]]; then
        cmake --preset bench -S "$1" -B "$2" >/dev/null
    else
        cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
            -DPUZZLE_BENCH=ON >/dev/null
    fi
    cmake --build "$2" -j"$(nproc)" --target flask-puzzle bench_startup bench_barewindow \
        bench_pour >/dev/null
}

echo "== building in $build" >&2
configure_and_build "$root" "$build"
bin=$build/bench
out=$build/bench-raw.txt
: >"$out"

before_build=$build-before
if [[ -n $before ]]; then
    echo "== building $before in $before_build" >&2
    rm -rf "$before_build-source"
    mkdir -p "$before_build-source"
    git -C "$root" archive "$before" | tar -x -C "$before_build-source"
    configure_and_build "$before_build-source" "$before_build"
fi

echo "== start-up and peak memory under Xvfb ($runs runs + 1 warm-up each)" >&2
programs=("bare:yellow:$bin/bench_barewindow"
          "game:yellow:$build/flask-puzzle"
          "barelabel:yellow:$bin/bench_barewindow:--arabic-label"
          "sgt:mapped:$sgt")
[[ -n $before ]] && programs+=("before:yellow:$before_build/flask-puzzle")
# An X server of their own, as the tests use, with no window manager: the
# windows map where they ask. A session bus of their own, as in any desktop
# session: Qt's accessibility bridge connects to it before the first frame.
# Without one, libdbus would start a bus for each program where dbus-x11 is
# installed, and fail at once where it is not. GTK is kept off the
# accessibility bus, which is not there.
QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1 dbus-run-session -- \
    bash "$root/tests/with-x-server.sh" -screen 0 1280x1024x24 -- \
    "$bin/bench_startup" "$runs" "${programs[@]}" 2>/dev/null | tee -a "$out" | grep '^run' >&2

echo "== pour cost offscreen ($pour_runs runs x $presses presses)" >&2
# One run of each build in turn, so that drift hits both alike.
for ((run = 0; run < pour_runs; ++run)); do
    "$bin/bench_pour" 1 "$presses" 2>/dev/null | tee -a "$out" >&2
    if [[ -n $before ]]; then
        "$before_build/bench/bench_pour" 1 "$presses" 2>/dev/null | grep '^pour game' |
            sed 's/^pour game/pour before/' | tee -a "$out" >&2
    fi
done

echo "== instructions per pour under callgrind" >&2
if [ -f /usr/include/valgrind/callgrind.h ]; then
    collect=()
else
    collect=(--toggle-collect='*measuredPresses*')
fi
count() { # NAME BENCH_POUR SUBJECT PRESSES
    local file=$build/callgrind.$1
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no "${collect[@]}" \
        --callgrind-out-file="$file" "$2" --callgrind "$3" "$4" >/dev/null 2>&1
    # "totals:" sums every dump; older files only carry "summary:".
    local total
    total=$(awk '$1 == "totals:" { t = $2 } $1 == "summary:" && t == "" { s = $2 }
                 END { print (t != "" ? t : s) }' "$file")
    echo "ir $1 $((total / $4))" | tee -a "$out" >&2
}
count game "$bin/bench_pour" game "$presses"
count button "$bin/bench_pour" button "$presses"
count game+paint "$bin/bench_pour" game+paint "$paint_presses"
count button+paint "$bin/bench_pour" button+paint "$paint_presses"
if [[ -n $before ]]; then
    count before+paint "$before_build/bench/bench_pour" game+paint "$paint_presses"
fi

awk -v presses="$presses" -v paint_presses="$paint_presses" -v runs="$runs" \
    -v pour_runs="$pour_runs" -v before="$before" '
    function median(list, n,    i, j, t, v) {
        for (i = 1; i <= n; ++i) v[i] = list[i]
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    $1 == "median" { mapped[$2] = $3; painted[$2] = $4; peak[$2] = $5 }
    $1 == "pour"   { times[$2, ++count[$2]] = $3 }
    $1 == "ir"     { ir[$2] = $3 }
    function pour(name,    i, list) {
        for (i = 1; i <= count[name]; ++i) list[i] = times[name, i]
        return median(list, count[name])
    }
    function verdict(ok) { return ok ? "yes" : "**no**" }
    END {
        print "| measure | game | baseline | game / baseline | target | met |"
        print "|---|---:|---:|---:|---|---|"
        printf "| start to first painted frame, ms (Xvfb, median of %d) | %.1f | %.1f bare window + one Arabic label | %.2fx | <= 1.10x | %s |\n",
            runs, painted["game"], painted["barelabel"], painted["game"] / painted["barelabel"],
            verdict(painted["game"] / painted["barelabel"] <= 1.10)
        printf "| start to first painted frame, ms | %.1f | %.1f sgt-fifteen (mapped) | %.2fx | <= 0.85x | %s |\n",
            painted["game"], mapped["sgt"], painted["game"] / mapped["sgt"],
            verdict(painted["game"] / mapped["sgt"] <= 0.85)
        printf "| start to first painted frame, ms | %.1f | %.1f bare window | %.2fx | (reference) | |\n",
            painted["game"], painted["bare"], painted["game"] / painted["bare"]
        if (before != "")
            printf "| start to first painted frame, ms | %.1f | %.1f the game at %s | %.2fx | (reported) | |\n",
                painted["game"], painted["before"], before, painted["game"] / painted["before"]
        printf "| start to mapped window, ms | %.1f | %.1f sgt-fifteen | %.2fx | (reported) | |\n",
            mapped["game"], mapped["sgt"], mapped["game"] / mapped["sgt"]
        printf "| peak resident memory, MiB | %.1f | %.1f bare window + one Arabic label | %+.1f MiB | <= +4 MiB | %s |\n",
            peak["game"], peak["barelabel"], peak["game"] - peak["barelabel"],
            verdict(peak["game"] - peak["barelabel"] <= 4)
        printf "| peak resident memory, MiB | %.1f | %.1f bare window | %+.1f MiB | (reference) | |\n",
            peak["game"], peak["bare"], peak["game"] - peak["bare"]
        if (before != "")
            printf "| peak resident memory, MiB | %.1f | %.1f the game at %s | %+.1f MiB | (reported) | |\n",
                peak["game"], peak["before"], before, peak["game"] - peak["before"]
        printf "| one pour, click(), us (median of %d runs of %d) | %.2f | %.2f bare QPushButton, empty slot | %.1fx | <= 20 us | %s |\n",
            pour_runs, presses, pour("game"), pour("button"), pour("game") / pour("button"),
            verdict(pour("game") <= 20)
        if (before != "")
            printf "| one pour + its repaint (processEvents), us | %.2f | %.2f the game at %s | %.2fx | (reported) | |\n",
                pour("game+paint"), pour("before+paint"), before,
                pour("game+paint") / pour("before+paint")
        printf "| one pour + its repaint (processEvents), us | %.2f | %.2f same for the button | %.1fx | (reported) | |\n",
            pour("game+paint"), pour("button+paint"), pour("game+paint") / pour("button+paint")
        printf "| instructions per pour (callgrind, %d presses) | %.0f | %.0f bare QPushButton | %.1fx | (reported) | |\n",
            presses, ir["game"], ir["button"], ir["game"] / ir["button"]
        if (before != "")
            printf "| instructions per pour + repaint (callgrind, %d presses) | %.0f | %.0f the game at %s | %.2fx | (reported) | |\n",
                paint_presses, ir["game+paint"], ir["before+paint"], before, ir["game+paint"] / ir["before+paint"]
        printf "| instructions per pour + repaint (callgrind, %d presses) | %.0f | %.0f same for the button | %.1fx | (reported) | |\n",
            paint_presses, ir["game+paint"], ir["button+paint"], ir["game+paint"] / ir["button+paint"]
    }' "$out" | tee "$build/bench-table.md"
