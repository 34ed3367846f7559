#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source of the repository is laid out as .clang-format says.
set -euo pipefail
cd "$1"
files=$(find src tools tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086
clang-format --dry-run -Werror $files
echo "$(echo "$files" | wc -l) sources formatted"
