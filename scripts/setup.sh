#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for the two README commands: installs the Debian packages
# that are missing, then configures and builds one build folder.
#   scripts/setup.sh packages
#   scripts/setup.sh side-by-side-packages
#   scripts/setup.sh build DIR [cmake options...]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
    build-essential cmake ninja-build pkg-config python3
    clang clang-format libclang-rt-14-dev llvm
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n python3-fonttools
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
    speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
    libgtest-dev libgmock-dev libbenchmark-dev
    libopencc-dev opencc libuchardet-dev libpcre2-dev unicode-data libpng-dev libfreetype-dev
    unifont fonts-unifont xfonts-unifont fonts-liberation2
    xvfb xauth xdotool xclip x11-utils imagemagick
    desktop-file-utils appstream pcf2bdf xfonts-intl-chinese
    xfonts-base fonts-arphic-uming xfonts-terminus
    debhelper lintian
)

# What only scripts/first_page_side_by_side.sh needs: the terminal it times
# the viewer beside, and Xlib for the tool that watches the screen.
SIDE_BY_SIDE_PACKAGES=(xterm less libx11-dev)

install_packages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# Configures DIR again whenever it was configured with other options.
build() {
    local dir="$1"
    shift
    local stamp="$dir/.tessavue-options"
    local wanted="$*"
    if [ ! -f "$dir/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
        printf '%s' "$wanted" >"$stamp"
    fi
    cmake --build "$dir"
}

case "${1:-}" in
packages) install_packages "${PACKAGES[@]}" ;;
side-by-side-packages) install_packages "${PACKAGES[@]}" "${SIDE_BY_SIDE_PACKAGES[@]}" ;;
build)
    shift
    build "$@"
    ;;
*)
    echo "usage: scripts/setup.sh packages | side-by-side-packages | build DIR [cmake options...]" >&2
    exit 2
    ;;
esac
