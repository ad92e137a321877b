# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run programs under a display server of their own.

# The scratch folder of a session (one display server or compositor, its helpers and the programs
# run under it). zelto_scratch_with_cleanup makes it, sets ZELTO_SCRATCH, and exports every per-user
# folder into it, so that nothing the session writes lands outside it (the user's home, the
# temporary folder, /run/user):
#   XDG_RUNTIME_DIR  $ZELTO_SCRATCH/runtime (mode 700; a Wayland compositor's socket goes here)
#   XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, XDG_STATE_HOME  $ZELTO_SCRATCH/{config,cache,data,state}
#   HOME is left as it is; Mesa's shader cache, which would go to the home folder of the user's
#   account whatever HOME says, is turned off (it would be thrown away with the folder anyway).
# On exit, zelto_cleanup ends the processes of ZELTO_GROUPS (process groups: a server started under
# setsid, with all it started itself) and of ZELTO_PIDS, the last started first (a program before its
# server), waits until every one of them has ended, and only then removes the folder: a compositor
# writes its state while it shuts down. A script that sets its own EXIT trap calls zelto_cleanup.
# A compositor, for example:
#   zelto_scratch_with_cleanup
#   setsid dbus-run-session -- COMPOSITOR --socket NAME ... >"$ZELTO_SCRATCH/log" 2>&1 &
#   ZELTO_GROUPS+=($!)
#   zelto_wait_for_socket COMPOSITOR $! "$XDG_RUNTIME_DIR/NAME" "$ZELTO_SCRATCH/log" 300 || exit 1
# (one that writes into HOME gets HOME=$ZELTO_SCRATCH/home; one run as another user, the folder chowned).
zelto_scratch_with_cleanup() {
    ZELTO_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zelto.XXXXXX")
    ZELTO_PIDS=()
    ZELTO_GROUPS=()
    trap zelto_cleanup EXIT
    mkdir -m 700 "$ZELTO_SCRATCH/runtime"
    mkdir "$ZELTO_SCRATCH/config" "$ZELTO_SCRATCH/cache" "$ZELTO_SCRATCH/data" "$ZELTO_SCRATCH/state"
    export XDG_RUNTIME_DIR=$ZELTO_SCRATCH/runtime XDG_CONFIG_HOME=$ZELTO_SCRATCH/config \
        XDG_CACHE_HOME=$ZELTO_SCRATCH/cache XDG_DATA_HOME=$ZELTO_SCRATCH/data XDG_STATE_HOME=$ZELTO_SCRATCH/state
    # MESA_GLSL_CACHE_DISABLE is the name Mesa before 22 reads.
    export MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
}

# zelto_group_alive PGID: succeeds while a process of the process group or session PGID is left
# (zombies aside: they hold no file).
zelto_group_alive() {
    local stat fields
    for stat in /proc/[0-9]*/stat; do
        read -r stat 2>/dev/null <"$stat" || continue
        # pid (comm) state ppid pgrp session ...: comm may hold spaces and parentheses.
        read -r -a fields <<<"${stat##*) }"
        [ "${fields[0]}" != Z ] || continue
        [ "${fields[2]}" = "$1" ] || [ "${fields[3]}" = "$1" ] && return 0
    done
    return 1
}

# zelto_wait_group_gone PGID TRIES: waits, 50 ms a try, until zelto_group_alive fails.
zelto_wait_group_gone() {
    local _
    for _ in $(seq "$2"); do
        zelto_group_alive "$1" || return 0
        sleep 0.05
    done
    return 1
}

zelto_cleanup() {
    local i group
    for group in "${ZELTO_GROUPS[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null || true
    done
    for group in "${ZELTO_GROUPS[@]}"; do
        # Five seconds to shut down, then no choice.
        if ! zelto_wait_group_gone "$group" 100; then
            kill -KILL -- "-$group" 2>/dev/null || true
            zelto_wait_group_gone "$group" 100 || echo "$0: processes of group $group outlive it" >&2
        fi
        wait "$group" 2>/dev/null || true
    done
    for ((i = ${#ZELTO_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${ZELTO_PIDS[i]}" 2>/dev/null || true
        wait "${ZELTO_PIDS[i]}" 2>/dev/null || true
    done
    rm -rf "$ZELTO_SCRATCH"
}

# zelto_start_xvfb SCRATCH [SCREEN] [FIRST_DISPLAY]
# Starts an Xvfb on the first free display from FIRST_DISPLAY (default 99), with a cookie of its own
# in SCRATCH as xvfb-run does, and -noreset so that X resources stay when the last client leaves.
# A display whose files are free may still be taken (its abstract socket, by a server in another
# root or container): then the next one is tried. Exports DISPLAY and XAUTHORITY, sets
# ZELTO_XVFB_PID and adds it to ZELTO_PIDS; fails, showing the server's log, when none comes up.
zelto_start_xvfb() {
    local scratch=$1 screen=${2:-1024x768x24} display=${3:-99} try _
    export XAUTHORITY=$scratch/Xauthority
    touch "$XAUTHORITY"
    for try in $(seq 20); do
        while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
            display=$((display + 1))
        done
        xauth -q -f "$XAUTHORITY" add ":$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
        Xvfb ":$display" -screen 0 "$screen" -noreset -nolisten tcp -auth "$XAUTHORITY" 2>"$scratch/xvfb.log" &
        ZELTO_XVFB_PID=$!
        for _ in $(seq 200); do
            [ -S "/tmp/.X11-unix/X$display" ] && break
            kill -0 "$ZELTO_XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        # Ours only when its lock names our server: two scripts may have started one on the same
        # display at once, and the loser's check would otherwise pass on the winner's socket.
        if [ -S "/tmp/.X11-unix/X$display" ] && kill -0 "$ZELTO_XVFB_PID" 2>/dev/null &&
            [ "$(tr -d ' \n' <"/tmp/.X$display-lock" 2>/dev/null)" = "$ZELTO_XVFB_PID" ]; then
            ZELTO_PIDS+=("$ZELTO_XVFB_PID")
            export DISPLAY=:$display
            return 0
        fi
        kill "$ZELTO_XVFB_PID" 2>/dev/null || true
        wait "$ZELTO_XVFB_PID" 2>/dev/null || true
        display=$((display + 1))
    done
    echo "Xvfb did not start (last tried :$((display - 1))):" >&2
    cat "$scratch/xvfb.log" >&2
    return 1
}

# zelto_wait_for_socket NAME PID SOCKET LOG TRIES
# Waits, 50 ms a try, until the server NAME (process PID) has made SOCKET; fails, showing the
# server's LOG, when it stops or has not made it after TRIES tries.
zelto_wait_for_socket() {
    local name=$1 pid=$2 socket=$3 log=$4 tries=$5 _
    for _ in $(seq "$tries"); do
        [ -S "$socket" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -S "$socket" ]; then
        echo "$0: $name did not start:" >&2
        cat "$log" >&2
        return 1
    fi
}
