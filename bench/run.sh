#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a Release tree in ./build-bench when needed, then runs every benchmark from the repository
# root and prints all figures: offscreen, then again under Xvfb. The pace is measured three times on
# each platform: on the machine as it is, then under `stress-ng --cpu <cores>` with real-time priority
# allowed and with it refused. ZELTO_BENCH_XVFB=0 skips the Xvfb part, ZELTO_BENCH_STRESS=0 the
# rounds under load.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}" "${ZELTO_BENCH_PACKAGES[@]}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench >/dev/null

bin=build-bench/bench
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cores=$(nproc)

# Qt's offscreen plugin says on every window that it cannot propagate size hints: not news.
quiet() { "$@" 2> >(grep -v 'does not support propagateSizeHints' >&2); }

# Runs a command so that a request for real-time priority is refused: no RLIMIT_RTPRIO, and for
# root, who may always raise priority, no CAP_SYS_NICE either.
without_realtime() {
    if [ "$(id -u)" -eq 0 ]; then
        prlimit --rtprio=0:0 -- setpriv --bounding-set=-sys_nice --inh-caps=-sys_nice -- "$@"
    else
        prlimit --rtprio=0:0 -- "$@"
    fi
}

stress=""
stop_stress() {
    if [ -n "$stress" ]; then
        kill "$stress" 2>/dev/null || true
        wait "$stress" 2>/dev/null || true
        stress=""
    fi
}
# A CPU-bound worker on every core, for as long as the pace runs under load.
start_stress() {
    stress-ng --cpu "$cores" --timeout 900s --quiet &
    stress=$!
    sleep 2
}

xvfb="" xscratch=""
cleanup() {
    stop_stress
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$xscratch" ] && rm -rf "$xscratch"
}
trap cleanup EXIT

run_all() {
    echo "### Platform: $QT_QPA_PLATFORM"
    echo
    quiet "$bin/bench_pace"
    if [ "${ZELTO_BENCH_STRESS:-1}" != 0 ]; then
        start_stress
        ZELTO_BENCH_CONDITION="stress-ng --cpu $cores, real-time priority allowed" quiet "$bin/bench_pace"
        ZELTO_BENCH_CONDITION="stress-ng --cpu $cores, real-time priority refused" quiet without_realtime "$bin/bench_pace"
        stop_stress
    fi
    quiet "$bin/bench_startup"
    quiet "$bin/bench_cpu"
    quiet "$bin/bench_card"
    quiet "$bin/bench_press"
    quiet "$bin/bench_statistics"
    quiet "$bin/bench_reaction"
    quiet "$bin/bench_opponents"
}

echo "Benchmarks of $(git log -1 --format='%h %s'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "$cores cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

QT_QPA_PLATFORM=offscreen run_all
# The week of play in the results file: no window, the same on every platform.
"$bin/bench_records"
echo

# Cards as the screen shows them, under a headless GNOME compositor: locked to its frames, then on
# the pacer's deadlines alone (as before); then the CPU the game window takes there, both ways; then
# the reaction times against the compositor's onsets.
if [ "${ZELTO_BENCH_MUTTER:-1}" != 0 ] && command -v mutter >/dev/null; then
    echo "### Platform: headless mutter (Wayland)"
    echo
    for deadlines in 0 1; do
        ZELTO_PACE_ON_DEADLINES=$deadlines quiet tests/mutter-run.sh "$bin/bench_present"
    done
    for deadlines in 0 1; do
        echo "CPU, pacer $([ $deadlines = 0 ] && echo locked to frames || echo on deadlines):"
        ZELTO_PACE_ON_DEADLINES=$deadlines quiet tests/mutter-run.sh "$bin/bench_cpu"
    done
    quiet tests/mutter-run.sh "$bin/bench_reaction"
    echo
fi

# Whole rounds as the desktop showed them, ours against the literal port, measured by the witness
# preloaded into the benchmark alone: under headless mutter and Weston here, under Xvfb below.
witness=$PWD/build-bench/bench/libpresentwitness.so
witness_file=$(mktemp)
if [ "${ZELTO_BENCH_MUTTER:-1}" != 0 ] && command -v mutter >/dev/null; then
    ZELTO_BENCH_DESKTOP="headless mutter" ZELTO_WITNESS_FILE=$witness_file \
        quiet tests/mutter-run.sh env LD_PRELOAD="$witness" "$bin/bench_shown"
fi
if command -v weston >/dev/null; then
    ZELTO_BENCH_DESKTOP="headless Weston" ZELTO_WITNESS_FILE=$witness_file \
        quiet tests/wayland-run.sh env LD_PRELOAD="$witness" "$bin/bench_shown"
fi
rm -f "$witness_file"

if [ "${ZELTO_BENCH_XVFB:-1}" = 0 ] || ! command -v Xvfb >/dev/null; then
    echo "(Xvfb part skipped)"
    exit 0
fi
source tools/servers.sh
xscratch=$(mktemp -d)
zelto_start_xvfb "$xscratch" 1024x768x24 7
xvfb=$ZELTO_XVFB_PID
QT_QPA_PLATFORM=xcb run_all
ZELTO_BENCH_DESKTOP=Xvfb QT_QPA_PLATFORM=xcb quiet "$bin/bench_shown"
