#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every source file of the repository starts with its licence line,
#     // SPDX-License-Identifier: GPL-3.0-or-later      (C++)
#     # SPDX-License-Identifier: GPL-3.0-or-later       (shell scripts, CMake files)
# as its first line, or its second after a #! line. The files are those git knows.
# Usage: tools/spdx.sh          lists the files without the line; fails if there is any
#        tools/spdx.sh --fix    adds the line where it is missing
set -euo pipefail
cd "$(dirname "$0")/.."

fix=no
[ "${1:-}" = --fix ] && fix=yes
licence="SPDX-License-Identifier: GPL-3.0-or-later"

# comment_of FILE: the comment mark of its language, or nothing for a file that is no source.
comment_of()
{
    case $1 in
    *.cpp | *.h) echo // ;;
    *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) echo "#" ;;
    *) head -c 64 "$1" | head -1 | grep -Eq '^#!.*\b(ba)?sh\b' && echo "#" ;;
    esac
    return 0
}

missing=0
while IFS= read -r -d '' file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    mark=$(comment_of "$file")
    [ -n "$mark" ] || continue
    line="$mark $licence"
    at=1
    [ "$(head -c 2 "$file")" = "#!" ] && at=2
    [ "$(sed -n "${at}p" "$file")" = "$line" ] && continue
    if [ $fix = yes ]; then
        if [ $at -eq 1 ]; then
            sed -i "1i\\
$line" "$file"
        else
            sed -i "1a\\
$line" "$file"
        fi
        echo "added: $file"
    else
        echo "no licence line: $file"
        missing=$((missing + 1))
    fi
done < <(git ls-files -z)

if [ $missing -gt 0 ]; then
    echo "$missing files lack the line '$licence' at the top: tools/spdx.sh --fix adds it." >&2
    exit 1
fi
echo "SPDX licence lines checked"
