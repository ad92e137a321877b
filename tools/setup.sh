# Shared by the scripts of the repository: installs what is missing, then configures and builds.
# Sourced from the repository root.

# The Debian packages the game needs to build, run and test; the lists below are the only ones.
ZELTO_PACKAGES=(qt6-base-dev cmake ninja-build g++ fonts-dejavu-core)
# On top of those, for packaging/check.sh: the validators of the desktop entry and the metainfo, and
# dpkg-shlibdeps and file, which cpack uses to find the package's run-time dependencies.
ZELTO_PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev file)
# For docs/screenshot.sh: an X server of its own, a robot to click and type, and a grabber.
ZELTO_SCREENSHOT_PACKAGES=(xvfb xauth xdotool imagemagick)
# For tools/fresh-check.sh: a fresh minimal Debian system in a folder.
ZELTO_FRESH_PACKAGES=(debootstrap)
# For tools/check-format.sh.
ZELTO_FORMAT_PACKAGES=(clang-format-14)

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
