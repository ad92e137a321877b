#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/x11-run.sh COMMAND [ARGS...]
# Runs COMMAND as a client of an X server of its own (Xvfb, with its own cookie), stopped when
# COMMAND ends. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed (tools/setup.sh lists it)" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelto-x11.XXXXXX")
xvfb_pid=
cleanup()
{
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
# A cookie of our own, as xvfb-run does; -noreset keeps the server when the last client leaves.
export XAUTHORITY=$scratch/Xauthority
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add ":$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
Xvfb ":$display" -screen 0 1024x768x24 -noreset -nolisten tcp -auth "$XAUTHORITY" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "/tmp/.X11-unix/X$display" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi

unset WAYLAND_DISPLAY
status=0
DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
