#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Real play through a real X server: the program (zelto_watched, the window exactly as the game makes
# it, with a log of what it shows on stderr) under an Xvfb of its own, every input sent through the
# X server by xdotool. A round at 0.25 s chosen in the menu with the keyboard; stop keys of both
# players at random moments; pauses; menus opened and closed; settings changed; Help boxes; New now
# and then. Menu items are chosen by their texts, as the program says which one is highlighted. The
# script adds up the points each result line shows and checks every score the window shows against
# that tally, and samples the program's resident memory every 30 s.
#
# Usage: bench/soak/realplay.sh [SECONDS]            (default 3600)
#   ZELTO_SOAK_SEED=N        the seed of the script's choices (default: from the clock, printed)
#   ZELTO_SOAK_WRAPPER=CMD   runs the program under CMD (bench/valgrind.sh uses it); the memory
#                            target is then not checked, and waits are ten times longer
#   ZELTO_SOAK_BUILD=DIR     the build tree (default build); the program is built there if needed
#   ZELTO_SOAK_LOG=FILE      keep the program's log there
# Exits 1 on any disagreement, a lost key, an unasked box, or memory growth over 1 MB after the
# first minute.
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
zelto_install_packages "${ZELTO_PACKAGES[@]}" "${ZELTO_SCREENSHOT_PACKAGES[@]}" >&2

