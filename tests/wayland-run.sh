#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/wayland-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a headless Weston of its own: the compositor gets a private
# XDG_RUNTIME_DIR (mode 700) and socket, and is stopped when COMMAND ends. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
command -v weston >/dev/null || { echo "$0: weston is not installed (tools/setup.sh lists it)" >&2; exit 1; }

source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
runtime=$ZELTO_SCRATCH
chmod 700 "$runtime"
socket=zelto-$$

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    --width=1024 --height=768 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
ZELTO_PIDS+=("$weston_pid")
zelto_wait_for_socket weston "$weston_pid" "$runtime/$socket" "$runtime/weston.log" 200 || exit 1

unset DISPLAY
status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
