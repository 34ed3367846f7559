#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the viewer's first page of a long GB18030 novel beside `iconv | less`
# in an xterm and beside the viewer's own empty window, all under the same
# Xvfb server and measured the same way: from starting the program to the
# first change of a region of the screen that both draw their text in, and
# to the last change before it stays still (the text shown). Prints the
# median of RUNS runs (5 unless given) of each, for a text of each size, and
# the viewer's time over xterm's and over its empty window's.
#   scripts/first_page_side_by_side.sh [RUNS]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-5}"
source "$ROOT/scripts/normal_build.sh"
"$ROOT/scripts/setup.sh" side-by-side-packages >&2
"$ROOT/scripts/setup.sh" build "$ROOT/build" $NORMAL_BUILD >&2

work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A server of its own, with nothing on it but the program timed.
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY="$display"
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

# The viewer runs in a folder of its own: the glyph files the build made, a
# first run's profile.
mkdir -p "$work/viewer/config"
cp "$ROOT/build/run/"cclib*.16 "$work/viewer/"
export XDG_CONFIG_HOME="$work/viewer/config" HOME="$work/viewer"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Inside both windows: the viewer's page below its menu bar, xterm's first
# lines.
region=(20 60 460 300)
watch() {
    "$ROOT/build/bench/bench_screen_change" "${region[@]}" "$@"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "$RUNS runs each, load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo
echo "| text | program | first change (ms) | text shown (ms) |"
echo "|---|---|---|---|"
# The viewer's empty window, its page painted.
: >"$work/empty.txt"
for _ in $(seq "$RUNS"); do
    (cd "$work/viewer" && watch "$ROOT/build/src/shell/tessavue") >>"$work/empty.txt"
done
empty_first="$(awk '{ print $2 }' "$work/empty.txt" | median)"
empty_settled="$(awk '{ print $4 }' "$work/empty.txt" | median)"
echo "| none | tessavue, its empty window | $empty_first | $empty_settled |"
for megabytes in 20 200; do
    text="$work/novel-$megabytes.txt"
    "$ROOT/build/bench/bench_write_novel" "$megabytes" gb18030 "$text"
    : >"$work/viewer.txt"
    : >"$work/xterm.txt"
    for _ in $(seq "$RUNS"); do
        (cd "$work/viewer" && watch "$ROOT/build/src/shell/tessavue" --no-line-limit \
            --encoding auto "$text") >>"$work/viewer.txt"
        watch xterm -geometry 100x40+0+0 -u8 -e sh -c \
            "iconv -f GB18030 -t UTF-8 '$text' | less" >>"$work/xterm.txt"
    done
    for program in viewer xterm; do
        first="$(awk '{ print $2 }' "$work/$program.txt" | median)"
        settled="$(awk '{ print $4 }' "$work/$program.txt" | median)"
        eval "${program}_first=$first ${program}_settled=$settled"
        label="tessavue"
        [ "$program" = xterm ] && label="iconv piped to less in xterm"
        echo "| $megabytes MB GB18030 | $label | $first | $settled |"
    done
    awk -v vf="$viewer_first" -v xf="$xterm_first" -v vs="$viewer_settled" -v xs="$xterm_settled" \
        -v ef="$empty_first" -v es="$empty_settled" -v mb="$megabytes" 'BEGIN {
            printf "| %s MB GB18030 | tessavue over xterm | %.2f | %.2f |\n", mb, vf / xf, vs / xs
            printf "| %s MB GB18030 | tessavue over its empty window | %.2f | %.2f |\n", mb, vf / ef, vs / es
        }'
done
