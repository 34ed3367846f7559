#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up on a fresh Debian 12 machine and starts the viewer.
# The viewer runs in build/run/, where its glyph files are; a FILE given here
# is passed on to it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" packages
source "$ROOT/scripts/normal_build.sh"
"$ROOT/scripts/setup.sh" build "$ROOT/build" $NORMAL_BUILD

RUN_DIR="$ROOT/build/run"
mkdir -p "$RUN_DIR"
if [ -x "$ROOT/build/tools/mkfont/tessavue-mkfont" ] &&
    { [ ! -f "$RUN_DIR/cclib.16" ] || [ ! -f "$RUN_DIR/cclibf.16" ]; }; then
    "$ROOT/build/tools/mkfont/tessavue-mkfont" --output "$RUN_DIR"
fi

ARGS=()
for arg in "$@"; do
    # A file is named relative to where the command was typed, not to the
    # viewer's folder, even when it does not exist.
    case "$arg" in
    -*) ARGS+=("$arg") ;;
    *) ARGS+=("$(realpath -m -- "$arg")") ;;
    esac
done
cd "$RUN_DIR"
exec "$ROOT/build/src/shell/tessavue" "${ARGS[@]}"
