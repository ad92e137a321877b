#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/atspi-run.sh COMMAND [ARGS...]
# Runs COMMAND as on a desktop where a screen reader listens: a client of an X server of its own,
# in a D-Bus session of its own with the accessibility bus of at-spi2-core started in it, and Qt's
# accessibility switched on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). Returns COMMAND's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
if [ "$1" != --in-session ]; then
    command -v dbus-run-session >/dev/null || { echo "$0: dbus-run-session is missing (package dbus)" >&2; exit 1; }
    exec "$here/x11-run.sh" dbus-run-session -- "$here/atspi-run.sh" --in-session "$@"
fi
shift
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$0: $launcher is missing (package at-spi2-core, tools/setup.sh lists it)" >&2; exit 1; }
"$launcher" --launch-immediately &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true' EXIT
status=0
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
exit "$status"
