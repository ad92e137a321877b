#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the C++ sources follow .clang-format; lists every difference and fails on any.
# Usage: tools/check-format.sh          check only
#        tools/check-format.sh --fix    rewrite the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_FORMAT_PACKAGES[@]}"

mode=(--dry-run --Werror) done=checked
[ "${1:-}" = --fix ] && mode=(-i) done=formatted

dirs=()
for dir in game timing toolkit ui app tools tests bench records; do
    [ -d "$dir" ] && dirs+=("$dir")
done
mapfile -d '' files < <(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "No C++ sources found" >&2; exit 1; }
clang-format-19 --style=file "${mode[@]}" "${files[@]}"
echo "clang-format-19: ${#files[@]} files $done"
