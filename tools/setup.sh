# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts of the repository: installs what is missing, then configures and builds.
# Sourced from the repository root.

# The Debian packages the game needs to build, run and test; the lists below are the only ones.
ZELTO_PACKAGES=(qt6-base-dev qt6-wayland cmake ninja-build g++ fonts-dejavu-core)
# Qt SQL's SQLite driver, a plugin, for the records the player may ask for.
ZELTO_PACKAGES+=(libqt6sql6-sqlite)
# Qt's own translations, which the game uses for the buttons of its boxes (and the tests check).
ZELTO_PACKAGES+=(qt6-translations-l10n)
# The presentation clock: Qt's native handles (qt6-base-private-dev), the Wayland client library
# and the presentation-time protocol with its code generator, X's Present extension, pkgconf.
ZELTO_PACKAGES+=(qt6-base-private-dev libwayland-dev wayland-protocols libwayland-bin libxcb-present-dev pkgconf)
# On top of those, for the tests on real window systems: headless Wayland compositors (Weston, and
# GNOME's mutter on a D-Bus session of its own, KWin, sway with its screenshot tool grim, and a whole
# GNOME Shell), the accessibility bus a screen reader listens on, an X server, xprop, and a window
# manager for that X server. (The font table fetches its faces itself, unpacked into the build tree,
# not installed.)
ZELTO_TEST_PACKAGES=(weston mutter dbus at-spi2-core xvfb xauth x11-utils openbox kwin-wayland sway grim gnome-shell)
# The translation tools: lupdate, lrelease and lconvert (qt6-l10n-tools; on Debian 13 qt6-tools-dev
# pulls it in, on Debian 12 it does not) with their CMake support (qt6-tools-dev). lupdate parses
# C++ with clang, so they bring clang and LLVM: the game alone builds without them, from the
# compiled catalogues kept in translations/, and the tests check those against their sources.
ZELTO_TRANSLATION_PACKAGES=(qt6-tools-dev qt6-l10n-tools)
ZELTO_TEST_PACKAGES+=("${ZELTO_TRANSLATION_PACKAGES[@]}")
# On top of those, for packaging/deb.sh: dpkg-buildflags, and dpkg-shlibdeps and file, which cpack
# uses to find the package's run-time dependencies; the package's catalogues are compiled from
# their sources.
ZELTO_DEB_PACKAGES=(dpkg-dev file "${ZELTO_TRANSLATION_PACKAGES[@]}")
# And for packaging/check.sh: the validators of the desktop entry, the metainfo and the package.
ZELTO_PACKAGING_PACKAGES=(desktop-file-utils appstream lintian "${ZELTO_DEB_PACKAGES[@]}")
# For docs/screenshot.sh and bench/soak/realplay.sh: an X server of their own, a robot to click and
# type, and a grabber.
ZELTO_SCREENSHOT_PACKAGES=(xvfb xauth xdotool imagemagick)
# For bench/run.sh: an X server of its own, a load on every core for the paced rounds, and XTest to
# press keys through the X server in the reaction-time benchmark.
ZELTO_BENCH_PACKAGES=(xvfb stress-ng libxtst-dev)
# For tools/fresh-check.sh: a fresh minimal Debian system in a folder.
ZELTO_FRESH_PACKAGES=(debootstrap)
# For tools/check-format.sh.
ZELTO_FORMAT_PACKAGES=(clang-format-19)
# For tests/fuzz/run.sh: clang, and its libFuzzer and sanitizer runtimes, whose package carries
# clang's version (libclang-rt-14-dev on Debian 12, libclang-rt-19-dev on Debian 13): see below.
ZELTO_FUZZ_PACKAGES=(clang)
# For bench/valgrind.sh.
ZELTO_VALGRIND_PACKAGES=(valgrind)

# zelto_install_packages PACKAGE...: installs those of the packages that are missing, through sudo
# when not root; waits up to two minutes, saying so, while another package manager holds apt's locks
# (unattended upgrades on a new desktop, an apt in another terminal).
zelto_install_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    # sudo resets the environment, so the variable goes in through env.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120)
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Neither root nor sudo is there to install them: as root, run" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            echo "(or install sudo and give this user the right to use it), then start again." >&2
            exit 1
        fi
        apt=(sudo "${apt[@]}")
    fi
    echo "Installing: ${missing[*]}"
    zelto_wait_for_apt /var/lib/apt/lists/lock
    "${apt[@]}" update
    zelto_wait_for_apt /var/lib/dpkg/lock-frontend
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# zelto_apt_lock_holder FILE: prints the process that holds a lock on FILE (from /proc/locks,
# which any user may read, as apt's lock files may not be), or nothing when none does.
zelto_apt_lock_holder() {
    local dev inode
    read -r dev inode < <(stat -c '%d %i' "$1" 2>/dev/null) || return 0
    local where
    where=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$inode")
    local pid
    pid=$(awk -v where="$where" '$2 != "->" && $6 == where { print $5; exit }' /proc/locks 2>/dev/null)
    [ -n "$pid" ] || return 0
    echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo unknown), process $pid"
}

# zelto_wait_for_apt FILE: returns at once when no process holds apt's lock FILE; otherwise says
# so and waits up to two minutes for it to be free. apt-get waits for the package database's lock
# itself (DPkg::Lock::Timeout) but not for that of its lists: this covers both, and names the holder.
zelto_wait_for_apt() {
    local holder waited
    holder=$(zelto_apt_lock_holder "$1")
    [ -n "$holder" ] || return 0
    echo "Another package manager ($holder) holds $1: waiting up to two minutes for it to finish..."
    for ((waited = 1; waited <= 120; waited++)); do
        sleep 1
        [ -n "$(zelto_apt_lock_holder "$1")" ] || { echo "It has finished after $waited s."; return 0; }
    done
    echo "It still holds $1 after two minutes: start again when it has finished." >&2
    exit 1
}

zelto_install_fuzz_packages() {
    zelto_install_packages "${ZELTO_FUZZ_PACKAGES[@]}"
    local major
    major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    zelto_install_packages "libclang-rt-$major-dev"
}

# zelto_build [TARGET...]: configures ./build with the tests and the benchmarks and builds the
# targets given, or everything. zelto_build_game: the same tree with the game alone (no tests, so
# no fonts fetched for the font table, and no benchmarks), built as far as the program.
# Each sets both choices, so ./play.sh and ./test.sh can take turns on one tree.
zelto_build() {
    zelto_configure ON
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build build "${targets[@]}"
}

zelto_build_game() {
    zelto_configure OFF
    cmake --build build --target zelto
}

zelto_configure() {
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_WERROR="$werror" \
        -DBUILD_TESTING="$1" -DZELTO_BENCH="$1" >/dev/null
}
