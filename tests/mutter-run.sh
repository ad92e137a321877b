#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/mutter-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a headless GNOME compositor (mutter) of its own, on a D-Bus
# session of its own, in a scratch folder of its own (tools/servers.sh: runtime folder, socket,
# caches), stopped when COMMAND ends. Its virtual screen is ZELTO_SCREEN (default 1024x768).
# Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
for tool in mutter dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed (tools/setup.sh lists it)" >&2; exit 1; }
done

source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
socket=zelto-$$

# No settings of the user's desktop, no accessibility bus: a compositor as a fresh session has it.
# dbus-run-session and all it starts make one process group (setsid), ended as one.
GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
    setsid dbus-run-session -- mutter --wayland --headless --no-x11 --virtual-monitor "${ZELTO_SCREEN:-1024x768}" \
    --wayland-display "$socket" >"$ZELTO_SCRATCH/mutter.log" 2>&1 &
ZELTO_GROUPS+=($!)
zelto_wait_for_socket mutter $! "$XDG_RUNTIME_DIR/$socket" "$ZELTO_SCRATCH/mutter.log" 300 || exit 1

unset DISPLAY
status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
