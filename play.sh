#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}"
zelto_build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: start the game from a desktop session (or set DISPLAY)." >&2
    exit 1
fi
# The card pictures are read from ./cmagedeck/ under the working directory.
exec ./build/app/zelto
