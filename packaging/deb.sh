#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: a build of its own in ./build-deb with Debian's compiler and linker
# flags (dpkg-buildflags, all hardening features on), the program in /usr/games, then cpack.
# Usage: packaging/deb.sh      prints the path of the .deb it made (its last line)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}" "${ZELTO_DEB_PACKAGES[@]}"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
werror=OFF
[ -n "${CI:-}" ] && werror=ON
# The build type None adds no flags of CMake's own: those of dpkg-buildflags are the whole set.
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DZELTO_INSTALL_BINDIR=games -DZELTO_BENCH=OFF -DBUILD_TESTING=OFF -DZELTO_WERROR="$werror" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
# Only the path of the package goes to the standard output; the build's progress goes with the errors.
echo "Building the package's build in build-deb/" >&2
cmake --build build-deb >&2
rm -f build-deb/zelto_*.deb
echo "cpack -G DEB" >&2
# cpack tells its steps on the error output too: they are shown only when it fails.
if ! said=$(cd build-deb && cpack -G DEB 2>&1); then
    echo "$said" >&2
    exit 1
fi
ls build-deb/zelto_*.deb
