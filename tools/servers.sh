# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run programs under a display server of their own.

# zelto_scratch_with_cleanup: sets ZELTO_SCRATCH, a new folder removed on exit, and ZELTO_PIDS, the
# processes stopped on exit, the last started first (a program before its server).
zelto_scratch_with_cleanup() {
    ZELTO_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zelto.XXXXXX")
    ZELTO_PIDS=()
    trap zelto_cleanup EXIT
}

zelto_cleanup() {
    local i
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
