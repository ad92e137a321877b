#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command of the repository on a fresh minimal Debian system (debootstrap's minbase plus git),
# as a new user would: the committed HEAD is cloned into it and the command runs there, as root, in a
# chroot, with /tmp in memory (a tmpfs) as on a default Debian 13. The system is thrown away
# afterwards; its base is kept as a tarball for the next run.
#
# Usage: tools/fresh-check.sh [--display] RELEASE COMMAND...
#   RELEASE     bookworm or 12, trixie or 13
#   --display   give the chroot an X server (Xvfb, run here): the check passes once the game's window
#               shows; it is then photographed into .cache/fresh/RELEASE-window.png and closed
# Examples: tools/fresh-check.sh 13 ./test.sh
#           tools/fresh-check.sh 12 .ci/run
#           tools/fresh-check.sh --display 13 ./play.sh
#           tools/fresh-check.sh 13 ./play.sh      (no display: must stop at once with a message)
# The Debian archive is reached through the mirror this machine's apt uses. The base tarball is rebuilt
# when it is older than a week, or at once with ZELTO_FRESH_REFRESH=1. Folder: .cache/fresh/, or
# $ZELTO_FRESH_CACHE. Only committed work is checked: uncommitted changes are not part of the clone.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

display=no
if [ "${1:-}" = --display ]; then
    display=yes
    shift
fi
[ $# -ge 2 ] || { sed -n '3,/^set -euo/{/^#/s/^# \{0,1\}//p}' "$0" >&2; exit 2; }
case $1 in
12 | bookworm) release=bookworm ;;
13 | trixie) release=trixie ;;
*) echo "Unknown release '$1': bookworm (12) or trixie (13)" >&2; exit 2 ;;
esac
shift
[ "$(id -u)" -eq 0 ] || { echo "tools/fresh-check.sh needs root (debootstrap, mount, chroot): run it with sudo." >&2; exit 1; }

packages=("${ZELTO_FRESH_PACKAGES[@]}")
[ $display = yes ] && packages+=("${ZELTO_SCREENSHOT_PACKAGES[@]}")
zelto_install_packages "${packages[@]}"

repo=$PWD
commit=$(git rev-parse HEAD)
cache=${ZELTO_FRESH_CACHE:-$repo/.cache/fresh}
mkdir -p "$cache"
cache=$(realpath "$cache")
base=$cache/$release-base.tar
root=$cache/$release
debs=$cache/$release-debs
mkdir -p "$debs"

# One run per release at a time: the second waits.
exec 9>"$cache/$release.lock"
flock 9

