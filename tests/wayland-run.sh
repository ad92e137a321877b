#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/wayland-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a headless Weston of its own, in a scratch folder of its own
# (tools/servers.sh: runtime folder, socket, caches), stopped when COMMAND ends. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
command -v weston >/dev/null || { echo "$0: weston is not installed (tools/setup.sh lists it)" >&2; exit 1; }

source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
socket=zelto-$$

# Weston and the clients it starts itself make one process group (setsid), ended as one.
setsid weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    --width=1024 --height=768 >"$ZELTO_SCRATCH/weston.log" 2>&1 &
ZELTO_GROUPS+=($!)
zelto_wait_for_socket weston $! "$XDG_RUNTIME_DIR/$socket" "$ZELTO_SCRATCH/weston.log" 200 || exit 1

unset DISPLAY
status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
