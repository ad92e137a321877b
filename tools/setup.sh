# Shared by ./play.sh and ./test.sh: installs what is missing, then configures and builds.
# Sourced from the repository root.

# The Debian packages the game needs to build, run and test. The one list of them.
ZELTO_PACKAGES=(qt6-base-dev cmake ninja-build g++ fonts-dejavu-core)

zelto_install_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

zelto_build() {
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_WERROR="$werror" >/dev/null
    cmake --build build
}
