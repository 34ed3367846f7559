#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the variant table of the GB2312 conversion: for each CJK character
that GB2312 lacks, a variant of it that GB2312 holds, or whose simplified
form GB2312 holds, by Unicode's own variant data (Unihan_Variants.txt:
kSemanticVariant, kZVariant, kSpecializedSemanticVariant; the simplified
form by kSimplifiedVariant). Only one-character answers are kept, and the
pairs listed in EXCLUDED below, wrong for reading, are left out.

usage: make_variant_table.py UNIHAN_VARIANTS(.txt or .txt.bz2) OUTPUT.inc

The output is C++: lines "{0xFROM, 0xTO}," sorted by FROM, TO a character
GB2312 holds.
"""

import bz2
import re
import sys

VARIANT_KINDS = ("kZVariant", "kSemanticVariant", "kSpecializedSemanticVariant")

# Variants that Unihan pairs but that read wrongly in running text: the
# character keeps its own meaning there, so it is better shown as 〓 than as
# another word.
# OpenCC's simplified form is tried before this table, so only characters it
# leaves alone are listed here.
EXCLUDED = {
    (0x7947, 0x53EA),  # 祇 (the gods of the earth) is not 只 (only)
    (0x5770, 0x5182),  # 坰 (the far outskirts) is not the radical 冂
    (0x5213, 0x56ED),  # 刓 (to cut round) is not 园 (a garden)
}


def code_points(field):
    return [int(match, 16) for match in re.findall(r"U\+([0-9A-F]+)", field)]


def in_gb2312(code):
    try:
        encoded = chr(code).encode("gb2312")
    except UnicodeEncodeError:
        return False
    return len(encoded) == 2


def read(path):
    opener = bz2.open if path.endswith(".bz2") else open
    variants = {}
    simplified = {}
    with opener(path, "rt", encoding="utf-8") as data:
        for line in data:
            if line.startswith("#") or not line.strip():
                continue
            code, kind, values = line.rstrip("\n").split("\t", 2)
            source = int(code[2:], 16)
            if kind in VARIANT_KINDS:
                variants.setdefault(source, []).extend(
                    (VARIANT_KINDS.index(kind), target) for target in code_points(values))
            elif kind == "kSimplifiedVariant":
                targets = code_points(values)
                if len(targets) == 1:
                    simplified[source] = targets[0]
    return variants, simplified


def table(variants, simplified):
    found = {}
    for source in sorted(variants):
        if in_gb2312(source) or source > 0xFFFF:
            continue
        choices = []
        for rank, target in sorted(variants[source]):
            # A variant GB2312 holds first, then one whose simplified form it holds.
            if in_gb2312(target):
                choices.append((0, rank, target))
            elif in_gb2312(simplified.get(target, 0)):
                choices.append((1, rank, simplified[target]))
        choices = [c for c in choices if (source, c[2]) not in EXCLUDED]
        if choices:
            found[source] = min(choices)[2]
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_variant_table.py UNIHAN_VARIANTS OUTPUT.inc")
    variants, simplified = read(sys.argv[1])
    lines = [f"{{0x{source:04X}, 0x{target:04X}}}," for source, target in
             sorted(table(variants, simplified).items())]
    with open(sys.argv[2], "w", encoding="ascii") as out:
        out.write("// Made by tools/variants/make_variant_table.py from Unihan_Variants.txt.\n")
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
