#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built viewer in the X server that xvfb-run started, the way a
# user types it: PROGRAM ARGS... run in FOLDER. Waits for the page or for a
# box, answers the box with Enter, then presses Page Down and turns the
# wheel once over the page, and ends the viewer with File > Exit from the
# keyboard. Writes to OUT what it saw: the captions (captions.txt, a line
# "box: TITLE" for a box), shown.png, paged.png and wheeled.png, and after
# Ctrl+A and Ctrl+C the clipboard and the primary selection (clipboard.txt,
# primary.txt), and the primary selection once File > Open has shown the
# text anew (primary-after.txt).
#   daily_use_driver.sh FOLDER OUT PROGRAM [ARGS...]
set -euo pipefail
folder="$1" out="$2"
shift 2

fail() {
    echo "daily use: $*" >&2
    echo "the viewer's output:" >&2
    cat "$out/program.log" >&2 || true
    xwininfo -root -tree >&2 || true
    exit 1
}

# The first visible window whose name matches, or nothing.
find_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

cd "$folder"
export XDG_CONFIG_HOME="$folder/config"
"$@" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The page of the text, or the main window with a box over it.
main="" box=""
for _ in $(seq 600); do
    main="$(find_window '^Viewing - ')"
    box="$(find_window '^tessavue$')"
    [ -n "$main" ] || [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$main" ] || [ -n "$box" ] || fail "neither the page nor a box showed"
: >"$out/captions.txt"
if [ -n "$box" ]; then
    echo "box: $(xdotool getwindowname "$box")" >>"$out/captions.txt"
    sleep 0.3
    import -window "$box" "png:$out/box.png"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.3
    main="$(find_window '^Tessavue:  Chinese  File Viewer')"
    [ -n "$main" ] || fail "no main window behind the box"
fi
sleep 0.5
xdotool getwindowname "$main" >>"$out/captions.txt"
import -window "$main" "png:$out/shown.png"

# Page Down, then one notch of the wheel down over the page.
xdotool windowfocus --sync "$main"
xdotool key Next
sleep 0.5
import -window "$main" "png:$out/paged.png"
xdotool mousemove --window "$main" 300 300 click 5
sleep 0.5
import -window "$main" "png:$out/wheeled.png"

# Ctrl+A and Ctrl+C, then the clipboard and the primary selection as other
# programs read them.
if [ -z "$box" ] && command -v xclip >/dev/null; then
    xdotool key ctrl+a
    sleep 0.3
    xdotool key ctrl+c
    sleep 0.3
    xclip -o -selection clipboard >"$out/clipboard.txt" 2>/dev/null || true
    xclip -o -selection primary >"$out/primary.txt" 2>/dev/null || true
    # File > Open of the same file: the text is shown anew. The dialog is
    # waited for, and for its going, as a loaded machine may be slow.
    xdotool key alt+f
    sleep 0.3
    xdotool key o
    dialog=""
    for _ in $(seq 100); do
        dialog="$(find_window '^Select a file$')"
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || fail "File > Open showed no dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "$(basename "${@: -1}")"
    xdotool key Return
    for _ in $(seq 100); do
        [ -z "$(find_window '^Select a file$')" ] && break
        sleep 0.1
    done
    sleep 0.3
    xclip -o -selection primary >"$out/primary-after.txt" 2>/dev/null || true
fi

# File > Exit: Alt+F opens the menu, x is Exit's key.
caption="$(xdotool getwindowname "$main")"
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        exit $?
    fi
    sleep 0.1
done
fail "the viewer did not end after File > Exit ($caption)"