duration=${1:-3600}
seed=${ZELTO_SOAK_SEED:-$((${EPOCHREALTIME/./} % 1000000))}
build=${ZELTO_SOAK_BUILD:-build}
read -r -a wrapper <<<"${ZELTO_SOAK_WRAPPER:-}"
slow=1
[ ${#wrapper[@]} -gt 0 ] && slow=10
tenths() { echo "$(($1 * slow / 10)).$(($1 * slow % 10))"; } # N tenths of a second, ten times under a wrapper
RANDOM=$seed

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
elif ! grep -q '^ZELTO_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then
    # A tree made by ./play.sh has no benchmarks.
    cmake -S . -B "$build" -DZELTO_BENCH=ON >/dev/null || exit 1
fi
cmake --build "$build" --target zelto_watched >/dev/null || exit 1
program=$build/bench/soak/zelto_watched

source tools/servers.sh
zelto_scratch_with_cleanup
scratch=$ZELTO_SCRATCH
log=${ZELTO_SOAK_LOG:-$scratch/program.log}
zelto_start_xvfb "$scratch" 1024x768x24 120

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# The tally reads the result lines in English, whatever the language of this machine.
export LC_ALL=C.UTF-8
unset LANGUAGE
: >"$log"
"${wrapper[@]}" "$program" 2>>"$log" &
program_pid=$!
ZELTO_PIDS+=($program_pid)
exec 3< <(tail -n +1 -F "$log" 2>/dev/null)
ZELTO_PIDS+=($!)

start_us=${EPOCHREALTIME/./} # microseconds
elapsed() { echo $(((${EPOCHREALTIME/./} - start_us) / 1000000)); }

# --- The tally: what the window must show, kept from its own result lines ---------------------
errors=0
fail()
{
    errors=$((errors + 1))
    echo "$(elapsed) s: $*" >&2
    [ "$errors" -lt 50 ] || { echo "Too many errors, stopping" >&2; exit 1; }
}
caption=Start eval='' score=(0 0 0) tally=(0 0 0)
keys=('' y m) names=('' 'Player 1' 'Player 2')
players=2 interval='0.50 sec' checked=('2 players' Double Normal '0.50 sec')
box_expected=0 box_open=0
cards=0 presses=0 judged=0 ignored=0 rounds=0 news=0 changes=0 browses=0 pauses=0 boxes=0 checks=0
declare -A verdicts hovered

on_key() # TEXT CAPTION EVAL SCORE1 SCORE2
{
    local text=$1 new_caption=$2 new_eval=$3 s1=$4 s2=$5 p=0 i
    for i in 1 2; do
        [ -n "${keys[i]}" ] && [ "$text" = "${keys[i]}" ] && p=$i
    done
    local new_score=(0 "$s1" "$s2")
    if [ "$p" -eq 0 ]; then
        [ "$s1/$s2/$new_eval" = "${score[1]}/${score[2]}/$eval" ] || fail "\"$text\" changed the scores or the line"
    elif [ "${new_score[p]}" = "${score[p]}" ]; then
        ignored=$((ignored + 1))
        [ "$caption" != Pause ] || fail "a stop key of player $p in a running round was not judged"
        [ "$new_eval" = "$eval" ] || fail "an unjudged stop key changed the result line"
    else
        judged=$((judged + 1))
        local q=$((3 - p)) verdict=${new_eval#"${names[p]}: "}
        [ "$caption" = Pause ] || fail "a stop key was judged outside a running round"
        [ "$verdict" != "$new_eval" ] || fail "result line \"$new_eval\" does not name ${names[p]}"
        local line_points=${verdict##*' - Score = '}
        verdict=${verdict%' - Score = '*}
        line_points=${line_points#+}
        verdicts[$verdict]=$((${verdicts[$verdict]:-0} + 1))
        case $verdict in
        'Correct card' | 'Wrong card' | 'Correct rank, but wrong suit') ;;
        *) fail "unknown verdict in \"$new_eval\"" ;;
        esac
        [[ $line_points =~ ^-?[0-9]+$ ]] || { fail "no points in \"$new_eval\""; line_points=0; }
        tally[p]=$((tally[p] + line_points))
        checks=$((checks + 1))
        [ "${new_score[p]}" = "${tally[p]}" ] || fail "score of player $p is ${new_score[p]}, the tally ${tally[p]}"
        [ "${new_score[q]}" = "${score[q]}" ] || fail "a stop key of player $p changed player $q's score"
        if [ "$verdict" = 'Correct card' ]; then
            rounds=$((rounds + 1))
            [ "$new_caption" = Start ] || fail "the correct card did not end the round"
        else
            [ "$new_caption" = Pause ] || fail "a wrong card ended the round"
        fi
    fi
    caption=$new_caption eval=$new_eval score=(0 "$s1" "$s2")
}

on_line() # one line of the program's log
{
    local tag rest
    trace "< $1"
    # Split at the tabs, keeping empty fields (a tab in IFS would merge them).
    IFS=$'\x1f' read -r -a rest <<<"${1//$'\t'/$'\x1f'}"
    tag=${rest[0]}
    case $tag in
    card) cards=$((cards + 1)) ;;
    key) on_key "${rest[1]}" "${rest[2]}" "${rest[3]:-}" "${rest[4]}" "${rest[5]}" ;;
    new)
        news=$((news + 1))
        [ "${rest[1]}/${rest[2]:-}/${rest[3]}/${rest[4]}" = "Start//0/0" ] || fail "New left \"$1\""
        caption=Start eval='' score=(0 0 0) tally=(0 0 0)
        ;;
    button) caption=${rest[1]} eval=${rest[2]:-} ;;
    settings)
        checked=("${rest[1]}" "${rest[2]}" "${rest[3]}" "${rest[4]}")
        players=${rest[1]%% *} interval=${rest[4]}
        ;;
    hover) [ -z "${rest[1]:-}" ] || hovered[${rest[1]}]=${rest[2]:-} ;;
    box)
        boxes=$((boxes + 1)) box_open=1
        [ "$box_expected" -eq 1 ] || fail "a box nobody asked for: ${rest[1]}: ${rest[2]:-}"
        ;;
    closed) box_open=0 ;;
    *) echo "program: $1" >&2 ;;
    esac
    last_tag=$tag last_field=${rest[1]:-}
}

