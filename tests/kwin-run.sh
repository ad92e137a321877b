#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/kwin-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a KWin of its own on a virtual screen (ZELTO_SCREEN, default
# 1024x768), on a D-Bus session of its own, in a scratch folder of its own (tools/servers.sh: runtime
# folder, socket, caches; its home folder there too), removed once every process of the server has
# ended. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
for tool in kwin_wayland dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed (tools/setup.sh lists it)" >&2; exit 1; }
done
source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
mkdir "$ZELTO_SCRATCH/home"
socket=zelto-$$
size=${ZELTO_SCREEN:-1024x768}

# The packaged binary carries file capabilities, which a container refuses to run: a plain copy,
# still named kwin_wayland (under another name it does not find its Qt platform plugin).
mkdir "$ZELTO_SCRATCH/bin"
cp "$(command -v kwin_wayland)" "$ZELTO_SCRATCH/bin/kwin_wayland"

# dbus-run-session and all it starts make one process group (setsid), ended as one.
HOME=$ZELTO_SCRATCH/home GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 QT_QPA_PLATFORM= WAYLAND_DISPLAY= DISPLAY= \
    setsid dbus-run-session -- "$ZELTO_SCRATCH/bin/kwin_wayland" --virtual --width "${size%x*}" \
    --height "${size#*x}" --socket "$socket" --no-lockscreen >"$ZELTO_SCRATCH/kwin.log" 2>&1 &
ZELTO_GROUPS+=($!)
zelto_wait_for_socket kwin $! "$XDG_RUNTIME_DIR/$socket" "$ZELTO_SCRATCH/kwin.log" 300 || exit 1

unset DISPLAY
status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
