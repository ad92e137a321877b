#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a display answers, installs what is missing, builds the game (only the game) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

# display_problem: says nothing and succeeds when the game can reach a display; otherwise prints
# what is wrong. It runs before anything is installed or built, so it makes do with bash and perl,
# which every Debian system has.
display_problem()
{
    # Another platform chosen on purpose (offscreen, vnc, ...) is trusted as it is.
    case ${QT_QPA_PLATFORM:-} in '' | xcb* | wayland*) ;; *) return 1 ;; esac
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        local socket=$WAYLAND_DISPLAY
        [ "${socket#/}" != "$socket" ] || socket=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket
        [ -S "$socket" ] && return 1
        [ -n "${DISPLAY:-}" ] || { echo "WAYLAND_DISPLAY is $WAYLAND_DISPLAY, but there is no Wayland socket at $socket."; return 0; }
    fi
    if [ -z "${DISPLAY:-}" ]; then
        echo "No display found: start the game from a desktop session (or set DISPLAY)."
        return 0
    fi
    # DISPLAY is [host]:number[.screen]; without a host (or with "unix") the server listens on a
    # local socket, else on TCP port 6000 + number.
    local host=${DISPLAY%:*} number=${DISPLAY##*:}
    number=${number%%.*}
    if [[ ! $number =~ ^[0-9]+$ ]]; then
        echo "DISPLAY is '$DISPLAY', which names no X display (it looks like :0 or host:0)."
        return 0
    fi
    if [ -z "$host" ] || [ "$host" = unix ] || [ "${host#/}" != "$host" ]; then
        local path=/tmp/.X11-unix/X$number
        [ "${host#/}" = "$host" ] || path=$DISPLAY
        # Linux X servers also listen on an abstract socket of the same name.
        perl -MSocket -e 'for my $name ($ARGV[0], "\0$ARGV[0]") {
                socket(my $s, PF_UNIX, SOCK_STREAM, 0) or exit 2;
                exit 0 if connect($s, pack_sockaddr_un($name)); }
            exit 1' "$path" && return 1
    elif timeout 5 bash -c 'exec 3<>"/dev/tcp/$0/$1"' "$host" "$((6000 + number))" 2>/dev/null; then
        return 1
    fi
    echo "DISPLAY is $DISPLAY, but no X server answers there: start the game from a desktop session,"
    echo "or set DISPLAY to a running X server."
    return 0
}
if problem=$(display_problem); then
    echo "$problem" >&2
    exit 1
fi

source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}"
zelto_build_game
# The card pictures are read from ./cmagedeck/ under the working directory.
exec ./build/app/zelto
