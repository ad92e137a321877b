#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/x11-wm-run.sh WIDTHxHEIGHT SCALE COMMAND [ARGS...]
# Runs COMMAND as a client of an X server of its own (Xvfb at that screen size) with a window
# manager (openbox, which frames, places and stacks windows as a desktop does), at the desktop
# scale SCALE (QT_SCALE_FACTOR). Both are stopped when COMMAND ends. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 2 ] || { echo "usage: $0 WIDTHxHEIGHT SCALE COMMAND [ARGS...]" >&2; exit 2; }
size=$1 scale=$2
shift 2
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed (tools/setup.sh lists it)" >&2; exit 1; }
done

source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
# Runs of this script in parallel (ctest -j) start their search for a free display apart, so that
# two servers do not race for the same one.
zelto_start_xvfb "$ZELTO_SCRATCH" "${size}x24" $((200 + $$ % 600)) || exit 1

# The window manager with its stock configuration, none of the user's (the XDG folders are the
# scratch folder's).
openbox --sm-disable >"$ZELTO_SCRATCH/openbox.log" 2>&1 &
ZELTO_PIDS+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$ZELTO_SCRATCH/openbox.log" >&2; exit 1; }

unset WAYLAND_DISPLAY
status=0
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$@" || status=$?
exit "$status"
