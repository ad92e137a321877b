#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the set-up of ./play.sh (or of ./test.sh) would install on this system, as apt counts it:
# packages, download and disk space. Installs nothing: apt-get is asked and answers no.
# Usage: tools/footprint.sh [play|test]      (as root, after apt-get update; on a fresh system:
#        tools/fresh-check.sh 13 bash -c 'apt-get update -qq && tools/footprint.sh play')
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
packages=("${ZELTO_PACKAGES[@]}")
case ${1:-play} in
play) ;;
test) packages+=("${ZELTO_TEST_PACKAGES[@]}") ;;
*) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac
# An empty folder for the downloads, so that apt counts every package, also those it has kept.
archives=$(mktemp -d)
trap 'rm -rf "$archives"' EXIT
mkdir "$archives/partial"
said=$(LC_ALL=C apt-get install -o Dir::Cache::Archives="$archives" --no-install-recommends --assume-no "${packages[@]}" 2>&1 || true)
# apt 2 says "N upgraded, N newly installed", "Need to get N MB", "After this operation, N MB";
# apt 3 says "Upgrading: N, Installing: N", "Download size: N MB", "Space needed: N MB".
new=$(sed -n 's/.* \([0-9][0-9]*\) newly installed.*/\1/p; s/.*Installing: \([0-9][0-9]*\).*/\1/p' <<<"$said" | head -1)
upgraded=$(sed -n 's/^\([0-9][0-9]*\) upgraded.*/\1/p; s/.*Upgrading: \([0-9][0-9]*\).*/\1/p' <<<"$said" | head -1)
download=$(sed -n 's/^Need to get \([0-9.,]* [kMG]B\).*/\1/p; s/.*Download size: \([0-9.,]* [kMG]B\).*/\1/p' <<<"$said" | head -1)
disk=$(sed -n 's/^After this operation, \([0-9.,]* [kMG]B\).*/\1/p; s/.*Space needed: \([0-9.,]* [kMG]B\).*/\1/p' <<<"$said" | head -1)
if [ -z "$new" ]; then
    echo "$said" >&2
    echo "apt's answer was not understood" >&2
    exit 1
fi
llvm=$(LC_ALL=C apt-get install -s --no-install-recommends "${packages[@]}" 2>/dev/null |
    sed -n 's/^Inst \(lib\(llvm\|clang\)[^ ]*\) .*/\1/p' | tr '\n' ' ')
echo "${1:-play}: $new packages to install (and ${upgraded:-0} to upgrade), ${download:-0 B} to download, ${disk:-0 B} on disk"
echo "  LLVM and clang among them: ${llvm:-none}"
