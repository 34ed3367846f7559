#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up on a fresh Debian 12 machine, builds and runs every test:
# the suite in a normal build (warnings as errors), a packager's Release
# build, then the suite again built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer together with short runs of the fuzz targets.
# Ends with ctest's summary.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"
# The normal build, shared with the run command.
source "$ROOT/scripts/normal_build.sh"
"$ROOT/scripts/setup.sh" packages

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"

echo "== Normal build =="
"$ROOT/scripts/setup.sh" build "$ROOT/build" $NORMAL_BUILD
(cd "$ROOT/build" && ctest --output-on-failure -j "$JOBS")

echo "== A packager's build: Release, no tests, the compiler's own warnings =="
"$ROOT/scripts/setup.sh" build "$ROOT/build-release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

echo "== Sanitizer build (clang, ASan + UBSan, fuzz targets) =="
"$ROOT/scripts/setup.sh" build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DTESSAVUE_WERROR=ON -DTESSAVUE_SANITIZE=ON -DTESSAVUE_FUZZ=ON
cd "$ROOT/build-asan"
exec ctest --output-on-failure -j "$JOBS"
