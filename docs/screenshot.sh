#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: the real program under an X server of its own, in the middle of a
# round, after player 1 typed the stop key, so the coloured result line shows. Then, at scale 1 with
# the default face, docs/statistics.png: a few rounds played by a robot that watches the card on show
# and types the stop key a person's reaction time after the target comes back, and the statistics
# opened from the menu: the game window with its statistics panel.
# With --decks instead: docs/deck-classic.png, docs/deck-four-colours.png and
# docs/deck-large-print.png (the last at the large card size), each the window in the middle of a
# round with that deck chosen, and docs/how-to-play.png, the game with "How to play" opened by F1.
# Usage: docs/screenshot.sh [--face ID] [--scale N] [OUTPUT [STATISTICS_OUTPUT]]
#        (default docs/screenshot.png, and docs/statistics.png without --face and --scale)
#        docs/screenshot.sh --decks
#   --face ID   one face of the font table as the default font (ids in build/test-fonts/faces.txt:
#               dejavu, noto, cantarell, liberation, nimbus, urwgothic); else the machine's default
#   --scale N   the desktop's scale, a whole number, as QT_SCALE_FACTOR
set -euo pipefail
cd "$(dirname "$0")/.."
face='' scale=1 decks=0
while [ $# -gt 0 ]; do
    case $1 in
    --decks) decks=1; shift ;;
    --face) face=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) break ;;
    esac
done
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}" "${ZELTO_SCREENSHOT_PACKAGES[@]}"
zelto_build
output=${1:-docs/screenshot.png}
if [ -n "$face" ] || [ "$scale" != 1 ]; then
    statistics_output=${2:-}
else
    statistics_output=${2:-docs/statistics.png}
fi
if [ -n "$face" ]; then
    export FONTCONFIG_FILE=$PWD/build/test-fonts/$face/fonts.conf
    [ -f "$FONTCONFIG_FILE" ] || { echo "no face \"$face\" in build/test-fonts" >&2; exit 1; }
fi
export QT_SCALE_FACTOR=$scale
# The README shows the game in English, whatever the language of this machine.
export LC_ALL=C.UTF-8
unset LANGUAGE

source tools/servers.sh
zelto_scratch_with_cleanup
scratch=$ZELTO_SCRATCH
zelto_start_xvfb "$scratch" 1600x900x24

# The pictures are read from ./cmagedeck/, so the game runs from the repository root.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

if [ "$decks" = 1 ]; then
    # Each deck chosen as the player would have it remembered: a settings file of the run's own.
    game_with() { # DECK SIZE: starts the game, sets pid, X, Y, WIDTH, HEIGHT
        local config=$scratch/config-$1
        mkdir -p "$config/zelto" "$scratch/data"
        printf '[General]\nremember=true\ndeck=%s\ncardSize=%s\n[player1]\nname=Player 1\n[player2]\nname=Player 2\n' \
            "$1" "$2" >"$config/zelto/zelto.conf"
        XDG_CONFIG_HOME=$config XDG_DATA_HOME=$scratch/data ./build/app/zelto &
        pid=$!
        ZELTO_PIDS+=("$pid")
        window=$(xdotool search --sync --onlyvisible --pid "$pid" --name '^Card reaction game$' | head -n 1)
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # The keyboard to the game, as a desktop gives it to the window it opens: its keys work then.
        xdotool windowfocus --sync "$window"
    }
    stop_game() { kill "$pid"; wait "$pid" 2>/dev/null || true; }
    for entry in classic:normal four-colours:normal large-print:large; do
        game_with "${entry%%:*}" "${entry##*:}"
        xdotool key space # Start: the button has the focus
        sleep 2.8
        xdotool type --delay 0 y
        sleep 0.3
        out=docs/deck-${entry%%:*}.png
        import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$scratch/shot.png"
        mv "$scratch/shot.png" "$out"
        echo "Wrote $out (${WIDTH}x$HEIGHT)"
        stop_game
    done
    # How to play beside the game, opened by F1 in the middle of a round (which it pauses).
    game_with classic normal
    xdotool key space
    sleep 2.8
    xdotool key F1
    help=$(xdotool search --sync --onlyvisible --name '^How to play$' | head -n 1)
    sleep 0.5
    game_x=$X game_y=$Y
    eval "$(xdotool getwindowgeometry --shell "$help")"
    right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
    import -window root -crop "$((right - game_x))x$((bottom - game_y))+$game_x+$game_y" +repage "$scratch/shot.png"
    mv "$scratch/shot.png" docs/how-to-play.png
    echo "Wrote docs/how-to-play.png ($((right - game_x))x$((bottom - game_y)))"
    stop_game
    exit 0
fi
./build/app/zelto &
ZELTO_PIDS+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Card reaction game$' | head -n 1)
sleep 0.5 # the first paint
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT

# Start sits at 558,176 in the 214 pixel high area under the menu bar; it is 94 x 31. X counts
# device pixels: the scale times the window's own.
bar=$((HEIGHT / scale - 214))
xdotool mousemove $((X + scale * (558 + 47))) $((Y + scale * (bar + 176 + 15))) click 1
# The target for 2 x 0.5 s, then a few cards of the deck.
sleep 2.8
xdotool type --delay 0 y
sleep 0.3
import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$scratch/shot.png"
mv "$scratch/shot.png" "$output"
echo "Wrote $output (${WIDTH}x$HEIGHT${face:+, $face}, scale $scale)"
[ -n "$statistics_output" ] || exit 0

# A new game, without the mouse: F10 opens the Game menu, New is its first item.
xdotool key F10 Down Return
sleep 0.3
# imCard sits at 78,64 under the menu bar; it is 71 x 96.
card_x=$((X + scale * 78))
card_y=$((Y + scale * (bar + 64)))
card() { import -window root -crop "$((scale * 71))x$((scale * 96))+$card_x+$card_y" rgb:- | md5sum; }
# One round: Start with the space bar (the button keeps the focus), remember the target, stop on it
# with KEY after a person's reaction time; on the fourth card of the deck the other player stops too,
# on a wrong card.
play_round() {
    local key=$1 other=$2 target now cards=0 previous
    xdotool key space
    sleep 0.3
    target=$(card)
    previous=$target
    while now=$(card); [ "$now" = "$target" ]; do sleep 0.02; done
    for _ in $(seq 2000); do
        now=$(card)
        if [ "$now" != "$previous" ]; then
            cards=$((cards + 1))
            previous=$now
            [ "$now" = "$target" ] && { sleep "0.$((20 + RANDOM % 20))"; xdotool type --delay 0 "$key"; return; }
            [ "$cards" = 4 ] && { sleep 0.3; xdotool type --delay 0 "$other"; }
        fi
    done
}
for round in 1 2 3 4 5 6; do
    if [ $((round % 2)) = 1 ]; then play_round y m; else play_round m y; fi
    sleep 0.3
done
# Game > Statistics, the second item of the Game menu: the panel below the cards, the window
# grown by it.
xdotool key F10 Down Down Return
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$scratch/statistics.png"
mv "$scratch/statistics.png" "$statistics_output"
echo "Wrote $statistics_output (${WIDTH}x$HEIGHT)"
