#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One short real game under valgrind's memcheck: bench/soak/realplay.sh for SECONDS (default 90)
# with the program under valgrind, built with debug information in build-valgrind/. Fails on any
# memcheck error (an invalid read or write, a jump on an uninitialised value, a bad free) and on
# any definite leak not in bench/valgrind.supp; the summary of each kind is printed. The child that
# libdbus forks at start-up to run dbus-launch is not reported: its heap is a copy.
# Usage: bench/valgrind.sh [SECONDS]      ZELTO_VALGRIND_LOG=FILE keeps memcheck's report there
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}" "${ZELTO_SCREENSHOT_PACKAGES[@]}" "${ZELTO_VALGRIND_PACKAGES[@]}"
seconds=${1:-90}
cmake -S . -B build-valgrind -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-valgrind --target zelto_watched >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=${ZELTO_VALGRIND_LOG:-$scratch/memcheck.log}
memcheck=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
    --show-leak-kinds=definite --track-origins=yes --num-callers=30 --suppressions=bench/valgrind.supp
    --child-silent-after-fork=yes --gen-suppressions=all --log-file="$log")
status=0
ZELTO_SOAK_BUILD=build-valgrind ZELTO_SOAK_WRAPPER="${memcheck[*]}" bench/soak/realplay.sh "$seconds" || status=$?

echo "memcheck: $(grep -m1 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //')"
for kind in 'Invalid read' 'Invalid write' 'Invalid free' 'Mismatched free' 'Conditional jump' \
    'uninitialised value' 'definitely lost in'; do
    printf '  %-22s %d\n' "$kind" "$(grep -c "$kind" "$log" || true)"
done
sed -n 's/^==[0-9]*== *\(definitely lost\|indirectly lost\|possibly lost\|still reachable\|suppressed\):/  \1:/p' "$log"
if [ "$status" -ne 0 ]; then
    grep -v '^==[0-9]*== *$' "$log" | tail -n 80 >&2
    echo "FAILED" >&2
    exit 1
fi
