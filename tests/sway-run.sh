#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/sway-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a sway of its own (wlroots' headless back end, one output of
# ZELTO_SCREEN, default 1024x768, no Xwayland, no bar). sway refuses to run as root: as root it runs
# as the unprivileged user nobody, its folders in a scratch folder of that user's, and COMMAND
# reaches its socket by path. The scratch folder is removed once every process of the server has
# ended. Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
command -v sway >/dev/null || { echo "$0: sway is not installed (tools/setup.sh lists it)" >&2; exit 1; }
source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
mkdir "$ZELTO_SCRATCH/home"
size=${ZELTO_SCREEN:-1024x768}
config=$ZELTO_SCRATCH/config/sway.conf
cat >"$config" <<CONFIG
xwayland disable
output * resolution $size
CONFIG
drop=()
if [ "$(id -u)" -eq 0 ]; then
    drop=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chown -R "$(id -u nobody):$(id -g nobody)" "$ZELTO_SCRATCH"
fi

HOME=$ZELTO_SCRATCH/home WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WAYLAND_DISPLAY= DISPLAY= \
    setsid "${drop[@]}" sway -c "$config" >"$ZELTO_SCRATCH/sway.log" 2>&1 &
sway_pid=$!
ZELTO_GROUPS+=("$sway_pid")
# sway names its socket itself: the first wayland-N it could take.
socket=""
for _ in $(seq 300); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -print -quit)
    [ -n "$socket" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$socket" ]; then
    echo "$0: sway did not start:" >&2
    cat "$ZELTO_SCRATCH/sway.log" >&2
    exit 1
fi

unset DISPLAY
mkdir -m 700 "$ZELTO_SCRATCH/client" # the runtime folder of COMMAND's user
status=0
XDG_RUNTIME_DIR=$ZELTO_SCRATCH/client WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
