#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build: the installed files, the desktop
# entry and metainfo as the validators see them, and the Debian package's fields and contents.
# Usage: packaging/check.sh [BUILD_DIR]   (default: build, configured and built, as ./test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGING_PACKAGES[@]}"

build=$(realpath "${1:-build}")
[ -f "$build/CPackConfig.cmake" ] || { echo "No configured build in $build" >&2; exit 1; }
id=io.github.zelto.Zelto
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail()
{
    echo "packaging check FAILED: $*" >&2
    exit 1
}

# check_tree ROOT PREFIX: the game as installed under ROOT for PREFIX.
check_tree()
{
    local root=$1 prefix=$2
    local share=$root$prefix/share entry=$root$prefix/share/applications/$id.desktop
    local file
    for file in "$root$prefix/bin/zelto" "$entry" "$share/metainfo/$id.metainfo.xml" "$share/man/man6/zelto.6.gz" \
        "$share/icons/hicolor/"{48x48,128x128,256x256}"/apps/$id.png"; do
        [ -f "$file" ] || fail "missing ${file#"$root"}"
    done
    [ -x "$root$prefix/bin/zelto" ] || fail "$prefix/bin/zelto is not executable"
    grep -q '^ELF' <<<"$(file -b "$root$prefix/bin/zelto")" || fail "$prefix/bin/zelto is not a program"
    local size
    for size in 48 128 256; do
        grep -q "PNG image data, $size x $size" <<<"$(file -b "$share/icons/hicolor/${size}x$size/apps/$id.png")" ||
            fail "the ${size}x$size icon is not a $size pixel PNG"
    done
    gzip -t "$share/man/man6/zelto.6.gz" || fail "the manual page is no gzip file"

    # Started from the menu, the game must find ./cmagedeck/ under the entry's working folder.
    local path exec
    path=$(sed -n 's/^Path=//p' "$entry")
    exec=$(sed -n 's/^Exec=//p' "$entry")
    [ "$path" = "$prefix/share/zelto" ] || fail "the desktop entry says Path=$path, expected $prefix/share/zelto"
    [ "$exec" = "$prefix/bin/zelto" ] || fail "the desktop entry says Exec=$exec, expected $prefix/bin/zelto"
    local pictures
    pictures=$(find "$root$path/cmagedeck" -maxdepth 1 -name '*.png' | wc -l)
    # 53 pictures, each also at twice the size for high-density screens.
    [ "$pictures" -eq 106 ] || fail "$path/cmagedeck holds $pictures pictures, expected 106"
    [ -f "$root$path/cmagedeck/155.png" ] || fail "the card back is missing from $path/cmagedeck"
    [ -f "$root$path/cmagedeck/155@2x.png" ] || fail "the card back at twice the size is missing from $path/cmagedeck"

    # It fails on errors only; here a warning or a hint (a menu category missing) fails too.
    local said
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the desktop entry: $said"
    [ -z "$said" ] || fail "desktop-file-validate has remarks on the desktop entry: $said"
    appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli rejects the metainfo"
}

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
echo "== cmake --install into DESTDIR for the prefix $prefix"
DESTDIR="$scratch/install" cmake --install "$build" >/dev/null
check_tree "$scratch/install" "$prefix"

echo "== cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null
debs=("$scratch"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}
echo "${deb##*/}"
dpkg-deb -I "$deb"
field()
{
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = zelto ] || fail "package name: $(field Package)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
grep -q 'libqt6widgets6' <<<"$(field Depends)" || fail "the run-time dependencies were not computed: $(field Depends)"
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "the package does not recommend qt6-wayland"
contents=$(dpkg-deb -c "$deb")
grep -q " ./usr/bin/zelto$" <<<"$contents" || fail "the package holds no /usr/bin/zelto"
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" /usr
# In a /usr tree appstream also checks that the metainfo's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net --pedantic "$scratch/root" || fail "appstreamcli rejects the installed tree"

if command -v lintian >/dev/null; then
    echo "== lintian (for information only: the package has no copyright file or changelog yet)"
    lintian --tag-display-limit 0 "$deb" 2>/dev/null || true
fi
echo "packaging check passed"
