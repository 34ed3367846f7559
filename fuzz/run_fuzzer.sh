#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for a few seconds: new inputs go to a scratch folder,
# the seed corpus in the repository is only read.
#   run_fuzzer.sh TARGET SEED_DIR SCRATCH_DIR SECONDS
set -euo pipefail
target="$1" seeds="$2" scratch="$3" seconds="$4"
mkdir -p "$scratch"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$scratch" "$seeds"