partial=''
# Reads the log until a line with TAG (and, when given, FIELD as its first field) has been
# handled, or SECONDS (such as 2 or 0.5) pass; TAG '-' reads until the time is up.
pump() # SECONDS TAG [FIELD]
{
    local int=${1%%.*} frac=000000 line left status
    [[ $1 == *.* ]] && frac=${1#*.}000000
    local deadline=$((${EPOCHREALTIME/./} + 10#$int * 1000000 + 10#${frac:0:6}))
    while :; do
        left=$((deadline - ${EPOCHREALTIME/./}))
        [ "$left" -gt 0 ] || return 1
        printf -v left '%d.%06d' $((left / 1000000)) $((left % 1000000))
        IFS= read -r -t "$left" -u 3 line
        status=$?
        # A time-out can fall in the middle of a line: keep its start for the next read.
        if [ "$status" -ne 0 ]; then
            partial+=$line
            continue
        fi
        line=$partial$line partial=''
        on_line "$line"
        [ "$2" != - ] && [ "$last_tag" = "$2" ] && { [ -z "${3:-}" ] || [ "$last_field" = "$3" ]; } && return 0
    done
}
wait_for() # TAG [PATTERN]: within 2 s (20 s under a wrapper)
{
    pump $((2 * slow)) "$@" || { fail "no \"$1${2:+ $2}\" line after ${what:-}"; return 1; }
}
pause_for() # random moment: MIN..MAX tenths of a second
{
    local t=$(($1 + RANDOM % ($2 - $1 + 1)))
    pump "$((t / 10)).$((t % 10))" -
}

# --- The driver: the keyboard of two players, through the X server -------------------------------
trace() { [ -z "${ZELTO_SOAK_TRACE:-}" ] || echo "${EPOCHREALTIME} $*" >>"$ZELTO_SOAK_TRACE"; }
key() { trace "> $*" && xdotool key --clearmodifiers "$@"; }
# Menu keys one by one: a menu shown for the first time takes a moment to be there.
menu_keys() { trace "> $*" && xdotool key --clearmodifiers --delay $((80 * slow)) "$@"; }
# Closes whatever menu is open: Esc until one reaches the window itself.
close_menus()
{
    local i
    for i in 1 2 3 4 5; do
        key Escape
        pump "$(tenths 3)" key '\x1b' && return 0
    done
    fail "the menus did not close"
}
# In MENU ("bar" for the menu bar), presses KEY until the program says ITEM is highlighted there.
# A menu opened by an arrow key highlights its first item; the one F10 opens, none until a key.
highlight() # MENU ITEM KEY
{
    local i
    if [ -z "${hovered[$1]:-}" ] && ! pump "$(tenths 3)" hover "$1"; then
        key "$3"
        pump $((2 * slow)) hover "$1" || { fail "menu \"$1\" did not open"; return 1; }
    fi
    for i in $(seq 12); do
        [ "${hovered[$1]}" = "$2" ] && return 0
        # A menu just shown takes a moment to take the keyboard (in the bar, each key shows another).
        [ "$1" != bar ] && [ "$i" -gt 1 ] || pump "$(tenths 1)" -
        key "$3"
        pump $((2 * slow)) hover "$1" || break
    done
    fail "no item \"$2\" in menu \"$1\""
    return 1
}
# Chooses an item by the keyboard and by the texts on its way: the menu's title in the bar, then
# each item down to the one chosen, an item with a submenu opening it.
choose_menu() # TITLE ITEM...
{
    hovered=()
    key F10 # opens the bar's first menu, its first item highlighted
    # Left moves along the bar from any of its menus (Right would open a submenu).
    highlight bar "$1" Left || { close_menus; return 1; }
    local menu=$1
    shift
    while [ $# -gt 0 ]; do
        highlight "$menu" "$1" Down || { close_menus; return 1; }
        menu=$1
        shift
        [ $# -eq 0 ] || key Right # opens the submenu
    done
    key Return
}
# Chooses an item of a submenu of Settings, such as "Time interval" "0.25 swc".
choose_setting() # SUBMENU ITEM
{
    what="Settings > $1 > $2"
    choose_menu Settings "$1" "$2" || return
    wait_for settings || return
    changes=$((changes + 1))
    local group
    case $1 in
    'Number of players') group=0 ;;
    'Wrong card scoring') group=1 ;;
    'Bad suit scoring') group=2 ;;
    *) group=3 ;;
    esac
    [ "${checked[group]}" = "$2" ] || fail "chose \"$2\", the menu shows \"${checked[group]}\""
}
press_button()
{
    what="the button"
    key space
    wait_for button
}
stop_key() # PLAYER
{
    what="stop key of player $1"
    presses=$((presses + 1))
    key "${keys[$1]}"
    wait_for key "${keys[$1]}"
}
any_stop_key() # y or m; in a one-player game m is only a letter
{
    local p=$((1 + RANDOM % 2))
    if [ -n "${keys[p]}" ]; then
        stop_key "$p"
    else
        what="m in a one-player game"
        key m
        wait_for key m
    fi
}
new_game()
{
    what="Game > New"
    choose_menu Game New || return
    wait_for new
    if [ "$players" = 2 ] && [ -z "${keys[2]}" ]; then
        # Back at two players: player 2 types a name and a key again, then Tab back to the button.
        what="player 2's name and key"
        key Tab Tab Tab
        xdotool type --delay 20 "Player 2"
        key Tab m Tab
        keys[2]=m
        pump "$(tenths 5)" -
    fi
    [ "$players" = 1 ] && keys[2]=''
}
browse_menus()
{
    local moves=(Left Right Up Down) n
    menu_keys F10
    for n in $(seq $((1 + RANDOM % 6))); do
        key "${moves[RANDOM % 4]}"
        pump 0.1 -
    done
    browses=$((browses + 1))
    close_menus
}
help_box() # [0 Help, 1 About]: Help > Help or Help > About, answered with Return
{
    what="a Help box"
    box_expected=1
    local items=(Help About)
    choose_menu Help "${items[${1:-$((RANDOM % 2))}]}" || { box_expected=0; return; }
    wait_for box && pause_for 2 15
    key Return
    wait_for closed
    box_expected=0
    # No window manager gives the focus back when the box is gone.
    xdotool windowfocus --sync "$window"
}

window=''
for _ in $(seq $((100 * slow))); do
    window=$(xdotool search --onlyvisible --name '^Card reaction game$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "The window did not show" >&2; cat "$log" >&2; exit 1; }
xdotool windowfocus --sync "$window"
pump "$(tenths 5)" -

echo "Real play under Xvfb for $duration s, seed $seed (ZELTO_SOAK_SEED=$seed to replay the choices)"
choose_setting 'Time interval' '0.25 swc'
[ "$interval" = '0.25 swc' ] || { echo "Could not choose 0.25 s a card" >&2; exit 1; }
press_button
# Warm-up: every kind of action once, so that what the program sets up on first use (a box, each
# menu, the hidden column) is in place before the memory is compared after the first minute.
if [ "${ZELTO_SOAK_WARMUP:-1}" = 1 ]; then
    help_box 0
    help_box 1
    browse_menus
    choose_setting 'Wrong card scoring' Simple
    choose_setting 'Bad suit scoring' 'Half debit'
    choose_setting 'Bad suit scoring' 'Half credit'
    choose_setting 'Wrong card scoring' Double
    choose_setting 'Bad suit scoring' Normal
    choose_setting 'Number of players' '1 player'
    new_game
    press_button
    any_stop_key
    choose_setting 'Number of players' '2 players'
    new_game
    press_button
    stop_key 1
    stop_key 2
    press_button
    press_button
fi

rss=() samples=()
sample()
{
    local kb
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status" 2>/dev/null)
    rss+=("${kb:-0}") samples+=("$(elapsed)")
}
sample
next_sample=30
end_us=$((start_us + duration * 1000000))
while [ "${EPOCHREALTIME/./}" -lt "$end_us" ]; do
    if [ "$(elapsed)" -ge "$next_sample" ]; then
        sample
        next_sample=$((next_sample + 30))
    fi
    if [ "$caption" = Start ] || [ "$caption" = Resume ]; then
        # Between rounds and in a pause a stop key counts for nothing.
        [ $((RANDOM % 3)) -eq 0 ] && pause_for 1 10 && any_stop_key
        pause_for 3 20
        press_button
        continue
    fi
    roll=$((RANDOM % 1000))
    if [ $roll -lt 850 ]; then
        pause_for 1 15
        any_stop_key
    elif [ $roll -lt 890 ]; then
        pauses=$((pauses + 1))
        press_button
        pause_for 2 20
        press_button
    elif [ $roll -lt 940 ]; then
        case $((RANDOM % 10)) in
        0 | 1 | 2)
            items=(Simple Double)
            choose_setting 'Wrong card scoring' "${items[RANDOM % 2]}"
            ;;
        3 | 4 | 5)
            items=(Normal 'Half debit' 'Half credit')
            choose_setting 'Bad suit scoring' "${items[RANDOM % 3]}"
            ;;
        6)
            items=('1 player' '2 players')
            choose_setting 'Number of players' "${items[RANDOM % 2]}"
            ;;
        *) choose_setting 'Time interval' '0.25 swc' ;; # the interval it already has
        esac
    elif [ $roll -lt 970 ]; then
        browse_menus
    elif [ $roll -lt 985 ]; then
        help_box
    else
        new_game
    fi
