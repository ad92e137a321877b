# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the compositor scripts after tools/servers.sh: a display server's own folders inside
# the scratch folder, and its stop, which waits for every process it started.

# zelto_server_home DIR [OWNER]
# Makes DIR with a home, a runtime folder (mode 700), cache, data and config folders and a Mesa
# shader cache, owned by OWNER (a uid) when given, and sets ZELTO_SERVER_ENV to the assignments
# that point a server at them (for `env "${ZELTO_SERVER_ENV[@]}" SERVER ...`).
zelto_server_home() {
    local dir=$1 owner=${2:-}
    mkdir -p "$dir/runtime" "$dir/cache/mesa" "$dir/data" "$dir/config"
    chmod 700 "$dir/runtime"
    [ -z "$owner" ] || chown -R "$owner:$owner" "$dir"
    ZELTO_SERVER_ENV=(HOME="$dir" XDG_RUNTIME_DIR="$dir/runtime" XDG_CACHE_HOME="$dir/cache"
        XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" MESA_SHADER_CACHE_DIR="$dir/cache/mesa"
        MESA_GLSL_CACHE_DIR="$dir/cache/mesa" NO_AT_BRIDGE=1)
}

# zelto_stop_group PID
# Stops the process group PID leads (a server started under setsid, with its D-Bus session and the
# helpers it spawned) and returns once none of its processes is left: first asked, then killed.
zelto_stop_group() {
    local pid=$1 _
    kill -TERM -- -"$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 -- -"$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 -- -"$pid" 2>/dev/null || return 0
        sleep 0.05
    done
}
