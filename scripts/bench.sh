#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark RUNS times (5 unless given) in the normal build and
# prints, for each figure, the median and the range of what the runs gave,
# with the machine's load before and after: the table the README shows.
# Figures move with the load; compare them on an idle machine.
#   scripts/bench.sh [RUNS]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-5}"
source "$ROOT/scripts/normal_build.sh"
"$ROOT/scripts/setup.sh" packages >&2
"$ROOT/scripts/setup.sh" build "$ROOT/build" $NORMAL_BUILD >&2

export QT_QPA_PLATFORM=offscreen
BENCHES=(bench_layout bench_long_text bench_encoding bench_render bench_startup bench_find
    bench_chapters bench_chapter_list bench_memory bench_first_page bench_typeset bench_script
    bench_render_chapters)
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$RUNS"); do
    for bench in "${BENCHES[@]}"; do
        echo "run $run of $RUNS: $bench" >&2
        "$ROOT/build/bench/$bench" --benchmark_color=false >"$out/$bench.$run.txt" 2>/dev/null
    done
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$out" "$RUNS" "$load_before" "$load_after" <<'PYTHON'
import os
import re
import statistics
import sys
from pathlib import Path

folder, runs, before, after = Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
ratios = {}   # (bench, name, baseline) -> [ratio...]
counters = {} # (bench, name, counter) -> [value...]
ratio_line = re.compile(r"^\s+(\S+)\s+([\d.]+) x (\S+)\s*$")
counter = re.compile(r"(bytes_a_text_byte|bytes_above_source)=([\d.]+)")
for path in sorted(folder.glob("*.txt")):
    bench = path.name.split(".")[0]
    in_ratios = False
    for line in path.read_text().splitlines():
        if line.startswith("Ratios against the baseline"):
            in_ratios = True
            continue
        if in_ratios:
            match = ratio_line.match(line)
            if match:
                name, value, baseline = match.groups()
                # The benchmark's own name, without its run settings.
                name, baseline = name.split("/")[0], baseline.split("/")[0]
                ratios.setdefault((bench, name, baseline), []).append(float(value))
            continue
        for name, value in counter.findall(line):
            what = ("bytes of memory a byte of text" if name == "bytes_a_text_byte"
                    else "bytes above the bytes as read, a byte of them")
            ratios.setdefault((bench, line.split()[0].split("/")[0], what), []).append(float(value))

cores = len(os.sched_getaffinity(0))
print(f"{runs} runs each, load average {before} before and {after} after, {cores} cores")
print()
print("| benchmark | figure | median | range | against |")
print("|---|---|---|---|---|")
for (bench, name, baseline), values in ratios.items():
    median = statistics.median(values)
    against = baseline if baseline.startswith("bytes") else f"`{baseline}`"
    print(f"| {bench} | `{name}` | {median:.2f} | {min(values):.2f} to {max(values):.2f} | "
          f"{against} |")
PYTHON