done
sample

# The window's own end: Game > Exit.
what="Game > Exit"
choose_menu Game Exit
for _ in $(seq $((50 * slow))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "Game > Exit did not end the program"
    kill "$program_pid"
fi
wait "$program_pid"
status=$?
pump 0.5 -
[ "$status" -eq 0 ] || fail "the program ended with status $status"

echo "seconds          $(elapsed) (of which $duration played)"
# A stop key typed as a letter of a name or into a key field (player 2 back after one player) counts too.
echo "stop keys        $((judged + ignored)) typed ($presses as stops, $((judged + ignored - presses)) in a name or key field): $judged judged, $ignored not judged (between rounds or paused); verdicts:$(for v in "${!verdicts[@]}"; do printf ' %s %d;' "$v" "${verdicts[$v]}"; done)"
echo "rounds won       $rounds; pauses $pauses; settings chosen $changes; menus browsed $browses; boxes $boxes; New $news"
echo "cards drawn      $cards"
echo "scores           shown ${score[1]} and ${score[2]}, tally ${tally[1]} and ${tally[2]}; $checks scores checked against the tally"
first=-1
for i in "${!samples[@]}"; do
    [ "${samples[i]}" -ge 60 ] && { first=$i; break; }
done
[ "$first" -ge 0 ] && [ "$first" -lt $((${#samples[@]} - 1)) ] || {
    first=0
    echo "(too short a run for the memory target: it compares the samples after the first minute)"
}
low=${rss[first]} high=${rss[first]}
for kb in "${rss[@]:first}"; do
    [ "$kb" -lt "$low" ] && low=$kb
    [ "$kb" -gt "$high" ] && high=$kb
done
last=${rss[${#rss[@]} - 1]}
growth=$((last - rss[first]))
echo "resident memory  ${rss[0]} kB at the start, ${rss[first]} kB at ${samples[first]} s, $last kB at the end: $growth kB after the first minute (range $low..$high kB, ${#rss[@]} samples)"
if [ ${#wrapper[@]} -eq 0 ] && [ "$duration" -ge 90 ] && [ "$growth" -gt 1024 ]; then
    fail "resident memory grew by $growth kB after the first minute (allowed 1024)"
fi
[ -n "${ZELTO_SOAK_SAMPLES:-}" ] && paste -d' ' <(printf '%s\n' "${samples[@]}") <(printf '%s\n' "${rss[@]}") >"$ZELTO_SOAK_SAMPLES"
if [ "$errors" -gt 0 ]; then
    echo "FAILED: $errors errors"
    exit 1
fi
echo "OK"
