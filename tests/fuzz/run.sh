#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the reading of a card picture: ReadPictureFile on any bytes, under libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer (CMake preset fuzz, built in build-fuzz/).
# Seeds: the hand-made broken pictures in tests/fuzz/corpus/ and the cards in cmagedeck/; what the
# fuzzer learns on the way stays in a scratch folder. A finding (crash, leak, timeout, memory) is
# copied into tests/fuzz/corpus/ as a regression case, to be committed with its fix, and fails.
#
# Usage: tests/fuzz/run.sh [SECONDS]    fuzz for SECONDS (default 60)
#        tests/fuzz/run.sh --corpus     write the hand-made seeds again (from cmagedeck/101.png)
#        tests/fuzz/run.sh --replay     run every seed once, without fuzzing
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}"
zelto_install_fuzz_packages
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset fuzz -DZELTO_WERROR="$werror" >/dev/null
cmake --build --preset fuzz >/dev/null

bin=build-fuzz/tests/fuzz
corpus=tests/fuzz/corpus
if [ "${1:-}" = --corpus ]; then
    find "$corpus" -maxdepth 1 -type f ! -name 'crash-*' ! -name 'leak-*' ! -name 'timeout-*' ! -name 'oom-*' -delete
    exec "$bin/makecorpus" cmagedeck/101.png "$corpus"
fi
if [ "${1:-}" = --replay ]; then
    exec "$bin/fuzz_picturefile" -runs=0 -close_fd_mask=2 "$corpus" cmagedeck
fi
seconds=${1:-60}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/learnt"
# libpng and Qt warn on stderr about every broken picture; -close_fd_mask=2 keeps them out of the
# log (libFuzzer's own reports still come). Replay a finding with: build-fuzz/tests/fuzz/fuzz_picturefile FILE
# Each input is written to a file; in memory (/dev/shm) that is ten times faster than on a disk.
fuzz_tmp=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && fuzz_tmp=/dev/shm
status=0
TMPDIR=$fuzz_tmp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin/fuzz_picturefile" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$scratch/" \
    "$scratch/learnt" "$corpus" cmagedeck >"$scratch/log" 2>&1 || status=$?

findings=()
for file in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-* "$scratch"/slow-unit-*; do
    [ -e "$file" ] || continue
    cp "$file" "$corpus/"
    findings+=("$corpus/$(basename "$file")")
done
stat() { sed -n "s/^stat::$1: *//p" "$scratch/log" | tail -n 1; }
runs=$(stat number_of_executed_units)
speed=$(stat average_exec_per_sec)
echo "Fuzzed ReadPictureFile for $seconds s: ${runs:-?} executions, ${speed:-?} a second," \
    "$(find "$scratch/learnt" -type f | wc -l) new inputs, peak $(stat peak_rss_mb) MB"
if [ "$status" -ne 0 ] || [ ${#findings[@]} -gt 0 ]; then
    grep -v '^#[0-9]' "$scratch/log" | tail -n 60 >&2
    echo "FAILED (status $status); kept as regression cases: ${findings[*]:-none}" >&2
    exit 1
fi
