#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what `cmake --install` makes of a build, and the Debian package packaging/deb.sh makes: the
# installed files, the desktop entry and metainfo as the validators see them, the package's fields,
# contents and hardening, and lintian's verdict (any warning or error fails).
# Usage: packaging/check.sh [BUILD_DIR]   (default: build, configured and built, as ./test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGING_PACKAGES[@]}"

build=$(realpath "${1:-build}")
[ -f "$build/CMakeCache.txt" ] || { echo "No configured build in $build" >&2; exit 1; }
id=io.github.zelto.Zelto
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail()
{
    echo "packaging check FAILED: $*" >&2
    exit 1
}

# The project has no web site, so the metainfo names none. appstream 1.0 warns about that
# (url-homepage-missing); that one warning is taken as information. 0.16 neither warns nor knows the tag.
appstream_accept=()
appstream_version=$(appstreamcli --version | grep -Eo '[0-9]+(\.[0-9]+)+' | head -1)
if dpkg --compare-versions "$appstream_version" ge 1.0; then
    appstream_accept=(--override=url-homepage-missing=info)
fi
echo "appstream $appstream_version${appstream_accept:+, accepting url-homepage-missing as information}"

# check_tree ROOT PREFIX BINDIR: the game as installed under ROOT for PREFIX, its program in BINDIR.
check_tree()
{
    local root=$1 prefix=$2 bindir=$3
    local share=$root$prefix/share entry=$root$prefix/share/applications/$id.desktop
    local program=$root$prefix/$bindir/zelto
    local file
    for file in "$program" "$entry" "$share/metainfo/$id.metainfo.xml" "$share/man/man6/zelto.6.gz" \
        "$share/icons/hicolor/"{48x48,128x128,256x256}"/apps/$id.png" \
        "$share/doc/zelto/copyright" "$share/doc/zelto/changelog.gz"; do
        [ -f "$file" ] || fail "missing ${file#"$root"}"
    done
    [ -x "$program" ] || fail "$prefix/$bindir/zelto is not executable"
    grep -q '^ELF' <<<"$(file -b "$program")" || fail "$prefix/$bindir/zelto is not a program"
    local size
    for size in 48 128 256; do
        grep -q "PNG image data, $size x $size" <<<"$(file -b "$share/icons/hicolor/${size}x$size/apps/$id.png")" ||
            fail "the ${size}x$size icon is not a $size pixel PNG"
    done
    gzip -t "$share/man/man6/zelto.6.gz" || fail "the manual page is no gzip file"
    gzip -t "$share/doc/zelto/changelog.gz" || fail "the changelog is no gzip file"
    head -1 "$share/doc/zelto/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in Debian's machine-readable format"

    # Started from the menu, the game must find ./cmagedeck/ under the entry's working folder.
    local path exec
    path=$(sed -n 's/^Path=//p' "$entry")
    exec=$(sed -n 's/^Exec=//p' "$entry")
    [ "$path" = "$prefix/share/zelto" ] || fail "the desktop entry says Path=$path, expected $prefix/share/zelto"
    [ "$exec" = "$prefix/$bindir/zelto" ] || fail "the desktop entry says Exec=$exec, expected $prefix/$bindir/zelto"
    local pictures deck
    for deck in cmagedeck cmagedeck-four-colours cmagedeck-large-print; do
        pictures=$(find "$root$path/$deck" -maxdepth 1 -name '*.png' | wc -l)
        # 53 pictures, each also at twice the size for high-density screens and large cards.
        [ "$pictures" -eq 106 ] || fail "$path/$deck holds $pictures pictures, expected 106"
        [ -f "$root$path/$deck/155.png" ] || fail "the card back is missing from $path/$deck"
        [ -f "$root$path/$deck/155@2x.png" ] || fail "the card back at twice the size is missing from $path/$deck"
    done

    # It fails on errors only; here a warning or a hint (a menu category missing) fails too.
    local said
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the desktop entry: $said"
    [ -z "$said" ] || fail "desktop-file-validate has remarks on the desktop entry: $said"
    appstreamcli validate --no-net --pedantic "${appstream_accept[@]}" "$share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli rejects the metainfo"
}

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
bindir=$(sed -n 's/^ZELTO_INSTALL_BINDIR:STRING=//p' "$build/CMakeCache.txt")
echo "== cmake --install into DESTDIR for the prefix $prefix"
DESTDIR="$scratch/install" cmake --install "$build" >/dev/null
check_tree "$scratch/install" "$prefix" "${bindir:-bin}"

