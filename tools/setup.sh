# Shared by the scripts of the repository: installs what is missing, then configures and builds.
# Sourced from the repository root.

# The Debian packages the game needs to build, run and test; the lists below are the only ones.
ZELTO_PACKAGES=(qt6-base-dev qt6-wayland cmake ninja-build g++ fonts-dejavu-core)
# The translations: lupdate and lrelease (qt6-l10n-tools; on Debian 13 qt6-tools-dev pulls it in,
# on Debian 12 it does not) with their CMake support (qt6-tools-dev), and Qt's own translations,
# which the tests check and the game uses for the buttons of its boxes.
ZELTO_PACKAGES+=(qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# On top of those, for the tests on real window systems: a headless Wayland compositor, an X server
# and xprop. (The font table fetches its faces itself, unpacked into the build tree, not installed.)
ZELTO_TEST_PACKAGES=(weston xvfb xauth x11-utils)
# On top of those, for packaging/check.sh: the validators of the desktop entry and the metainfo, and
# dpkg-shlibdeps and file, which cpack uses to find the package's run-time dependencies.
ZELTO_PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev file)
# For docs/screenshot.sh and bench/soak/realplay.sh: an X server of their own, a robot to click and
# type, and a grabber.
ZELTO_SCREENSHOT_PACKAGES=(xvfb xauth xdotool imagemagick)
# For bench/run.sh: an X server of its own, a load on every core for the paced rounds, and XTest to
# press keys through the X server in the reaction-time benchmark.
ZELTO_BENCH_PACKAGES=(xvfb stress-ng libxtst-dev)
# For tools/check-format.sh.
ZELTO_FORMAT_PACKAGES=(clang-format-14)
# For tests/fuzz/run.sh: clang, and its libFuzzer and sanitizer runtimes, whose package carries
# clang's version (libclang-rt-14-dev on Debian 12, libclang-rt-19-dev on Debian 13): see below.
ZELTO_FUZZ_PACKAGES=(clang)
# For bench/valgrind.sh.
ZELTO_VALGRIND_PACKAGES=(valgrind)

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

zelto_install_fuzz_packages() {
    zelto_install_packages "${ZELTO_FUZZ_PACKAGES[@]}"
    local major
    major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    zelto_install_packages "libclang-rt-$major-dev"
}

zelto_build() {
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_WERROR="$werror" >/dev/null
    cmake --build build
}
