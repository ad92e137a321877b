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
here=$(dirname "$0")
source "$here/../tools/servers.sh"
source "$here/server-home.sh"
zelto_scratch_with_cleanup
drop=()
owner=""
if [ "$(id -u)" -eq 0 ]; then
    owner=$(id -u nobody)
    drop=(setpriv --reuid="$owner" --regid="$(id -g nobody)" --clear-groups)
    chown "$owner" "$ZELTO_SCRATCH"
fi
zelto_server_home "$ZELTO_SCRATCH/sway" "$owner"
runtime=$ZELTO_SCRATCH/sway/runtime
size=${ZELTO_SCREEN:-1024x768}
config=$ZELTO_SCRATCH/sway/config/sway.conf
cat >"$config" <<CONFIG
xwayland disable
output * resolution $size
CONFIG

env "${ZELTO_SERVER_ENV[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WAYLAND_DISPLAY= DISPLAY= \
    setsid "${drop[@]}" sway -c "$config" >"$ZELTO_SCRATCH/sway.log" 2>&1 &
sway_pid=$!
stop_session() {
    zelto_stop_group "$sway_pid"
    zelto_cleanup
}
trap stop_session EXIT
# sway names its socket itself: the first wayland-N it could take.
socket=""
for _ in $(seq 300); do
    socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -print -quit)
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
mkdir -m 700 "$ZELTO_SCRATCH/client"
status=0
XDG_RUNTIME_DIR=$ZELTO_SCRATCH/client WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
