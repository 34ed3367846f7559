#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built viewer through its menus and dialogs in the X server that
# xvfb-run started, as a user would: File > Open, typing the file's path,
# the Page dialog, File > Exit. Writes the captions it saw and screenshots of
# the window to OUT for the test to check.
#   e2e_driver.sh PROGRAM FOLDER TEXT OUT
set -euo pipefail
program="$1" folder="$2" text="$3" out="$4"

fail() {
    echo "e2e: $*" >&2
    xwininfo -root -tree >&2 || true
    cat "$out/program.log" >&2 || true
    exit 1
}

# The first visible window whose name matches (case aside), within 60 s: a
# sanitizer build on a loaded machine starts slowly.
window() {
    local id=""
    for _ in $(seq 600); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window named '$1'"
}

# The menu that popped up: the program's one visible window besides the
# main window (xdotool finds it by its class, not by its name).
popup() {
    local id
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --class tessavue 2>/dev/null || true); do
            if [ "$id" != "$main" ]; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    fail "no menu popped up"
}

# Opens the menu under the menu bar title at X and clicks its item at Y
# (counted from the top of the menu; negative from its bottom).
menu_item() {
    xdotool mousemove --window "$main" "$1" 8 click 1
    local popup
    popup="$(popup)"
    sleep 0.3
    local height
    height="$(xdotool getwindowgeometry --shell "$popup" | sed -n 's/^HEIGHT=//p')"
    local y="$2"
    if [ "$y" -lt 0 ]; then
        y=$((height + y))
    fi
    xdotool mousemove --window "$popup" 30 "$y" click 1
}

cd "$folder"
# A fresh home: the test checks that the program writes nothing but its
# profile.
mkdir -p "$folder/home"
export HOME="$folder/home"
unset XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
export XDG_CONFIG_HOME="$folder/config"
# The X server's own windows, whatever the test suite chose for the others.
export QT_QPA_PLATFORM=xcb
"$program" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main="$(window '^Tessavue:  Chinese  File Viewer')"
xdotool getwindowname "$main" >"$out/captions.txt"

# File > Open, then the path typed into the dialog's file name field.
menu_item 15 10
dialog="$(window '^Select a file$')"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$text"
sleep 0.3
xdotool key Return
window '^Viewing - ' >/dev/null
sleep 0.5
xdotool getwindowname "$main" >>"$out/captions.txt"
import -window "$main" "png:$out/opened.png"

# Page (Alt+P), 30 characters per line typed into its field, Enter.
xdotool windowfocus --sync "$main"
xdotool key alt+p
page="$(window '^PageDialog$')"
xdotool windowfocus --sync "$page"
xdotool mousemove --window "$page" 256 59 click 1
xdotool key ctrl+a
xdotool type --delay 20 30
xdotool key Return
for _ in $(seq 100); do
    if [ "$(xdotool getwindowname "$main")" != "$(tail -n 1 "$out/captions.txt")" ]; then
        break
    fi
    sleep 0.1
done
sleep 0.5
xdotool getwindowname "$main" >>"$out/captions.txt"
import -window "$main" "png:$out/paged.png"

# File > Exit, the menu's last item; the program ends.
menu_item 15 -10
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        if [ "$status" -ne 0 ]; then
            fail "the program ended with status $status"
        fi
        exit 0
    fi
    sleep 0.1
done
fail "the program did not end after File > Exit"
