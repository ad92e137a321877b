#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}" "${ZELTO_TEST_PACKAGES[@]}"
zelto_build
ctest --test-dir build --output-on-failure -j "$(nproc)"
