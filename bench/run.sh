#!/usr/bin/env bash
# Builds a Release tree in ./build-bench when needed, then runs every benchmark from the repository
# root and prints all figures: offscreen, then CPU, start-up and pace again under Xvfb when it is there.
# ZELTO_BENCH_XVFB=0 skips the Xvfb part.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench >/dev/null

bin=build-bench/bench
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# Qt's offscreen plugin says on every window that it cannot propagate size hints: not news.
quiet() { "$@" 2> >(grep -v 'does not support propagateSizeHints' >&2); }

run_all() {
    echo "### Platform: $QT_QPA_PLATFORM"
    echo
    quiet "$bin/bench_pace"
    quiet "$bin/bench_startup"
    quiet "$bin/bench_cpu"
    quiet "$bin/bench_card"
    quiet "$bin/bench_press"
}

echo "Benchmarks of $(git log -1 --format='%h %s'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

QT_QPA_PLATFORM=offscreen run_all

if [ "${ZELTO_BENCH_XVFB:-1}" = 0 ] || ! command -v Xvfb >/dev/null; then
    echo "(Xvfb part skipped)"
    exit 0
fi
display=7
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
DISPLAY=":$display" QT_QPA_PLATFORM=xcb run_all
