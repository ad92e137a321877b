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
# Exports DISPLAY and XAUTHORITY, sets ZELTO_XVFB_PID and adds it to ZELTO_PIDS; fails, showing the
# server's log, when it does not come up.
zelto_start_xvfb() {
    local scratch=$1 screen=${2:-1024x768x24} display=${3:-99} _
    while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
        display=$((display + 1))
    done
    export XAUTHORITY=$scratch/Xauthority
    touch "$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add ":$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    Xvfb ":$display" -screen 0 "$screen" -noreset -nolisten tcp -auth "$XAUTHORITY" 2>"$scratch/xvfb.log" &
    ZELTO_XVFB_PID=$!
    ZELTO_PIDS+=("$ZELTO_XVFB_PID")
    for _ in $(seq 200); do
        [ -S "/tmp/.X11-unix/X$display" ] && break
        kill -0 "$ZELTO_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -S "/tmp/.X11-unix/X$display" ]; then
        echo "Xvfb did not start on :$display:" >&2
        cat "$scratch/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$display
}
