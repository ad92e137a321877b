#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/gnome-shell-run.sh COMMAND [ARGS...]
# Runs COMMAND as a Wayland client of a real GNOME Shell of its own, headless on a virtual screen
# (ZELTO_SCREEN, default 1280x800), out of its overview. Shell and COMMAND share a D-Bus session of
# their own (DBUS_SESSION_BUS_ADDRESS), where the shell answers org.gnome.Shell.Eval and
# org.gnome.Shell.Screenshot: a user extension of the scratch home puts it in unsafe mode.
# In a container the shell needs two things mended, both inside a mount namespace of this script's
# own, so root only: an empty /run/systemd (it takes seats there as a sign of logind) and a system
# bus (a dbus-daemon on an empty /run/dbus). The scratch folder (tools/servers.sh: runtime folder,
# socket, caches, settings; the shell's home folder there too) is removed once every process has
# ended. Returns COMMAND's status; 77 when it cannot run here (not root).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
for tool in gnome-shell dbus-daemon gsettings gdbus unshare; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed (tools/setup.sh lists it)" >&2; exit 1; }
done
if [ -z "${ZELTO_SHELL_NAMESPACE:-}" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "$0: a mount namespace of its own needs root" >&2; exit 77; }
    ZELTO_SHELL_NAMESPACE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi
source "$(dirname "$0")/../tools/servers.sh"
zelto_scratch_with_cleanup
mkdir "$ZELTO_SCRATCH/home"
socket=zelto-$$
size=${ZELTO_SCREEN:-1280x800}

# Only this namespace sees these.
[ -d /run/systemd ] && mount -t tmpfs tmpfs /run/systemd
mkdir -p /run/dbus
mount -t tmpfs tmpfs /run/dbus
ZELTO_PIDS+=("$(dbus-daemon --system --fork --print-pid)")

# The extension that opens Eval and Screenshot, in the form this shell's version loads.
version=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
uuid=unsafe-mode@tests.zelto
extension=$XDG_DATA_HOME/gnome-shell/extensions/$uuid
mkdir -p "$extension"
printf '{"uuid": "%s", "name": "Unsafe mode", "description": "Test harness", "shell-version": ["%s"]}\n' \
    "$uuid" "$version" >"$extension/metadata.json"
if [ "$version" -ge 45 ]; then
    cat >"$extension/extension.js" <<'JS'
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
export default class UnsafeMode extends Extension {
    enable() { global.context.unsafe_mode = true; }
    disable() { global.context.unsafe_mode = false; }
}
JS
else
    cat >"$extension/extension.js" <<'JS'
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
JS
fi

# Settings in a key file of the scratch folder, written before the shell starts.
settings=(HOME="$ZELTO_SCRATCH/home" GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1)
env "${settings[@]}" gsettings set org.gnome.shell enabled-extensions "['$uuid']"
env "${settings[@]}" gsettings set org.gnome.shell disable-extension-version-validation true
env "${settings[@]}" gsettings set org.gnome.desktop.interface enable-animations false

bus=unix:path=$XDG_RUNTIME_DIR/bus
env "${settings[@]}" WAYLAND_DISPLAY= DISPLAY= setsid bash -c '
    dbus-daemon --session --nofork --address="$1" &
    for _ in $(seq 200); do [ -S "${1#unix:path=}" ] && break; sleep 0.05; done
    DBUS_SESSION_BUS_ADDRESS=$1 exec gnome-shell --wayland --headless --no-x11 --virtual-monitor "$2" \
        --wayland-display "$3"' shell "$bus" "$size" "$socket" >"$ZELTO_SCRATCH/shell.log" 2>&1 &
shell_pid=$!
ZELTO_GROUPS+=("$shell_pid")
zelto_wait_for_socket gnome-shell "$shell_pid" "$XDG_RUNTIME_DIR/$socket" "$ZELTO_SCRATCH/shell.log" 600 || exit 1

# Ready once its extension answers and it has started up: then out of the overview it starts in.
export DBUS_SESSION_BUS_ADDRESS=$bus
ready=""
for _ in $(seq 300); do
    if gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        'if (!Main.layoutManager._startingUp) Main.overview.hide(); !Main.layoutManager._startingUp && !Main.overview.visible' \
        2>/dev/null | grep -q "(true, 'true')"; then
        ready=1
        break
    fi
    kill -0 "$shell_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "$0: gnome-shell did not answer Eval:" >&2
    cat "$ZELTO_SCRATCH/shell.log" >&2
    exit 1
fi

unset DISPLAY
status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
