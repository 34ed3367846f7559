#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built viewer in the X server that xvfb-run started, in FOLDER
# (which holds the glyph files and the interface fonts), waits for its
# window, and writes a screenshot of it to OUT/window.png.
#   interface_font_driver.sh FOLDER OUT PROGRAM
set -euo pipefail
folder="$1" out="$2" program="$3"
cd "$folder"
export XDG_CONFIG_HOME="$out/config"
"$program" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 600); do
    window="$(xdotool search --onlyvisible --name '^Tessavue' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "interface font: the window did not show" >&2
    cat "$out/program.log" >&2 || true
    exit 1
fi
sleep 1
import -window "$window" "png:$out/window.png"
