#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/mutter-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a headless GNOME compositor (mutter) of its own (its monitor
# ZELTO_MUTTER_MONITOR, 1024x768 unless set), on a D-Bus
# session of its own: the compositor gets a private XDG_RUNTIME_DIR (mode 700) and socket, and is
# stopped when COMMAND ends. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
for tool in mutter dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed (tools/setup.sh lists it)" >&2; exit 1; }
done

source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
runtime=$ZELTO_SCRATCH
chmod 700 "$runtime"
socket=zelto-$$

# No settings of the user's desktop, no accessibility bus: a compositor as a fresh session has it.
XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config XDG_DATA_HOME=$runtime/data \
    GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
    setsid dbus-run-session -- mutter --wayland --headless --no-x11 --virtual-monitor "${ZELTO_MUTTER_MONITOR:-1024x768}" \
    --wayland-display "$socket" >"$runtime/mutter.log" 2>&1 &
mutter_pid=$!
ZELTO_PIDS+=("$mutter_pid")
stop_session() {
    # dbus-run-session and its mutter, as one process group (setsid above).
    kill -- -"$mutter_pid" 2>/dev/null || true
    wait "$mutter_pid" 2>/dev/null || true
    zelto_cleanup
}
trap stop_session EXIT
zelto_wait_for_socket mutter "$mutter_pid" "$runtime/$socket" "$runtime/mutter.log" 300 || exit 1

unset DISPLAY
status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