# The mirror: the URIs that serve this machine's own release and its security updates, read from
# apt's sources (one-line .list files and deb822 .sources files alike).
mirror_for()
{
    local suite=$1
    shopt -s nullglob
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list) sources=(/etc/apt/sources.list.d/*.sources)
    shopt -u nullglob
    {
        [ ${#lists[@]} -eq 0 ] || awk '$1 == "deb" {
                i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                print $i, $(i + 1) }' "${lists[@]}" 2>/dev/null
        [ ${#sources[@]} -eq 0 ] || awk '
                function flush() { if (types ~ /(^| )deb( |$)/ && enabled != "no")
                                       for (u in uris) for (s in suites) print uris[u], suites[s]
                                   types = ""; enabled = ""; delete uris; delete suites }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { flush(); next }
                { key = tolower($1); sub(/:$/, "", key); $1 = "" }
                key == "types" { types = $0 }
                key == "enabled" { enabled = $2 }
                key == "uris" { split(substr($0, 2), uris, " ") }
                key == "suites" { split(substr($0, 2), suites, " ") }
                END { flush() }' "${sources[@]}"
    } | awk -v suite="$suite" '$2 == suite { print $1; exit }'
}
host_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(mirror_for "$host_release")
security=$(mirror_for "$host_release-security")
[ -n "$mirror" ] || { echo "No Debian mirror for '$host_release' found in apt's sources on this machine" >&2; exit 1; }
mirror=${mirror%/}
security=${security%/}

mounts=()
xvfb_pid=
cleanup()
{
    local status=$? i
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    # Never follow a mount that might still be there into the machine's own folders.
    if [ -d "$root" ] && ! grep -q " $root[/ ]" /proc/mounts; then
        local from=$SECONDS
        rm -rf --one-file-system "$root"
        echo "   removed the system in $((SECONDS - from)) s"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Leftovers of a run that was killed: mounts first, then the tree.
while read -r _ point _; do
    case $point in "$root" | "$root"/*) umount -l "$point" || true ;; esac
done < <(sort -r -k2 /proc/mounts)
rm -rf --one-file-system "$root"

apt_sources()
{
    echo "Types: deb"
    echo "URIs: $mirror"
    echo "Suites: $release $release-updates"
    echo "Components: main"
    echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    if [ -n "$security" ]; then
        echo
        echo "Types: deb"
        echo "URIs: $security"
        echo "Suites: $release-security"
        echo "Components: main"
        echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    fi
}

started=$SECONDS
if [ -z "${ZELTO_FRESH_REFRESH:-}" ] && [ -f "$base" ] && [ -n "$(find "$base" -mtime -7)" ]; then
    echo "== $release: the base system from $base"
    mkdir -p "$root"
    tar -xf "$base" -C "$root" --numeric-owner
else
    echo "== $release: debootstrap --variant=minbase --include=git from $mirror"
    debootstrap --variant=minbase --include=git "$release" "$root" "$mirror" >"$cache/$release-debootstrap.log" 2>&1 || {
        tail -20 "$cache/$release-debootstrap.log" >&2
        echo "debootstrap failed: see $cache/$release-debootstrap.log" >&2
        exit 1
    }
    rm -f "$root"/etc/apt/sources.list
    apt_sources >"$root/etc/apt/sources.list.d/debian.sources"
    # A mirror that serves a frozen snapshot has Release files past their date: take this machine's word.
    apt-config dump Acquire::Check-Valid-Until Acquire::Check-Date >"$root/etc/apt/apt.conf.d/99fresh-check"
    rm -rf "$root"/var/lib/apt/lists/* "$root"/var/cache/apt/archives/*.deb
    tar -cf "$base.new" -C "$root" --numeric-owner . && mv "$base.new" "$base"
fi
echo "   ready after $((SECONDS - started)) s"

bind()
{
    local from=$1 to=$root$2
    mkdir -p "$to"
    mount --bind "$from" "$to"
    mounts+=("$to")
}
# The system's root is a mount point of its own, as on a booted system, so that a program there may
# make a mount namespace of its own (unshare --propagation needs its root to be one).
mount --bind "$root" "$root" && mounts+=("$root")
mkdir -p "$root/proc" "$root/sys" "$root/dev/pts" "$root/dev/shm"
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount -t sysfs -o ro sysfs "$root/sys" && mounts+=("$root/sys")
bind /dev /dev
bind /dev/pts /dev/pts
mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounts+=("$root/dev/shm")
# /tmp in memory, as a default Debian 13 has it, with the folders systemd-tmpfiles makes there at boot.
mount -t tmpfs -o mode=1777 tmp "$root/tmp" && mounts+=("$root/tmp")
mkdir -m 1777 "$root/tmp/.X11-unix" "$root/tmp/.ICE-unix"
# Downloaded packages are kept for the next run; what is installed is not.
bind "$debs" /var/cache/apt/archives
cp -L /etc/resolv.conf /etc/hosts "$root/etc/"

echo "== cloning $commit into /root/zelto"
git diff --quiet HEAD 2>/dev/null || echo "   (the uncommitted changes here are not part of it)"
git clone -q --no-local --no-checkout "$repo" "$root/root/zelto"
git -C "$root/root/zelto" -c advice.detachedHead=false checkout -q "$commit"

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8
    TERM="${TERM:-dumb}" ZELTO_FRESH_CHECK="$release")
[ -z "${CI:-}" ] || environment+=(CI="$CI")

if [ $display = yes ]; then
    number=90
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
        number=$((number + 1))
    done
    xauth -q -f "$root/root/.Xauthority" add ":$number" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    Xvfb ":$number" -screen 0 1024x768x24 -noreset -nolisten tcp -auth "$root/root/.Xauthority" \
        2>"$cache/$release-xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -S "/tmp/.X11-unix/X$number" ] && break
        sleep 0.05
    done
    bind /tmp/.X11-unix /tmp/.X11-unix
    # As in a desktop session.
    mkdir -p -m 0700 "$root/run/user/0"
    environment+=(DISPLAY=":$number" XDG_RUNTIME_DIR=/run/user/0)
fi

echo "== $release: $*"
ran=$SECONDS
status=0
if [ $display = no ]; then
    chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /root/zelto && exec "$@"' fresh-check "$@" || status=$?
else
    chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /root/zelto && exec "$@"' fresh-check "$@" &
    command_pid=$!
    # The command runs until its window is closed: wait for the window, then photograph and close it.
    export DISPLAY=":$number" XAUTHORITY="$root/root/.Xauthority"
    window=
    while kill -0 "$command_pid" 2>/dev/null; do
        window=$(xdotool search --onlyvisible --class '^zelto$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 1
    done
    if [ -n "$window" ]; then
        sleep 2 # the first paint
        import -window root "$cache/$release-window.png"
        echo "   the window showed: $cache/$release-window.png"
        pid=$(xdotool getwindowpid "$window")
        kill "$pid"
        wait "$command_pid" || true
    else
        wait "$command_pid" || status=$?
        echo "   no window showed" >&2
        [ $status -ne 0 ] || status=1
    fi
fi
echo "== $release: '$*' exited with $status after $((SECONDS - ran)) s (whole check $((SECONDS - started)) s)"
exit "$status"
