#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The any-order test (tests/tst_anyorder.cpp) at a million steps: the same 20 seeded sequences of
# every user action on the real window, with the same checks after every step, ten times as long
# as in CI. For reference it first runs CI's 100,000 steps in the same build, so the time of a
# step can be compared between the two.
# Usage: bench/anyorder.sh [SEED] [STEPS]   (default: a seed from the clock, 1,000,000 steps)
# A failure names the seed and the sequence; ZELTO_ANYORDER_SEED=<seed> replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}"
zelto_build >/dev/null

sequences=20 # as in the test
seed=${1:-$((${EPOCHREALTIME/./} % 4000000000))}
steps=${2:-1000000}
per=$((steps / sequences))
test=build/tests/tst_anyorder

run() # SEED|- STEPS-PER-SEQUENCE: prints the seconds taken
{
    local env=(QT_QPA_PLATFORM=offscreen ZELTO_ANYORDER_STEPS="$2") start end
    [ "$1" != - ] && env+=(ZELTO_ANYORDER_SEED="$1")
    start=${EPOCHREALTIME/./}
    if ! env "${env[@]}" "$test" >"$scratch/out" 2>&1; then
        grep -E 'FAIL|Loc:|ZELTO_ANYORDER_SEED' "$scratch/out" >&2 || cat "$scratch/out" >&2
        echo "FAILED (seed ${1/-/the test\'s own}, $2 steps a sequence)" >&2
        exit 1
    fi
    end=${EPOCHREALTIME/./}
    echo $(((end - start) / 1000))
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "Any-order test of $(git log -1 --format='%h %s'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
ci_ms=$(run - $((100000 / sequences)))
echo "reference  100,000 steps (CI: the test's own seed)   $((ci_ms / 1000)).$(printf '%03d' $((ci_ms % 1000))) s"
long_ms=$(run "$seed" "$per")
summary=$(grep -o 'QINFO.*' "$scratch/out" | sed 's/^QINFO *: *[^ ]* *//' | tail -n 1)
printf 'long       %s steps (%d sequences of %d), ZELTO_ANYORDER_SEED=%s   %d.%03d s\n' \
    "$((per * sequences))" "$sequences" "$per" "$seed" $((long_ms / 1000)) $((long_ms % 1000))
echo "time of a step: $(awk -v a="$long_ms" -v b="$ci_ms" -v n=$((per * sequences)) \
    'BEGIN { printf "%.1f us long, %.1f us in the reference, ratio %.2f", a * 1000 / n, b / 100, (a / n) / (b / 100000) }')"
echo "actions and outcomes: $summary"
