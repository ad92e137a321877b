#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/x11-run.sh COMMAND [ARGS...]
# Runs COMMAND as a client of an X server of its own (Xvfb, with its own cookie), stopped when
# COMMAND ends. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed (tools/setup.sh lists it)" >&2; exit 1; }

source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
zelto_start_xvfb "$ZELTO_SCRATCH" || exit 1

unset WAYLAND_DISPLAY
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
