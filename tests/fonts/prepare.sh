#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/fonts/prepare.sh OUTDIR
# Provides the desktop faces of the font table without installing them: fetches their Debian
# packages with `apt-get download`, unpacks them with `dpkg-deb -x` under OUTDIR, and writes per
# face a folder with only that face's files and a fontconfig file that lists only that folder
# and makes the face the sans-serif default. OUTDIR/faces.txt lists "id;family" per face.
# Installing the packages would change the machine's default face (fonts-noto-core does).
# Fails, naming the package, when a package cannot be fetched.
set -euo pipefail
out=${1:?usage: prepare.sh OUTDIR}

# id | packages | family | its files under usr/share/fonts/ of a package, the first set found taken
# (";" between sets). The releases differ: Debian 13's Cantarell is one variable font, and its
# Liberation 2 is in fonts-liberation (fonts-liberation2 only points there).
faces=(
    "dejavu|fonts-dejavu-core|DejaVu Sans|truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf"
    "noto|fonts-noto-core|Noto Sans|truetype/noto/NotoSans-Regular.ttf truetype/noto/NotoSans-Bold.ttf"
    "cantarell|fonts-cantarell|Cantarell|opentype/cantarell/Cantarell-Regular.otf opentype/cantarell/Cantarell-Bold.otf;opentype/cantarell/Cantarell-VF.otf"
    "liberation|fonts-liberation2 fonts-liberation|Liberation Sans|truetype/liberation2/LiberationSans-Regular.ttf truetype/liberation2/LiberationSans-Bold.ttf;truetype/liberation/LiberationSans-Regular.ttf truetype/liberation/LiberationSans-Bold.ttf"
    "nimbus|fonts-urw-base35|Nimbus Sans|opentype/urw-base35/NimbusSans-Regular.otf opentype/urw-base35/NimbusSans-Bold.otf"
    "urwgothic|fonts-urw-base35|URW Gothic|opentype/urw-base35/URWGothic-Book.otf opentype/urw-base35/URWGothic-Demi.otf"
)

packages=()
for face in "${faces[@]}"; do
    IFS='|' read -r _ pkgs _ _ <<<"$face"
    for pkg in $pkgs; do
        [[ " ${packages[*]} " == *" $pkg "* ]] || packages+=("$pkg")
    done
done

# Done before, for these very faces: nothing to do.
stamp="$out/faces.txt"
expected=$(for face in "${faces[@]}"; do IFS='|' read -r id _ family _ <<<"$face"; echo "$id;$family"; done)
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected" ] && exit 0

fail() {
    echo "tests/fonts/prepare.sh: $*" >&2
    exit 1
}

mkdir -p "$out/debs"
cd "$out/debs"
for pkg in "${packages[@]}"; do
    compgen -G "${pkg}_*.deb" >/dev/null && continue
    if ! apt-get download -q "$pkg" >/dev/null 2>download.log; then
        # A machine whose package lists were never fetched knows no package yet.
        if [ "$(id -u)" -eq 0 ]; then
            apt-get update -q >/dev/null 2>&1 || true
            apt-get download -q "$pkg" >/dev/null 2>download.log && continue
        fi
        cat download.log >&2
        fail "cannot fetch the Debian package $pkg for the font table (is the Debian archive reachable, and were the package lists fetched with apt-get update?)"
    fi
done
for pkg in "${packages[@]}"; do
    deb=$(compgen -G "${pkg}_*.deb" | head -n1) || fail "the package $pkg was not downloaded"
    rm -rf "../unpacked/$pkg"
    mkdir -p "../unpacked/$pkg"
    dpkg-deb -x "$deb" "../unpacked/$pkg" || fail "cannot unpack $deb"
done
cd "$out"

# The folder of the package that holds all of the files, for the first set of files one holds.
find_files() {
    local pkgs=$1 sets=$2 set pkg file
    IFS=';' read -ra sets <<<"$sets"
    for set in "${sets[@]}"; do
        for pkg in $pkgs; do
            for file in $set; do
                [ -f "unpacked/$pkg/usr/share/fonts/$file" ] || continue 2
            done
            echo "$pkg|$set"
            return 0
        done
    done
    return 1
}

for face in "${faces[@]}"; do
    IFS='|' read -r id pkgs family sets <<<"$face"
    found=$(find_files "$pkgs" "$sets") || fail "none of $pkgs holds the files of $family"
    IFS='|' read -r pkg files <<<"$found"
    rm -rf "$id"
    mkdir -p "$id/fonts"
    for file in $files; do
        cp "unpacked/$pkg/usr/share/fonts/$file" "$id/fonts/"
    done
    cat >"$id/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- Only $family: the one face of this run of the font table, and the sans-serif default. -->
<fontconfig>
  <dir>$out/$id/fonts</dir>
  <cachedir>$out/$id/cache</cachedir>
  <alias binding="same"><family>sans-serif</family><prefer><family>$family</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family><prefer><family>$family</family></prefer></alias>
</fontconfig>
CONF
done
rm -rf unpacked
echo "$expected" >"$stamp.new"
mv "$stamp.new" "$stamp"