echo "== packaging/deb.sh: the package built in build-deb/ with Debian's flags"
deb=$(packaging/deb.sh | tail -1)
[ -f "$deb" ] || fail "packaging/deb.sh made no .deb"
echo "$deb"
dpkg-deb -I "$deb"
field()
{
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = zelto ] || fail "package name: $(field Package)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends), expected qt6-wayland"
grep -q 'libqt6widgets6' <<<"$(field Depends)" || fail "the run-time dependencies were not computed: $(field Depends)"
grep -q 'libqt6sql6-sqlite' <<<"$(field Depends)" || fail "the package does not depend on the SQLite driver of Qt SQL: $(field Depends)"
# Built with Qt's private GUI module, it asks for the exact Qt it was built with.
qt_abi=$(dpkg-query -W -f='${Provides}\n' 'libqt6core6*' 2>/dev/null | grep -Eo 'qt6-base(-private)?-abi \(= [^)]+\)' | head -1 || true)
[ -n "$qt_abi" ] || fail "no installed Qt core library package provides qt6-base-abi or qt6-base-private-abi"
grep -qF "$qt_abi" <<<"$(field Depends)" || fail "the package does not depend on $qt_abi: $(field Depends)"
contents=$(dpkg-deb -c "$deb")
grep -q " ./usr/games/zelto$" <<<"$contents" || fail "the package holds no /usr/games/zelto"
! grep -q " ./usr/bin/" <<<"$contents" || fail "the package holds /usr/bin: a game's program belongs in /usr/games"
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" /usr games
# In a /usr tree appstream also checks that the metainfo's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net --pedantic "${appstream_accept[@]}" "$scratch/root" ||
    fail "appstreamcli rejects the installed tree"

# Debian's hardening, as the program shows it: position independent, read-only relocations bound at
# start, a guarded stack. (Fortified calls are lintian's: it tells when a call could be and is not.)
program=$scratch/root/usr/games/zelto
grep -q 'Type: *DYN' <<<"$(readelf -hW "$program")" || fail "the program is not position independent"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "the program has no read-only relocations (relro)"
grep -Eq 'FLAGS.*\bNOW\b' <<<"$(readelf -dW "$program")" || fail "the program binds lazily (no -z now)"
grep -q __stack_chk_fail <<<"$(readelf --dyn-syms -W "$program")" || fail "the program has no stack protector"

# lintian runs appstreamcli validate-tree itself, without the override above, and so warns on
# Debian 13 (appstream-metadata-validation-failed). That tag alone is left out there: the
# validate-tree run above is the same check with only url-homepage-missing taken as information.
lintian_accept=()
if [ ${#appstream_accept[@]} -gt 0 ] && lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    lintian_accept=(--suppress-tags appstream-metadata-validation-failed)
fi
said="== lintian $(lintian --version | grep -Eo '[0-9][0-9.]*' | head -1): any warning or error fails; information shown"
echo "$said${lintian_accept:+ (leaving out appstream-metadata-validation-failed, checked above)}"
# Its temporary files go to a folder of its own, removed with the scratch folder.
mkdir "$scratch/lintian"
TMPDIR=$scratch/lintian lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 \
    "${lintian_accept[@]}" "$deb" 2> >(grep -v 'running with root privileges is not recommended' >&2) ||
    fail "lintian has warnings or errors on the package"
echo "packaging check passed"
